-- Taps in "Data/edit level.lua" that come with a modifier change in the same gap between two passes,
-- through XTest input: a tap counts with the modifiers held at its press, not with those of the next
-- reading. A key pressed twice in one gap acts twice, each press with its own modifiers. And a key
-- tapped in each of several gaps in a row acts once a tap.
loadScript("Data/testlib/check.lua")
loadScript("Data/testlib/edit_level_driver.lua")

local S, V, THREE = "AC02", "AB04", "AE03"
-- The editor's actions each row counts: a row names how often each acts, the others must not.
local COUNTED = {"qvx7_SetMeshTool_i", "qvx7_SetFourViews_b", "saveLevel"}

-- The events of one gap, sent together: the program reads its keys again only after all of them.
local function inOneGap(events)
  for _, e in ipairs(events) do qvx7test.key(e[1], e[2]) end
  check.wait(3)
end

check.run(function()
  check.wait(2)
  placeVertex()
  local left, top, right, bottom = qvx7_GetWindowBounds__4i()
  qvx7test.warp(math.floor((left + right) / 2), math.floor((top + bottom) / 2))
  check.wait(2)
  local counts = countCalls(COUNTED)

  local rows = {
    {"Ctrl held, S tapped and Ctrl let go in one gap saves", {saveLevel = 1}, function()
      qvx7test.key("LCTL", true)
      check.wait(3)
      inOneGap({{S, true}, {S, false}, {"LCTL", false}})
    end},
    {"S tapped, then Ctrl pressed in one gap does not save", {}, function()
      inOneGap({{S, true}, {S, false}, {"LCTL", true}})
      qvx7test.key("LCTL", false)
      check.wait(2)
    end},
    {"Ctrl+S, then V with Ctrl up, in one gap: saves, and V switches the views", {saveLevel = 1,
      qvx7_SetFourViews_b = 1}, function()
      qvx7test.key("LCTL", true)
      check.wait(3)
      inOneGap({{S, true}, {S, false}, {"LCTL", false}, {V, true}, {V, false}})
    end},
    {"3 tapped, then Ctrl pressed in one gap chooses the tool", {qvx7_SetMeshTool_i = 1}, function()
      inOneGap({{THREE, true}, {THREE, false}, {"LCTL", true}})
      qvx7test.key("LCTL", false)
      check.wait(2)
    end},
    {"Ctrl held before the click that opened the menu, S and Ctrl up in it saves", {saveLevel = 1}, function()
      qvx7test.key("LCTL", true)
      check.wait(2)
      typeIntoClickedMenu({{S, true}, {S, false}, {"LCTL", false}})
      check.wait(2)
    end},
    {"S, then Ctrl+S, in one gap saves", {saveLevel = 1}, function()
      inOneGap({{S, true}, {S, false}, {"LCTL", true}, {S, true}, {S, false}, {"LCTL", false}})
    end},
    {"V tapped twice into the menu opened by a click switches the views twice", {qvx7_SetFourViews_b = 2},
      function()
      typeIntoClickedMenu({{V, true}, {V, false}, {V, true}, {V, false}})
      check.wait(2)
    end},
    {"S, then Ctrl+S, typed into the menu opened by a click saves", {saveLevel = 1}, function()
      typeIntoClickedMenu({{S, true}, {S, false}, {"LCTL", true}, {S, true}, {S, false}, {"LCTL", false}})
      check.wait(2)
    end},
    {"V tapped in six gaps in a row switches the views six times", {qvx7_SetFourViews_b = 6}, function()
      for _ = 1, 6 do
        qvx7test.key(V, true)
        qvx7test.key(V, false)
        check.wait(1)
      end
      check.wait(3)
    end},
    {"Ctrl+S tapped in six gaps in a row saves six times", {saveLevel = 6}, function()
      for _ = 1, 6 do
        qvx7test.key("LCTL", true)
        qvx7test.key(S, true)
        qvx7test.key(S, false)
        qvx7test.key("LCTL", false)
        check.wait(1)
      end
      check.wait(3)
    end},
  }
  for _, row in ipairs(rows) do
    for name in pairs(counts) do counts[name] = nil end
    row[3]()
    for _, name in ipairs(COUNTED) do
      check.eq(counts[name] or 0, row[2][name] or 0, row[1] .. ": " .. name)
    end
  end
end, scriptPass)

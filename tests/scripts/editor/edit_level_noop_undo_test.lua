-- Actions of "Data/edit level.lua" that change nothing in the level mesh take no undo step, through
-- XTest input over several passes: after a real edit (the corner vertex (12, 1.5, 12) raised by a run
-- of keypad 8), such an action, then Ctrl+Z, the edit is taken back.
loadScript("Data/testlib/check.lua")
loadScript("Data/testlib/edit_level_driver.lua")

local left, top, right, bottom = qvx7_GetWindowBounds__4i()
local centreH, centreV = math.floor((left + right) / 2), math.floor((top + bottom) / 2)

-- Inside check.run: a click with the tool (a number key's XKB name), then tool 2 again; shifted
-- clicks with Shift held.
local function clickWith(tool, h, v, shifted)
  check.hold(tool, 0)
  if shifted then qvx7test.key("LFSH", true) end
  check.drag(h, v)
  if shifted then qvx7test.key("LFSH", false) end
  check.wait(2)
  check.hold("AE02", 0)
end

check.run(function()
  check.wait(2)
  check.hold("AE02", 0)   -- 2: vertices
  local cornerH, cornerV = topViewPixel(12, 12)
  local otherH, otherV = topViewPixel(-12, -12)
  local emptyH, emptyV = topViewPixel(-5, -5)
  local function selectNothing() check.drag(emptyH, emptyV) end

  local rows = {
    {"a turn on the axes of the one selected vertex", function() axesDrag(20) end},
    {"Backspace with nothing selected", function()
      selectNothing()
      check.hold("BKSP", 0)
    end},
    {"a keypad tap with nothing selected", function()
      selectNothing()
      check.hold("KP8", 0)
    end},
    {"a Shift-click of tool 4 on another vertex", function() clickWith("AE04", otherH, otherV, true) end},
    {"a click of tool 1 on the selected vertex itself", function() clickWith("AE01", cornerH, cornerV) end},
    {"a click of tool 5 on no vertex", function()
      selectNothing()
      clickWith("AE05", emptyH, emptyV)
    end},
    {"a tool-2 drag of the vertex 40 px right and back to the press point", function()
      qvx7test.warp(cornerH, cornerV)
      check.wait(2)
      qvx7test.button(1, true)
      check.wait(2)
      for step = 1, 4 do qvx7test.warp(cornerH + 10 * step, cornerV); check.wait(1) end
      for step = 3, 0, -1 do qvx7test.warp(cornerH + 10 * step, cornerV); check.wait(1) end
      check.wait(2)
      qvx7test.button(1, false)
      check.wait(2)
    end},
    {"keypad 8 and keypad 5 held together over passes", function()
      qvx7test.key("KP8", true)
      qvx7test.key("KP5", true)
      check.wait(6)
      qvx7test.key("KP8", false)
      qvx7test.key("KP5", false)
      check.wait(2)
    end},
    {"nothing (the run itself)", function() end},
  }
  for _, row in ipairs(rows) do
    check.drag(cornerH, cornerV)   -- the upper corner vertex selected
    local before = check.pack(qvx7_GetMeshCentroid__3f())
    qvx7test.warp(centreH, centreV)
    check.wait(2)
    check.hold("KP8", 0)           -- the edit
    local raised = check.pack(qvx7_GetMeshCentroid__3f())
    row[2]()
    qvx7test.warp(centreH, centreV)
    check.wait(2)
    ctrl("AB01")                   -- Ctrl+Z
    check.wait(2)
    check.drag(cornerH, cornerV)
    local after = check.pack(qvx7_GetMeshCentroid__3f())
    check.that(raised[2] - before[2] > 0.05, row[1] .. ": the keypad run raised the vertex")
    check.that(math.abs(after[2] - before[2]) < 1e-3, row[1] .. ", then Ctrl+Z takes the keypad run back: y " ..
               before[2] .. ", raised " .. raised[2] .. ", after Ctrl+Z " .. after[2])
  end
end, scriptPass)

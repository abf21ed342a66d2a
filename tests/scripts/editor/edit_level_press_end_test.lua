-- Keys of "Data/edit level.lua" pressed during a press of tool 3 (place vertices) wait for the
-- release, and act only after the editor has handled it: the press's click places its vertex first.
-- The release comes in the worst place, after the program read the button for the editor's press and
-- before the edit script reads it, so a script that trusted its own reading would act first.
loadScript("Data/testlib/check.lua")
loadScript("Data/testlib/edit_level_driver.lua")

local F, P, S, Z = "AC04", "AD10", "AC02", "AB01"
local root = os.getenv("QVX7_APP_FOLDER")
local left, top, right, bottom = qvx7_GetWindowBounds__4i()

-- The level mesh's vertices as "x,z" pairs.
local function vertices()
  qvx7_SaveMeshAsOBJ_sf(root .. "Data/look.obj", 100)
  local out = {}
  for x, _, z in check.readFile("Data/look.obj"):gmatch("\nv (%S+) (%S+) (%S+)") do out[#out + 1] = x .. "," .. z end
  return table.concat(out, " ")
end

local function count(mesh)
  return select(2, mesh:gsub("%S+", ""))
end

-- The window pixel dh, dv pixels from the top view's centre.
local function topView(dh, dv)
  return math.floor(left + (right - left) * 3 / 4 + dh), math.floor(top + (bottom - top) / 4 + dv)
end

-- releaseNow: the release lands in this pass, after the program's reading, before the edit script's;
-- withRelease, when set, presses its keys right after it.
local releaseNow, withRelease = false, nil
local function pass()
  if releaseNow then
    releaseNow = false
    qvx7test.button(1, false)
    if withRelease then withRelease() end
  end
  scriptPass()
end

-- Each row: the key pressed during the press (or, atRelease, with the release: the menu takes it
-- before the program's next pass), and what must hold once it acted; `before` is the mesh before the
-- press, whose click adds one vertex.
local rows = {
  {"Ctrl+Z", function() ctrl(Z) end, function(before)
    check.eq(vertices(), before, "Ctrl+Z during the press undoes the press's vertex only")
  end},
  {"P", function() check.hold(P, 0) end, function(before)
    check.eq(qvx7_GetMode__i(), PLAY, "P during the press plays")
    local played = vertices()
    check.eq(count(played), count(before) + 1, "P during the press plays the level with the press's vertex")
    qvx7test.warp(topView(-70, -50))
    check.wait(4)
    check.hold("ESC", 0)
    check.wait(4)
    check.eq(qvx7_GetMode__i(), 1, "Escape edits again")
    check.eq(vertices(), played, "after Escape: no click where the mouse went")
  end},
  {"Ctrl+S", function() ctrl(S) end, function(before)
    loadLevel(LEVEL)
    check.eq(count(vertices()), count(before) + 1, "Ctrl+S during the press saves the press's vertex")
  end},
  {"Ctrl+F", function()
    qvx7test.key("LCTL", true)
    qvx7test.key(F, true)
    qvx7test.key(F, false)
    qvx7test.key("LCTL", false)
  end, function(before)
    check.eq(count(vertices()), count(before) + 1, "Ctrl+F chosen with the release: the press's vertex")
  end, atRelease = true},
}

check.run(function()
  check.wait(2)
  check.hold("AE03", 0)   -- 3: place vertices
  for k, row in ipairs(rows) do
    local key, verdict = row[2], row[3]
    -- an edit of its own first, so that an undo has one to take besides the press's
    check.drag(topView(20 * k - 80, 40))
    local before = vertices()
    qvx7test.warp(topView(20 * k + 10, -40))
    check.wait(2)
    qvx7test.button(1, true)
    check.wait(3)
    if row.atRelease then
      withRelease = key
    else
      key()
      check.wait(2)
      check.eq(vertices(), before, row[1] .. " waits while the button is held")
    end
    releaseNow = true
    check.wait(4)
    verdict(before)
  end
end, pass)

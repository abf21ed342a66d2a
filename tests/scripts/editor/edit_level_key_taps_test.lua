-- Keys of "Data/edit level.lua" pressed and released between two passes, through XTest input: the
-- program reads its keys once a pass, and such a tap counts as down in the next reading, once. A key
-- held over passes acts as before: the keypad moves the selection by 0.1 each pass it is held, and
-- once for a tap. A run still held through Ctrl+Z goes on as a run of its own, which the next Ctrl+Z
-- takes back.
loadScript("Data/testlib/check.lua")
loadScript("Data/testlib/edit_level_driver.lua")

local MESH_FILE = "Data/Levels/demo/level mesh a.wtf"

-- Both events of a tap reach the program before it reads its keys again.
local function tap(key, ctrlHeld)
  if ctrlHeld then qvx7test.key("LCTL", true) end
  qvx7test.key(key, true)
  qvx7test.key(key, false)
  if ctrlHeld then qvx7test.key("LCTL", false) end
  check.wait(3)
end

-- How far the keypad raised the whole mesh, from the top of its bounds.
local function raised(run)
  local before = meshBounds()
  qvx7_SelectWholeMesh()
  run()
  local after = meshBounds()
  return after[4] - before[4]
end

check.run(function()
  -- The test's X server has no window manager: key events go to the window under the pointer.
  local left, top, right, bottom = qvx7_GetWindowBounds__4i()
  qvx7test.warp(math.floor((left + right) / 2), math.floor((top + bottom) / 2))
  check.wait(2)
  local calls = {}
  for _, name in ipairs({"qvx7_SetMeshTool_i", "qvx7_SetFourViews_b"}) do
    local setter = _G[name]
    _G[name] = function(...)
      calls[#calls + 1] = name
      return setter(...)
    end
  end
  local taps = {
    {"3 tapped chooses the tool once", "AE03", "qvx7_SetMeshTool_i"},
    {"V tapped turns the four views off once", "AB04", "qvx7_SetFourViews_b"},
    {"V tapped again turns them on", "AB04", "qvx7_SetFourViews_b"},
    {"2 tapped chooses the vertex tool again", "AE02", "qvx7_SetMeshTool_i"},
  }
  for _, row in ipairs(taps) do
    calls = {}
    tap(row[2])
    check.eq(table.concat(calls, " "), row[3], row[1])
  end

  local moves = {
    {"keypad 8 tapped moves the selection once", function() tap("KP8") end, 0.1},
    {"keypad 8 held four passes moves it four times", function()
      qvx7test.key("KP8", true)
      check.wait(4)
      qvx7test.key("KP8", false)
      check.wait(3)
    end, 0.4},
  }
  for _, row in ipairs(moves) do
    local height = raised(row[2])
    check.that(math.abs(height - row[3]) < 1e-3, row[1] .. ": by " .. height)
  end

  -- Keypad 8 held, Ctrl+Z in the middle of the run, Ctrl let go with keypad 8 still held.
  qvx7_SelectWholeMesh()
  local start = meshBounds()[4]
  qvx7test.key("KP8", true)
  check.wait(5)
  qvx7test.key("LCTL", true)
  check.wait(2)
  tap("AB01")   -- Z, Ctrl still held
  local undone = meshBounds()[4]
  qvx7test.key("LCTL", false)
  check.wait(6)
  qvx7test.key("KP8", false)
  check.wait(3)
  local resumed = meshBounds()[4]
  ctrl("AB01")
  check.wait(2)
  local again = meshBounds()[4]
  check.that(math.abs(undone - start) < 1e-3, "Ctrl+Z in the run takes it back: " .. start .. " " .. undone)
  check.that(resumed - undone > 0.3, "the key still held moves the mesh again: " .. resumed)
  check.that(math.abs(again - undone) < 1e-3, "the next Ctrl+Z takes back the resumed run: " .. again)

  check.that(not check.readFile(MESH_FILE), "no own mesh file before the save")
  tap("AC02", true)   -- S
  check.that(check.readFile(MESH_FILE), "Ctrl+S tapped saves")
end, scriptPass)

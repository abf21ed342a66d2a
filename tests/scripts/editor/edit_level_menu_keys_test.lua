-- The Game menu's shortcuts in "Data/edit level.lua", through XTest input: chosen while the mouse
-- button is held they wait for the release and act after the script's keys pressed with them. Ctrl+F
-- during a drag leaves the window as it is until the release; Ctrl+S then Ctrl+Q during a drag save
-- what the drag made and then quit. That quit ends the program in the pass of the release, so the
-- verdict is printed there; a pass after it means the quit did not come.
loadScript("Data/testlib/check.lua")
loadScript("Data/testlib/edit_level_driver.lua")

local F = "AC04"
local MESH_FILE = "Data/Levels/demo/level mesh a.wtf"

-- Ctrl+F as a tap of one pass: the menu takes a shortcut as its key goes down, and a key held over
-- slow passes could repeat and toggle full screen twice.
local function tapCtrlF()
  qvx7test.key("LCTL", true)
  qvx7test.key(F, true)
  check.wait(1)
  qvx7test.key(F, false)
  qvx7test.key("LCTL", false)
  check.wait(2)
end

local quitting, before = false, nil
local function pass()
  scriptPass()
  if quitting and check.readFile(MESH_FILE) then
    quitting = false
    local after = meshBounds()
    check.that(not check.near(after[1], before[1]) or not check.near(after[4], before[4]),
               "the drag was made before the save")
    check.verdict()
  end
end

check.run(function()
  check.wait(2)
  local window = check.pack(qvx7_GetWindowBounds__4i())
  qvx7_SelectWholeMesh()
  axesDrag(10, function()
    tapCtrlF()
    check.eq(getSceneInfo(QVX7_FULLSCREEN), false, "Ctrl+F during the drag waits for the release")
    check.values(check.pack(qvx7_GetWindowBounds__4i()), window, "the drag's view keeps its size")
  end)
  check.eq(getSceneInfo(QVX7_FULLSCREEN), true, "Ctrl+F chosen during the drag acted at the release")
  tapCtrlF()
  check.eq(getSceneInfo(QVX7_FULLSCREEN), false, "Ctrl+F with the button up acts at once")
  check.wait(4)

  check.that(not check.readFile(MESH_FILE), "no own mesh file before the first save")
  before = meshBounds()
  axesDrag(-10, function()
    ctrl(S)
    ctrl(Q)
    check.wait(2)
    check.that(not check.readFile(MESH_FILE), "Ctrl+S and Ctrl+Q during the drag wait for the release")
    quitting = true
  end)
  check.fail(quitting and "Ctrl+S chosen during the drag did not save at the release"
             or "Ctrl+Q chosen during the drag did not quit at the release")
end, pass)

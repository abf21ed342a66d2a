-- Ctrl+S then Ctrl+Q during a press in "Data/edit level.lua", through XTest input, with the button
-- pressed again at once after the release: the new press comes after the program read the button
-- for the pass and before the edit script reads it, so the script keeps its save waiting for the
-- second release, and the quit must wait with it. The quit ends the program, so the verdict is
-- printed in the pass that saved; without it the quit came first.
loadScript("Data/testlib/check.lua")
loadScript("Data/testlib/edit_level_driver.lua")

local MESH_FILE = "Data/Levels/demo/level mesh a.wtf"

local pressAgain, quitting = false, false
local function pass()
  if pressAgain then
    pressAgain = false
    qvx7test.button(1, true)
  end
  scriptPass()
  if quitting and check.readFile(MESH_FILE) then
    quitting = false
    check.verdict()
  end
end

check.run(function()
  check.wait(2)
  local left, top = qvx7_GetWindowBounds__4i()
  qvx7test.warp(left + 100, top + 100)
  check.wait(2)
  qvx7test.button(1, true)
  check.wait(2)
  ctrl(S)
  ctrl(Q)
  check.wait(2)
  check.that(not check.readFile(MESH_FILE), "Ctrl+S and Ctrl+Q during the press wait for the release")
  quitting = true
  qvx7test.button(1, false)
  pressAgain = true
  check.wait(4)
  qvx7test.button(1, false)
  check.wait(4)
  check.fail(quitting and "the save did not come after the second release" or "the quit did not come after the save")
end, pass)

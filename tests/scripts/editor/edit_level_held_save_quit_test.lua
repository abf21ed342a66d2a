-- Ctrl+Q tapped while Ctrl+S is still held in "Data/edit level.lua", through XTest input, with the
-- button up: S goes down and Q is chosen between two passes, so the edit script, which reads its keys
-- once a pass, has not seen S when the menu takes the quit. The quit waits for the script's next
-- pass, which saves the vertex placed before; then it quits. The quit ends the program, so the
-- verdict is printed in the pass that saved; without the wait the program ended before that pass.
loadScript("Data/testlib/check.lua")
loadScript("Data/testlib/edit_level_driver.lua")


check.run(function()
  check.wait(2)
  local before = meshVertexCount()
  local placed = placeVertex()
  check.eq(placed, before + 1, "the click in the top view placed a vertex")

  awaitSave(placed)
  qvx7test.key("LCTL", true)
  qvx7test.key(S, true)
  qvx7test.key(Q, true)
  qvx7test.key(Q, false)
  check.wait(4)
  check.fail(saveAwaited() and "Ctrl+S held as Ctrl+Q was chosen did not save" or "Ctrl+Q did not quit after the save")
end, passAwaitingSave)

-- In "Data/edit level.lua", through XTest input: the left Super key, a Command key like Control,
-- held over passes, then S tapped, Q tapped and Super let go, all between two passes (a slow frame).
-- The menu takes Super+Q as its Ctrl+Q and the quit waits for the next pass; the S tap counts there
-- with the modifiers held at its press, so that pass saves the vertex placed before, then it quits.
loadScript("Data/testlib/check.lua")
loadScript("Data/testlib/edit_level_driver.lua")

check.run(function()
  check.wait(2)
  awaitSave(placeVertex())
  local left, top, right, bottom = qvx7_GetWindowBounds__4i()
  qvx7test.warp(math.floor((left + right) / 2), math.floor((top + bottom) / 2))
  check.wait(2)
  saveAndQuitInOneGap("LWIN")
end, passAwaitingSave)

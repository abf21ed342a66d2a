-- A vertex placed, then in one gap a flick of 520 wheel notches, Ctrl+S and Ctrl+Q: the flick loses
-- neither key, so the level is saved before the program quits, within a few passes.
loadScript("Data/testlib/check.lua")
loadScript("Data/testlib/edit_level_driver.lua")

check.run(function()
  check.wait(2)
  awaitSave(placeVertex())
  local left, top, right, bottom = qvx7_GetWindowBounds__4i()
  qvx7test.warp(math.floor(left + (right - left) * 3 / 4), math.floor(top + (bottom - top) / 4))   -- top view
  check.wait(3)
  for _ = 1, 520 do
    qvx7test.button(5, true)
    qvx7test.button(5, false)
  end
  qvx7test.key("LCTL", true)
  for _, key in ipairs({S, Q}) do
    qvx7test.key(key, true)
    qvx7test.key(key, false)
  end
  qvx7test.key("LCTL", false)
  check.wait(10)
  check.fail(saveAwaited() and "Ctrl+S behind the flick was lost" or "Ctrl+Q behind the flick did not quit after the save")
end, passAwaitingSave)

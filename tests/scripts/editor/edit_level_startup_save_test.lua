-- "Data/edit level.lua" started afresh, and Ctrl+S held from the script's first pass: start-up runs its
-- next pass in the running game, where the level is opened again. The keys are the editor's: the level
-- is saved, once.
loadScript("Data/testlib/check.lua")
loadScript("Data/testlib/edit_level_driver.lua")

local saves = printedLines("saving")

check.run(function()
  qvx7test.key("LCTL", true)
  qvx7test.key(S, true)
  check.wait(3)
  qvx7test.key(S, false)
  qvx7test.key("LCTL", false)
  check.wait(2)
  check.eq(saves(), 1, "Ctrl+S held from start-up saved the level once")
end, scriptPass)

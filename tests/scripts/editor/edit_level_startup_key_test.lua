-- "Data/edit level.lua" started afresh, and the key 0 pressed at once, in the script's first pass, and
-- held on: start-up runs its next pass in the running game, where the level is opened again. The key is
-- the editor's: it chooses the entity tool, once.
loadScript("Data/testlib/check.lua")
loadScript("Data/testlib/edit_level_driver.lua")

local chosen = printedLines("tool 0")

check.run(function()
  qvx7test.key("AE10", true)
  check.wait(3)
  qvx7test.key("AE10", false)
  check.wait(2)
  check.eq(chosen(), 1, "the key 0 pressed at start-up chose the entity tool once")
end, scriptPass)

-- In "Data/edit level.lua", through XTest input: Control held over passes, then S tapped, Q tapped and
-- Control let go, all between two passes (a slow frame). The menu takes the quit at once and it waits
-- for the next pass; the S tap counts there with the modifiers held at its press, so that pass saves
-- the vertex placed before, then the program quits.
loadScript("Data/testlib/check.lua")
loadScript("Data/testlib/edit_level_driver.lua")

check.run(function() saveAndQuitInOneGap("LCTL") end, passAwaitingSave)

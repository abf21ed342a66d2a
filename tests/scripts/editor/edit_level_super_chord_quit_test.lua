-- In "Data/edit level.lua", through XTest input: the left Super key, a Command key like Control,
-- held over passes, then S tapped, Q tapped and Super let go, all between two passes (a slow frame).
-- The menu takes Super+Q as its Ctrl+Q and the quit waits for the next pass; the S tap counts there
-- with the modifiers held at its press, so that pass saves the vertex placed before, then it quits.
loadScript("Data/testlib/check.lua")
loadScript("Data/testlib/edit_level_driver.lua")

check.run(function() saveAndQuitInOneGap("LWIN") end, passAwaitingSave)

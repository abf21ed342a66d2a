-- In "Data/edit level.lua", through XTest input, all between two passes (a slow frame): W tapped (the
-- camera forward, no modifier), then Control down, S tapped, Q tapped and Control let go. The W counts
-- in the next pass and the Ctrl+S taps in the one after, with their own modifiers; the quit the menu
-- took at once waits for that second pass, so the vertex placed before is saved, then the program quits.
loadScript("Data/testlib/check.lua")
loadScript("Data/testlib/edit_level_driver.lua")

check.run(function() saveAndQuitInOneGap("LCTL", W) end, passAwaitingSave)

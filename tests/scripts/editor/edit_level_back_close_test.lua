-- A close from outside (a taskbar's, which leaves the focus where it is) while "Data/edit level.lua"
-- is paused because its window went to the back, through XTest input: Ctrl+S is tapped and the focus
-- goes to another window before the script's next pass, then the close comes. The program, paused,
-- still runs the pass the close waits for: the vertex placed before is saved, then it quits. The quit
-- ends the program, so the verdict is printed in the pass that saved; a quit acting at once loses it.
loadScript("Data/testlib/check.lua")
loadScript("Data/testlib/edit_level_driver.lua")

check.run(function()
  check.wait(2)
  awaitSave(placeVertex())
  qvx7test.key("LCTL", true)
  qvx7test.key("AC02", true)   -- S
  qvx7test.key("AC02", false)
  qvx7test.key("LCTL", false)
  qvx7test.focusAway(true)
  qvx7test.closeWindow()
  check.wait(4)
  qvx7test.focusAway(false)
  check.wait(4)
  check.fail(saveAwaited() and "Ctrl+S tapped before the window went to the back did not save"
             or "the close did not quit after the save")
end, passAwaitingSave)

-- Keys typed into the Game menu opened by a click in "Data/edit level.lua", through XTest input. The
-- open menu runs its own event loop, so the script's passes stop until it closes; the events are
-- sent ahead with delays. A key the menu uses (Tab) is the menu's; Ctrl+S, which it does not use, is
-- seen by the pass after Escape closed it, which saves the vertex placed before; Ctrl+Q tapped then
-- quits. The quit ends the program, so the verdict is printed in the pass that saved; without the
-- save the program ended before it.
loadScript("Data/testlib/check.lua")
loadScript("Data/testlib/edit_level_driver.lua")


check.run(function()
  check.wait(2)
  local placed = placeVertex()

  -- Tab moves through the menu's items, and Escape closes it: the editor's placement plane stays.
  local plane = qvx7_GetPlaneInfo__if()
  typeIntoClickedMenu({{"TAB", true}, {"TAB", false}})
  check.eq((qvx7_GetPlaneInfo__if()), plane, "Tab used by the menu leaves the placement plane")
  awaitSave(placed)
  typeIntoClickedMenu({{"LCTL", true}, {S, true}, {S, false}, {"LCTL", false}})
  qvx7test.key("LCTL", true)
  qvx7test.key(Q, true)
  qvx7test.key(Q, false)
  qvx7test.key("LCTL", false)
  check.wait(6)
  check.fail(saveAwaited() and "Ctrl+S typed into the menu was lost" or "Ctrl+Q did not quit after the save")
end, passAwaitingSave)

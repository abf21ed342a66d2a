-- Keys typed into the Game menu opened by a click in "Data/edit level.lua", through XTest input. The
-- open menu runs its own event loop, so the script's passes stop until it closes; the events are
-- sent ahead with delays. A key the menu uses (Tab) is the menu's; Ctrl+S, which it does not use, is
-- seen by the pass after Escape closed it, which saves the vertex placed before; Ctrl+Q tapped then
-- quits. The quit ends the program, so the verdict is printed in the pass that saved; without the
-- save the program ended before it.
loadScript("Data/testlib/check.lua")
loadScript("Data/testlib/edit_level_driver.lua")

local Q, S = "AD01", "AC02"

-- A click on the Game menu's title on the menu bar opens the menu, and it stays open; the keys are
-- pressed in turn and released in the opposite order, then Escape closes the menu. The script's
-- next pass comes after that.
local function typeIntoClickedMenu(keys)
  local left, top = qvx7_GetWindowBounds__4i()
  qvx7test.warp(left + 20, top - 12)
  check.wait(2)
  qvx7test.button(1, true)
  qvx7test.button(1, false, 100)
  for k = 1, #keys do qvx7test.key(keys[k], true, 100) end
  for k = #keys, 1, -1 do qvx7test.key(keys[k], false, 50) end
  qvx7test.key("ESC", true, 200)
  qvx7test.key("ESC", false, 50)
  check.wait(2)
end

check.run(function()
  check.wait(2)
  local placed = placeVertex()

  -- Tab moves through the menu's items, and Escape closes it: the editor's placement plane stays.
  local plane = qvx7_GetPlaneInfo__if()
  typeIntoClickedMenu({"TAB"})
  check.eq((qvx7_GetPlaneInfo__if()), plane, "Tab used by the menu leaves the placement plane")
  awaitSave(placed)
  typeIntoClickedMenu({"LCTL", S})
  qvx7test.key("LCTL", true)
  qvx7test.key(Q, true)
  qvx7test.key(Q, false)
  qvx7test.key("LCTL", false)
  check.wait(6)
  check.fail(saveAwaited() and "Ctrl+S typed into the menu was lost" or "Ctrl+Q did not quit after the save")
end, passAwaitingSave)

-- Keys typed while the Game menu is held open in "Data/edit level.lua", through XTest input. The
-- open menu runs its own event loop, so the script's passes stop until it closes: each press of
-- the menu comes in one pass with all its keys, and the move and the release come later, each
-- after the menu has had the events before it. The open menu does not use Ctrl+S, which reaches the
-- editor only after the menu closed, so nothing picked from that menu may act after it, by its
-- shortcut or by the release on the item: a quit would leave ahead of the save asked for. Quit picked from a menu that lost no key still
-- quits, in the pass after the one that held the menu and printed the verdict; six passes after
-- it mean the quit did not come.
loadScript("Data/testlib/check.lua")
loadScript("Data/testlib/edit_level_driver.lua")


-- Presses the Game menu's title on the menu bar above the views, types each key with Ctrl held and
-- releases the button on the Quit item or away from the menu.
local function holdGameMenu(keys, onQuit)
  local left, top = qvx7_GetWindowBounds__4i()
  qvx7test.warp(left + 20, top - 12)
  qvx7test.button(1, true)
  for _, key in ipairs(keys) do
    qvx7test.key("LCTL", true)
    qvx7test.key(key, true)
    qvx7test.key(key, false)
    qvx7test.key("LCTL", false)
  end
  local h, v = left + 300, top + 250
  if onQuit then h, v = left + 12, top + 74 end
  qvx7test.warp(h, v, 500)
  qvx7test.button(1, false, 500)
end

check.run(function()
  check.wait(2)
  holdGameMenu({S, Q}, false)
  check.wait(6)
  holdGameMenu({S}, true)
  check.wait(6)
  holdGameMenu({}, true)
  check.verdict()
  check.wait(6)
  check.fail("Quit released on in the held menu did not quit")
end, scriptPass)

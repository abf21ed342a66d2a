-- Keys typed into the Game menu opened by a click in "Data/edit level.lua", through XTest input: the
-- menu keeps the keys it uses (they move through its items or close it), and the editor never sees
-- them pressed; any other key reaches the editor in the passes after the menu closed.
loadScript("Data/testlib/check.lua")
loadScript("Data/testlib/edit_level_driver.lua")

-- The key number watched, and whether a pass saw it pressed since the watch began.
local watched, seen

check.run(function()
  check.wait(2)
  local rows = {
    -- name, key events typed into the menu, key number the editor would see, whether it reaches it
    {"Backspace is the menu's", {{"BKSP", true}, {"BKSP", false}}, 340, false},
    {"Enter is the menu's", {{"RTRN", true}, {"RTRN", false}}, 309, false},
    {"keypad Enter is the menu's", {{"KPEN", true}, {"KPEN", false}}, 461, false},
    {"Space is the menu's", {{"SPCE", true}, {"SPCE", false}}, " ", false},
    {"Shift+Tab is the menu's", {{"LFSH", true}, {"TAB", true}, {"TAB", false}, {"LFSH", false}}, 307, false},
    {"3 reaches the editor", {{"AE03", true}, {"AE03", false}}, "3", true},
  }
  for _, row in ipairs(rows) do
    watched, seen = row[3], false
    typeIntoClickedMenu(row[2])
    check.wait(2)
    check.eq(seen, row[4], row[1])
  end
end, function()
  scriptPass()
  seen = seen or (watched ~= nil and key(watched, "n"))
end)

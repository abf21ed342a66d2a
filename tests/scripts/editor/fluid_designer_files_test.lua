-- Interface files as FLTK's own designer writes them (tests/data/fluid: made with it and saved by it)
-- convert with parseFluid and run through the fltk binding into the same widget tree.
loadScript("Data/testlib/check.lua")

local data = os.getenv("QVX7_TEST_DATA") .. "/fluid/"
local folder = os.getenv("QVX7_APP_FOLDER")
for _, name in ipairs({"dialog", "menus", "tabs"}) do
  local program = folder .. name .. ".lua"
  parseFluid(data .. name .. ".fl", program)
  local ran, message = pcall(dofile, program)
  check.that(ran, name .. " runs: " .. tostring(message))
  check.eq(Fl_Group:current(), nil, name .. " ends its window")
end

-- A dialog: four widgets with their values.
check.eq(settings:children(), 4, "the dialog's widgets")
check.eq(volume:value(), 80, "the slider's value")
check.eq(ok:label(), "OK", "the button's label")

-- A window with a menu bar: the text display after the menu bar is still in the window.
check.eq(editor:children(), 2, "the menu bar and the text display")
check.eq(text:parent(), editor, "the text display's parent")

-- Tabs with two groups: the button after the tabs is in the window, not in the tabs.
check.eq(tabs:children(), 2, "the two tab groups")
check.eq(close:parent(), tools, "the button after the tabs")
check.eq(fov:value(), 60, "the counter's value")
check.eq(fov:parent(), second, "the counter in the second group")
check.finish()

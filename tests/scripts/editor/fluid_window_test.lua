-- A FLUID file converted by parseFluid and run through the fltk binding: the window appears with its
-- widgets, and a click on its button runs the Lua callback.
loadScript("Data/testlib/check.lua")
require("qvx7test")

local folder = os.getenv("QVX7_APP_FOLDER")
local input, output = folder .. "Data/window.fl", folder .. "Data/window.lua"
local file = io.open(input, "wb")
file:write("# data file for the Fltk User Interface Designer (fluid)\nversion 1.0308\n",
           "header_name {.h}\ncode_name {.cxx}\n",
           "Function {make_window()} {open\n} {\n  Fl_Window tools {\n    label Tools open\n",
           "    xywh {100 100 200 80} type Double visible\n  } {\n    Fl_Button hello {\n",
           "      label Hello\n      callback {function(button) clicked = button:label() end}\n",
           "      xywh {20 20 100 25}\n    }\n    Fl_Input name {\n      label Name\n",
           "      xywh {60 50 100 20}\n    }\n  }\n}\n")
file:close()
parseFluid(input, output)
dofile(output)

local function click()
  qvx7test.warp(tools:x() + hello:x() + 50, tools:y() + hello:y() + 12)
  qvx7test.button(1, true)
end

check.passes({
  function()
    check.eq(tostring(tools):match("^Fl_Double_Window"), "Fl_Double_Window", "the window")
    check.eq(tools:label(), "Tools", "its label")
    check.eq(tools:children(), 2, "its widgets")
    check.eq(hello:parent(), tools, "the button is in the window")
    check.eq(name:parent(), tools, "and so is the input")
    check.eq(Fl_Group:current(), nil, "the window was ended")
  end,
  function() check.that(tools:shown(), "the window is shown") end,
  function() end,  -- time for the window to be mapped
  click,
  function() qvx7test.button(1, false) end,
  function() end,
  function() check.eq(clicked, "Hello", "the click ran the callback") end,
})

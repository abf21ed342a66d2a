-- parseFluid from a game script: a FLUID file in the game folder becomes a Lua program beside it, both
-- files enter the loaded-files list relative to the application folder, and the program, run through
-- the fltk binding, shows its window with its widgets; a click on its button runs the Lua callback.
loadScript("Data/testlib/check.lua")
require("qvx7test")

local folder = os.getenv("QVX7_APP_FOLDER")
local input, output = folder .. "Data/tools.fl", folder .. "Data/tools.lua"
local file = io.open(input, "wb")
file:write("# data file for the Fltk User Interface Designer (fluid)\nversion 1.0308\n",
           "header_name {.h}\ncode_name {.cxx}\n",
           "Function {make_window()} {open\n} {\n  Fl_Window tools {\n    label Tools open\n",
           "    xywh {100 100 200 80} type Double visible\n  } {\n    Fl_Button hello {\n",
           "      label Hello\n      callback {function(button) clicked = button:label() end}\n",
           "      xywh {20 20 100 25}\n    }\n    Fl_Input name {\n      label Name\n",
           "      xywh {60 50 100 20}\n    }\n  }\n}\n")
file:close()

check.eq(select("#", parseFluid(input, output)), 0, "parseFluid returns nothing")
local written = io.open(output, "rb")
check.that(written, "the program was written")
local text = written and written:read("*a") or ""
if written then written:close() end
check.that(text:find('^%-%-function make_window%(%)\ndo tools= fltk:Fl_Double_Window%(0,0,0,0,""%)\n'),
           "the program starts with the function and the window: " .. text)
check.that(text:find('tools:show%(%)\n\n%-%-end\nFl:run%(%)\n$'), "the program ends by showing the window")

local loaded = qvx7_GetLoadedFilesList__s()
check.that(loaded:find("Data/tools.lua", 1, true) and loaded:find("Data/tools.fl", 1, true),
           "both files are in the loaded-files list: " .. loaded)
check.that(not loaded:find(folder, 1, true), "as paths relative to the application folder")

-- Paths that name nothing convert nothing and raise nothing.
parseFluid(folder .. "Data/missing.fl", folder .. "Data/missing.lua")
check.eq(io.open(folder .. "Data/missing.lua"), nil, "no program for a missing file")
parseFluid()
-- Paths outside the application folder, shorter ones included, enter the list as they are.
parseFluid("x.fl", "/nowhere/y.lua")
loaded = qvx7_GetLoadedFilesList__s()
check.that(loaded:find("x.fl", 1, true) and loaded:find("/nowhere/y.lua", 1, true),
           "paths outside the folder are listed whole: " .. loaded)

dofile(output)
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
  function()
    qvx7test.warp(tools:x() + hello:x() + 50, tools:y() + hello:y() + 12)
    qvx7test.button(1, true)
  end,
  function() qvx7test.button(1, false) end,
  function() end,
  function() check.eq(clicked, "Hello", "the click ran the callback") end,
})

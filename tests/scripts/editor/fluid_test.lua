-- parseFluid from a game script: a FLUID file in the game folder becomes a Lua program beside it, and
-- both files enter the loaded-files list relative to the application folder.
loadScript("Data/testlib/check.lua")

local folder = os.getenv("QVX7_APP_FOLDER")
local input, output = folder .. "Data/tools.fl", folder .. "Data/tools.lua"
local file = io.open(input, "wb")
file:write("# data file for the Fltk User Interface Designer (fluid)\nversion 1.0308\n",
           "header_name {.h}\ncode_name {.cxx}\n",
           "Function {make_window()} {open\n} {\n  Fl_Window tools {\n    label Tools open\n",
           "    xywh {100 100 200 80} type Double visible\n  } {\n    Fl_Button hello {\n",
           "      label Hello\n      callback {print(\"hello\")}\n      xywh {20 20 100 25}\n    }\n  }\n}\n")
file:close()

check.eq(select("#", parseFluid(input, output)), 0, "parseFluid returns nothing")
local written = io.open(output, "rb")
check.that(written, "the program was written")
local text = written and written:read("*a") or ""
if written then written:close() end
check.that(text:find('^%-%-function make_window%(%)\ndo tools= fltk:Fl_Double_Window%(0,0,0,0,""%)\n'),
           "the program starts with the function and the window: " .. text)
check.that(text:find('\nhello:callback%(print%("hello"%)%)\n'), "the callback is copied")
check.that(text:find('tools:show%(%)\n\n%-%-end\nFl:run%(%)\n$'), "the program ends by showing the window")

local loaded = qvx7_GetLoadedFilesList__s()
check.that(loaded:find("Data/tools.lua", 1, true) and loaded:find("Data/tools.fl", 1, true),
           "both files are in the loaded-files list: " .. loaded)
check.that(not loaded:find(folder, 1, true), "as paths relative to the application folder")

-- Paths that name nothing convert nothing and raise nothing.
parseFluid(folder .. "Data/missing.fl", folder .. "Data/missing.lua")
check.eq(io.open(folder .. "Data/missing.lua"), nil, "no program for a missing file")
parseFluid()
check.finish()

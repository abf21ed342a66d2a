-- The chunk loaders a script calls (dofile, loadfile, loadstring, load) answer and raise as Lua's own
-- do, although the program watches the texts they load; scripts run by dofile inside one another go
-- as deep as with Lua's own dofile.
loadScript("Data/testlib/check.lua")

local root = os.getenv("QVX7_APP_FOLDER")
check.writeFile("Data/answers.lua", "return 1, nil, 'three'\n")
check.writeFile("Data/broken.lua", "return (\n")
check.writeFile("Data/raise.lua", "error('raised', 0)\n")
check.writeFile("Data/deeper.lua", "deeperDepth = deeperDepth + 1\nif deeperDepth >= 150 then return deeperDepth end\n" ..
                "return dofile(os.getenv('QVX7_APP_FOLDER') .. 'Data/deeper.lua')\n")

local function pieces(text, size)
  local at = 1
  return function() local piece = text:sub(at, at + size - 1); at = at + size; return piece end
end
local function answers(...) return select("#", ...), ... end
local function errorOf(f, ...) local ran, message = pcall(f, ...); return not ran and tostring(message) or "" end

local rows = {
  -- name, what the call gives, what is expected
  {"dofile answers the chunk's values, trailing nil and all",
   function() local n, a, b, c = answers(dofile(root .. "Data/answers.lua")); return n .. tostring(a) .. tostring(b) .. c end, "31nilthree"},
  {"dofile of a missing file raises", function() return errorOf(dofile, root .. "Data/none.lua"):find("cannot open", 1, true) ~= nil end, true},
  {"dofile of a file that does not compile raises",
   function() return errorOf(dofile, root .. "Data/broken.lua"):find("broken.lua:2:", 1, true) ~= nil end, true},
  {"dofile of a chunk that raises passes its error on", function() return errorOf(dofile, root .. "Data/raise.lua") end, "raised"},
  {"loadfile answers a function", function() return select(3, loadfile(root .. "Data/answers.lua")()) end, "three"},
  {"loadfile of a missing file answers nil and why",
   function() local f, why = loadfile(root .. "Data/none.lua"); return tostring(f) .. " " .. tostring(why:find("cannot open", 1, true) ~= nil) end, "nil true"},
  {"loadstring names the chunk as given", function() local _, why = loadstring("(", "=named"); return why:sub(1, 6) end, "named:"},
  {"loadstring of a text that does not compile answers nil", function() return tostring((loadstring("return ("))) end, "nil"},
  {"load reads a text in pieces", function() return load(pieces("return 'pie' .. 'ces'", 3))() end, "pieces"},
  {"load of a reader that gives no string answers why",
   function() local f, why = load(function() return {} end); return tostring(f) .. " " .. why end, "nil reader function must return a string"},
  {"load of a reader that raises answers its error",
   function() local f, why = load(function() error("reader stops", 0) end); return tostring(f) .. " " .. why end, "nil reader stops"},
  {"require answers the module's value and keeps it",
   function() package.path = root .. "Data/?.lua;" .. package.path; return tostring(require("answers")) .. tostring(package.loaded.answers) end, "11"},
  {"require of a module that does not compile raises as Lua's own",
   function() return errorOf(require, "broken"):find("^error loading module 'broken' from file '.-broken.lua':") ~= nil end, true},
  {"require of a missing module names each file looked for",
   function() package.path = root .. "Data/?.lua;;" .. root .. "Data/sub/?/x.lua"; return errorOf(require, "no.ne"):match("\n\tno file '[^']*'\n\tno file '[^']*'") end,
   "\n\tno file '" .. root .. "Data/no/ne.lua'\n\tno file '" .. root .. "Data/sub/no/ne/x.lua'"},
  {"scripts run by dofile 150 deep", function() deeperDepth = 0; return dofile(root .. "Data/deeper.lua") end, 150},
}
for _, row in ipairs(rows) do
  local ran, got = pcall(row[2])
  check.that(ran, row[1] .. ": ran: " .. tostring(got))
  if ran then check.eq(got, row[3], row[1]) end
end
check.finish()

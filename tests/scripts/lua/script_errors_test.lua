-- A start script that fails half-way: its error reaches the console through print, the
-- program keeps running into the game loop, and what the script did before the error stays.
loadScript("Data/testlib/check.lua")

local consoleLines = {}
local realPrint = print
print = function(text)
  consoleLines[#consoleLines + 1] = tostring(text)
  realPrint(text)
end

local function consoleHas(pattern)
  for _, line in ipairs(consoleLines) do
    if line:find(pattern) then return true end
  end
  return false
end

check.passes({
  function()
    check.that(consoleHas('^%[string "line"%]:%d+: deliberate failure, tab\tand quote"$'),
      "the start script's error reached the console, decoded")
    check.that(consoleHas('^%-%- ERROR: Could not open file  ".*Data/missing%.lua"$'),
      "a missing script was reported")
    check.eq(type(copas), "table", "copas after the state build")
    check.eq(type(tovraLua.newIoString), "function", "tovraLua.newIoString")
  end,
})

loadScript("Data/missing.lua")
error("deliberate failure, tab\\tand quote\\\"")

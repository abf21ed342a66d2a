-- Script files that load themselves without end, directly or through a print that loads a missing
-- script, stop at a nesting limit with a Lua error instead of running out of stack; a folder given
-- to loadScript is a missing file.
if nesting then
  -- a nested run of this file: go one level deeper, then count the way back out
  nesting.depth = nesting.depth + 1
  nesting.deepest = math.max(nesting.deepest, nesting.depth)
  loadScript("Data/test.lua")
  nesting.returned = nesting.returned + 1
  return
end

loadScript("Data/testlib/check.lua")

local consoleLines = {}
local realPrint = print
local function capture(text)
  consoleLines[#consoleLines + 1] = tostring(text)
  realPrint(text)
end
print = capture

local function linesMatching(pattern)
  local n = 0
  for _, line in ipairs(consoleLines) do
    if line:find(pattern) then n = n + 1 end
  end
  return n
end

nesting = {depth = 0, deepest = 0, returned = 0}
loadScript("Data/test.lua")
local nested = nesting
nesting = nil

-- every console line asks for a missing script, whose message is another console line
local printCalls = 0
print = function()
  printCalls = printCalls + 1
  loadScript("Data/missing.lua")
end
loadScript("Data/missing.lua")
print = capture

loadScript()              -- names the application folder itself
loadScript("Data")

check.passes({
  function()
    check.that(nested.deepest >= 50 and nested.deepest <= 200, "nesting stopped at a limit, got " .. nested.deepest)
    -- the error ends the deepest level's script, as an error would; every other level runs on
    check.eq(nested.returned, nested.deepest - 1, "nested levels that ran to their end")
    check.eq(linesMatching("nested too deeply"), 1, "one error line at the limit")
    check.that(printCalls > 1 and printCalls <= 200, "the loading print stopped, after " .. printCalls .. " calls")
    check.eq(linesMatching('^%-%- ERROR: Could not open file  ".*/"$'), 1, "the folder without an argument")
    check.eq(linesMatching('^%-%- ERROR: Could not open file  ".*/Data"$'), 1, "a folder by name")
  end,
})

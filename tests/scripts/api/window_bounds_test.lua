-- Window bounds beyond what X and GL take are held to them and read back as held, and the program
-- goes on drawing: X refuses a window side over 32767 pixels and its coordinates are 16-bit, and GL
-- draws no viewport larger than its largest, which is 16384 under the tests' software renderer (whose
-- copy of a larger window's pixels to X overflowed).
loadScript("Data/testlib/check.lua")

local kSide = 16384

local function bounds() return check.pack(qvx7_GetWindowBounds__4i()) end

qvx7_SetWindowBounds_4i(10, 20, 330, 260)
check.values(bounds(), {10, 20, 330, 260}, "bounds that fit read back as set")

-- Each row: the bounds asked for, then what must hold of those read back (left, top, right, bottom).
local rows = {
  {"a top at the lowest coordinate, the window 32769 high", {0, -32768, 1, 1},
   function(l, t, r, b) return l == 0 and r == 1 and t >= -32768 and b - t == kSide end},
  {"a height of 100000", {0, 0, 100, 100000},
   function(l, t, r, b) return l == 0 and t == 0 and r == 100 and b == kSide end},
  {"a width of 2^31", {-2147483648, 0, 2147483647, 50},
   function(l, t, r, b) return l == -32768 and r == -32768 + kSide and t == 0 and b == 50 end},
  {"32768 square at the lowest coordinates", {-32768, -32768, 0, 0},
   function(l, t, r, b) return l == -32768 and r - l == kSide and t >= -32768 and b - t == kSide end},
}
for _, row in ipairs(rows) do
  qvx7_SetWindowBounds_4i(unpack(row[2]))
  local got = bounds()
  check.that(row[3](unpack(got, 1, 4)), row[1] .. ": read back " .. table.concat(got, ", ", 1, 4))
end

-- Bounds the window cannot take are refused whole: the window keeps the bounds it had. Rows: what,
-- the bounds asked for.
local refused = {
  {"no width", {10, 20, 10, 50}},
  {"right left of left and bottom above top", {410, 320, 10, 20}},
  {"bottom above top", {10, 320, 410, 20}},
  {"right left of left", {410, 20, 10, 320}},
  {"a left one past the highest coordinate, right of the right", {32768, -4, 1, 29}},
  {"a bottom at the lowest 32-bit coordinate", {0, 30, 2147483647, -2147483648}},
}
for _, row in ipairs(refused) do
  qvx7_SetWindowBounds_4i(10, 20, 330, 260)
  qvx7_SetWindowBounds_4i(unpack(row[2]))
  check.values(bounds(), {10, 20, 330, 260}, row[1] .. " is refused")
end

check.passes({
  function() end,   -- a pass of the loop draws the last window as it is
  function()
    qvx7_SetWindowBounds_4i(10, 20, 330, 260)
    check.values(bounds(), {10, 20, 330, 260}, "the window is set again afterwards")
  end,
})

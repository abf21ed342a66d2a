-- Impulses a game gives every pass to whatever is in range: a push on scenery (no mass, which
-- impulses do not move) and a zero push do nothing, quietly; a push a moving body cannot take is
-- refused with a line naming the object.
loadScript("Data/testlib/check.lua")

check.floor(60)

local function crateAt(x, mass)
  local c = make(qvx7_object, "crate")
  setObjectInfo(c, QVX7_POSITION, x, 1, 0)
  setObjectInfo(c, QVX7_WEIGHT, mass, mass, mass, mass)
  setObjectInfo(c, QVX7_GRAVITY, 1)
  return c
end

local scenery, crate = crateAt(-10, 0), crateAt(10, 5)
newtonPass(3)  -- until the crate sleeps on the floor

-- Rows: what, the object, the point from its place, the change of velocity, the lines expected.
local rows = {
  {"a push on scenery", scenery, {0, 0, 0}, {2, 0, 0}, 0},
  {"a zero push on scenery", scenery, {0, 0, 0}, {0, 0, 0}, 0},
  {"a zero push on a crate", crate, {0, 0, 0}, {0, 0, 0}, 0},
  {"a zero push on a crate from beyond the world's reach", crate, {3e9, 0, 0}, {0, 0, 0}, 0},
  {"a push on a crate from beyond the world's reach", crate, {3e9, 0, 0}, {0, 1, 0}, 1},
  {"a push of 1e9 on a crate", crate, {0, 0, 0}, {1e9, 0, 0}, 1},
}

for _, row in ipairs(rows) do
  local o, at, change = row[2], check.pack(getObjectInfo(row[2], QVX7_POSITION)), row[4]
  local lines, realPrint = {}, print
  print = function(text) lines[#lines + 1] = tostring(text) end
  setObjectInfo(o, QVX7_IMPULSE, at[1] + row[3][1], at[2] + row[3][2], at[3] + row[3][3], unpack(change))
  print = realPrint
  local name = '"' .. getObjectInfo(o, QVX7_NAME) .. '"'
  local named = #lines == 1 and lines[1]:find("does not take the impulse", 1, true) and lines[1]:find(name, 1, true)
  check.that(#lines == row[5] and (row[5] == 0 or named),
             row[1] .. ": " .. row[5] .. " lines expected, got " .. table.concat(lines, " | "))
  check.values(check.pack(getObjectInfo(o, QVX7_VELOCITY)), {0, 0, 0}, row[1] .. ": the body stays still")
end

check.finish()

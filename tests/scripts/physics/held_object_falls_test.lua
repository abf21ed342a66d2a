-- An object held without gravity long enough for the world to put its body to sleep falls once it is
-- given gravity, as one given gravity at once does; the world is stepped by newtonPass alone, so
-- what happens does not depend on the length of the program's frames.
loadScript("Data/testlib/check.lua")

local function height(o) return select(2, getObjectInfo(o, QVX7_POSITION)) end

local rows = {
  -- name, seconds held without gravity before the factor is set
  {"given gravity at once", 0},
  {"held one second (still awake)", 1},
  {"held three seconds (asleep)", 3},
  {"held ten seconds", 10},
}
for i, row in ipairs(rows) do
  local o = make(qvx7_object, "crate")
  setObjectInfo(o, QVX7_POSITION, 10 * i, 100, 0)
  if row[2] > 0 then newtonPass(row[2]) end
  check.eq(height(o), 100, row[1] .. ": held where it was placed")
  setObjectInfo(o, QVX7_GRAVITY, 1)
  check.eq(getObjectInfo(o, QVX7_GRAVITY), 1, row[1] .. ": the factor reads back")
  newtonPass(0.5)
  check.that(height(o) < 99, row[1] .. ": it falls once given gravity, got y " .. tostring(height(o)))
  delete(qvx7_object, o)
end

-- A crate that came to rest on the floor (its body asleep) falls back to it from where a script
-- places it; the place it has already leaves it lying there.
check.floor(100)
local crate = make(qvx7_object, "crate")
setObjectInfo(crate, QVX7_GRAVITY, 1)
setObjectInfo(crate, QVX7_POSITION, 0, 1, 0)
newtonPass(5)
local rest = height(crate)
check.that(rest < 1, "it lies on the floor, y " .. tostring(rest))
local turn = check.pack(getObjectInfo(crate, QVX7_ROTATION))
setObjectInfo(crate, QVX7_POSITION, getObjectInfo(crate, QVX7_POSITION))
setObjectInfo(crate, QVX7_ROTATION, unpack(turn))
newtonPass(1)
check.eq(height(crate), rest, "given the place and turn it has, it stays asleep where it lies")
setObjectInfo(crate, QVX7_POSITION, 0, 5, 0)
newtonPass(1)
check.that(height(crate) < 4, "placed at y 5 it falls, y " .. tostring(height(crate)))
newtonPass(5)
check.that(math.abs(height(crate)) < 0.1, "and comes to rest on the floor again, y " .. tostring(height(crate)))

check.finish()

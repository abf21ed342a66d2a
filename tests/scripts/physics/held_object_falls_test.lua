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

check.finish()

-- Numbers too large for the physics to square, or for the world to integrate in a step, are
-- refused as NaN is: given to one crate of a pair resting side by side, they leave both crates at
-- rest where they were.
loadScript("Data/testlib/check.lua")

check.floor(60)

local huge = 1e38
local function position(o) return check.pack(getObjectInfo(o, QVX7_POSITION)) end

-- Rows: what, key, the values given to the first crate (of the impulse: the point from the crate's
-- place, then the change).
local rows = {
  {"force", QVX7_FORCE, {huge, huge, huge}},
  {"torque", QVX7_TORQUE, {huge, -huge, huge}},
  {"angular velocity", QVX7_OMEGA, {huge, huge, -huge}},
  {"velocity", QVX7_VELOCITY, {huge, huge, huge}},
  {"impulse", QVX7_IMPULSE, {0, 0, 0, huge, huge, huge}},
  {"up vector", QVX7_UP_VECTOR, {huge, huge, huge}},
  {"collision scale", QVX7_COLLISION_SCALE, {huge, 1, 1}},
  -- Finite values beyond what the world integrates in a step of its size are refused the same way.
  {"velocity of 1e8 towards the neighbour", QVX7_VELOCITY, {1e8, 0, 0}},
  {"velocity of 1e9", QVX7_VELOCITY, {1e9, 1e9, 0}},
  {"impulse of 1e9", QVX7_IMPULSE, {0, 0, 0, 1e9, 0, 0}},
  {"impulse 3e9 away", QVX7_IMPULSE, {3e9, 0, 0, 0, 1, 0}},
  {"angular velocity of 1e10", QVX7_OMEGA, {1e10, 1e10, 0}},
  {"force of 1e12", QVX7_FORCE, {1e12, 0, 0}},
  {"torque of 1e13", QVX7_TORQUE, {1e13, 1e13, 0}},
  {"collision scale of 1e17", QVX7_COLLISION_SCALE, {1e17, 1, 1}},
}

-- Each row's pair stands apart from the others' on the floor.
local crates = {}
for i, row in ipairs(rows) do
  local x = 7 * i - 56
  local a, b = make(qvx7_object, "crate"), make(qvx7_object, "crate")
  setObjectInfo(a, QVX7_POSITION, x, 0, 0)
  setObjectInfo(b, QVX7_POSITION, x + 1, 0, 0)
  setObjectInfo(a, QVX7_GRAVITY, 1)
  setObjectInfo(b, QVX7_GRAVITY, 1)
  crates[i] = {a = a, b = b}
end
newtonPass(3)  -- until every pair sleeps

for i, row in ipairs(rows) do
  local p, values = crates[i], {unpack(row[3])}
  if row[2] == QVX7_IMPULSE then
    local at = position(p.a)
    for k = 1, 3 do values[k] = values[k] + at[k] end
  end
  p.restA, p.restB = position(p.a), position(p.b)
  local lines, realPrint = {}, print
  print = function(text) lines[#lines + 1] = tostring(text) end
  setObjectInfo(p.a, row[2], unpack(values))
  print = realPrint
  if row[2] == QVX7_IMPULSE then
    -- A refused impulse names the object it was given to.
    local name = getObjectInfo(p.a, QVX7_NAME)
    check.that(#lines == 1 and lines[1]:find("does not take the impulse", 1, true) and
               lines[1]:find('"' .. name .. '"', 1, true), row[1] .. ": one console line names " .. name ..
               ", got " .. table.concat(lines, " | "))
  end
end
newtonPass(1)

for i, row in ipairs(rows) do
  local p = crates[i]
  -- A refused force leaves the crate without any force, its weight included (as NaN does): its
  -- contacts may still push it a few millimetres out of the floor and its neighbour.
  local a = position(p.a)
  for k = 1, 3 do
    check.that(math.abs(a[k] - p.restA[k]) < 0.01,
               row[1] .. ": the crate given it stays [" .. k .. "]: " .. a[k] .. ", was " .. p.restA[k])
  end
  check.values(position(p.b), p.restB, row[1] .. ": the crate beside it stays")
end

check.finish()

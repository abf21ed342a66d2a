-- setObjectInfo and getObjectInfo on objects of the test models (crate: a unit box; plank: 2 wide,
-- 0.5 high, 1 deep): every key reads back what was set, and bad numbers, keys and values do nothing.
loadScript("Data/testlib/check.lua")

local function near(a, b) return type(a) == "number" and math.abs(a - b) < 1e-3 end
local function checkNear(values, expected, what)
  for i, e in ipairs(expected) do
    check.that(near(values[i], e), what .. " [" .. i .. "]: got " .. tostring(values[i]) .. ", expected " .. e)
  end
end
local function info(...) return check.pack(getObjectInfo(...)) end

local crate = make(qvx7_object, "crate")
local plank = make(qvx7_object, "plank")

-- Rows: key, values set, values read back.
local rows = {
  {QVX7_POSITION, {1, 2, 3}, {1, 2, 3}},
  {QVX7_ROTATION, {10, 30, 20}, {10, 30, 20}},
  {QVX7_ROTATION, {400, 0, -350}, {40, 0, 10}},         -- wrapped into -180 to 180
  {QVX7_ROTATION, {0, 0, 1e10}, {0, 0, nil}},           -- a huge angle does not hang the game
  {QVX7_ROTATION, {1/0, 0/0, -1/0}, {0, 0, 0}},          -- not finite: 0
  {QVX7_FORCE, {1, 2, 3}, {1, 2, 3}},
  {QVX7_GRAVITY, {0.5}, {0.5}},
  {QVX7_WEIGHT, {2, 0.1, 0.2, 0.3}, {2, 0.1, 0.2, 0.3}},
  {QVX7_COLLISION_SCALE, {1, 2, 1}, {1, 2, 1}},
  {QVX7_BODY_SHAPE, {2}, {2}},
  {QVX7_BODY_SHAPE, {0}, {0}},
}
for _, row in ipairs(rows) do
  setObjectInfo(crate, row[1], unpack(row[2]))
  local values = info(crate, row[1])
  for i = 1, table.maxn(row[3]) do
    if row[3][i] then checkNear(values, {[i] = row[3][i]}, "key " .. row[1]) end
  end
end
check.eq(info(crate, QVX7_ROTATION).n, 3, "three angles")

-- Flags read back as booleans.
for _, key in ipairs({QVX7_HUD, QVX7_TILED, QVX7_RECEIVE_SHADOW, QVX7_ROOT_MOTION, QVX7_FACE_CAMERA_X,
                      QVX7_FACE_CAMERA_Y, QVX7_FACE_CAMERA_Z, QVX7_NO_OBJECT_CONTACT, QVX7_COLL}) do
  setObjectInfo(plank, key, true)
  check.eq(getObjectInfo(plank, key), true, "key " .. key .. " on")
  setObjectInfo(plank, key, false)
  check.eq(getObjectInfo(plank, key), false, "key " .. key .. " off")
end
setObjectInfo(plank, QVX7_COLL, false)  -- twice off: still off
setObjectInfo(plank, QVX7_COLL, true)
check.eq(getObjectInfo(plank, QVX7_COLL), true, "collision back on")

-- Names: another object's name keeps the old one, and so does a name longer than the 35 characters
-- the field holds or one holding a zero byte (two names that begin alike would become one), each
-- with a console line; get finds an object by its whole name only, never one whose name merely
-- begins the same.
local said, keptPrint = {}, print
print = function(text) said[#said + 1] = text end
setObjectInfo(plank, QVX7_NAME, "crate1")
check.eq(getObjectInfo(plank, QVX7_NAME), "plank1", "a taken name is refused")
local long = string.rep("p", 35)
setObjectInfo(plank, QVX7_NAME, long)
check.eq(getObjectInfo(plank, QVX7_NAME), long, "a name that fills the field")
setObjectInfo(crate, QVX7_NAME, long .. "2")
check.eq(getObjectInfo(crate, QVX7_NAME), "crate1", "a longer name is refused, not cut")
check.eq(get(qvx7_object, long .. "2"), nil, "a longer name finds no object")
check.eq(get(qvx7_object, long), plank, "found by its whole name")
setObjectInfo(crate, QVX7_NAME, "door\0left")
check.eq(getObjectInfo(crate, QVX7_NAME), "crate1", "a name holding a zero byte is refused, not cut at it")
print = keptPrint
check.eq(#said, 3, "each refusal said so")
setObjectInfo(plank, QVX7_NAME, "plank1")

-- Size: percent per axis, 0 keeps an axis; twice the same leaves it as after once.
setObjectInfo(plank, QVX7_SIZE, 200, 0, 200)
setObjectInfo(plank, QVX7_SIZE, 200, 0, 200)
checkNear(info(plank, QVX7_SIZE), {200, 100, 200}, "size")
local b = info(plank, QVX7_BOUNDS)
check.eq(b.n, 6, "six bounds")
checkNear({b[2] - b[1], b[4] - b[3], b[6] - b[5]}, {4, 0.5, 2}, "the plank doubled in width and depth")

-- Models: names relative to the models folder; the shadow and low-detail models follow the main one.
check.eq(getObjectInfo(crate, QVX7_MODEL), "crate.wtf", "the model")
check.eq(check.pack(getObjectInfo(crate, QVX7_CAST_SHADOW)).n, 2, "shadow flag and model")
setObjectInfo(crate, QVX7_CAST_SHADOW, true, "plank.wtf")
local shadow = info(crate, QVX7_CAST_SHADOW)
check.eq(shadow[1], true, "casts a shadow")
check.eq(shadow[2], "plank.wtf", "the shadow model")
setObjectInfo(crate, QVX7_LOW_DETAIL_MODEL, "nothing.wtf")
check.eq(getObjectInfo(crate, QVX7_LOW_DETAIL_MODEL), "crate.wtf", "a missing model falls back")
-- The second models are named as make names a model, and one that does not load says so.
local secondModels = {
  {"low detail, short name", function(name) setObjectInfo(crate, QVX7_LOW_DETAIL_MODEL, name) end,
   function() return getObjectInfo(crate, QVX7_LOW_DETAIL_MODEL) end},
  {"shadow, short name", function(name) setObjectInfo(crate, QVX7_CAST_SHADOW, true, name) end,
   function() return select(2, getObjectInfo(crate, QVX7_CAST_SHADOW)) end},
}
for _, row in ipairs(secondModels) do
  local name, set, get = row[1], row[2], row[3]
  set("plank")
  check.eq(get(), "plank.wtf", name)
  set("crate")
  check.eq(get(), "crate.wtf", name .. ": the main model by its short name")
  local lines, realPrint = {}, print
  print = function(text) lines[#lines + 1] = tostring(text) end
  set("nothing")
  print = realPrint
  check.eq(get(), "crate.wtf", name .. ": a missing model falls back")
  check.that(lines[1] and lines[1]:find('Could not open file.*nothing%.wtf"$'), name .. ": a missing model is named")
end
setObjectInfo(crate, QVX7_CAST_SHADOW, true, "plank.wtf")
setObjectInfo(crate, QVX7_MODEL, "plank.wtf")
check.eq(getObjectInfo(crate, QVX7_MODEL), "plank.wtf", "the new model")
check.eq(getObjectInfo(crate, QVX7_LOW_DETAIL_MODEL), "plank.wtf", "low detail followed the main model")
check.eq(select(2, getObjectInfo(crate, QVX7_CAST_SHADOW)), "plank.wtf", "the own shadow model stays")
setObjectInfo(crate, QVX7_MODEL, "nothing.wtf")
check.eq(getObjectInfo(crate, QVX7_MODEL), "plank.wtf", "a missing model keeps the old one")
setObjectInfo(crate, QVX7_MODEL, "crate.wtf")

-- The matrix, the up vector, animations and impulses.
local m = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 4, 5, 6, 1}
setObjectInfo(crate, QVX7_MATRIX, unpack(m))
checkNear(info(crate, QVX7_POSITION), {4, 5, 6}, "position from the matrix")
check.eq(info(crate, QVX7_MATRIX).n, 16, "sixteen numbers")
setObjectInfo(crate, QVX7_UP_VECTOR, 0, 1, 0)
setObjectInfo(crate, QVX7_SIZE, 50, 50, 50)  -- rebuilds the shape with the up vector
setObjectInfo(crate, QVX7_UP_VECTOR, 0, 0, 0)
setObjectInfo(crate, QVX7_ANIMATION, "stop", 0, true)
setObjectInfo(crate, QVX7_ANIMATION, "nowhere", 1, false)
setObjectInfo(crate, QVX7_IMPULSE, 0, 0, 0, 1, 0, 0)
setObjectInfo(crate, QVX7_VELOCITY, 0, 3, 0)
checkNear(info(crate, QVX7_VELOCITY), {0, 3, 0}, "velocity")
setObjectInfo(crate, QVX7_OMEGA, 0, 1, 0)
checkNear(info(crate, QVX7_OMEGA), {0, 1, 0}, "omega")

-- Closest points: one value while the shapes overlap, ten when they are apart.
setObjectInfo(plank, QVX7_POSITION, 4, 5, 6)
check.eq(info(crate, QVX7_CLOSEST_POINTS, plank).n, 1, "overlapping shapes")
setObjectInfo(plank, QVX7_POSITION, 40, 5, 6)
check.eq(info(crate, QVX7_CLOSEST_POINTS, plank).n, 10, "shapes apart")
check.eq(info(crate, QVX7_CLOSEST_POINTS, 9).n, 0, "no such other object")
setObjectInfo(crate, QVX7_NO_COLLISION, true, qvx7_object, plank)
setObjectInfo(crate, QVX7_NO_COLLISION, false, qvx7_object, plank)

-- Bad object numbers and keys: no values, no change, no error.
for _, n in ipairs({0, 3, -1, 1e300, 0/0, "x"}) do
  check.eq(info(n, QVX7_POSITION).n, 0, "object " .. tostring(n))
  setObjectInfo(n, QVX7_POSITION, 9, 9, 9)
end
for _, key in ipairs({0, 62, 120, -17, 1e12}) do
  check.eq(info(crate, key).n, 0, "key " .. key)
  setObjectInfo(crate, key, 1, 2, 3)
end
checkNear(info(crate, "17.9"), {4, 5, 6}, "a key as a text, truncated")
check.eq(info(2.9, QVX7_NAME)[1], "plank1", "2.9 names object 2")
setObjectInfo(crate, QVX7_POSITION)
checkNear(info(crate, QVX7_POSITION), {0, 0, 0}, "no values: the origin")
check.that(pcall(setObjectInfo), "no arguments")
check.that(pcall(getObjectInfo), "no arguments")
for key = 1, 119 do
  check.that(pcall(setObjectInfo, crate, key, {}, "x", nil, true), "key " .. key .. " with odd values")
  check.that(pcall(getObjectInfo, crate, key, {}, "x"), "getter key " .. key .. " with odd values")
end
check.finish()

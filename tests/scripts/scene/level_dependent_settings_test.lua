-- An object's settings that a setter takes only with another (the size and the collision scale, whose
-- product the body must hold; the mass and the gravity factor, whose pull the body must take) come
-- back from a level save whatever order a script gave them in: the load, into a cleared scene, takes
-- every call of the level's generated part and each object reads back what it held. Velocity, spin
-- and own force and torque are not kept by a save, but a setter asked while the body has them may
-- take less (a spinning body refuses a larger size), so the sweep gives them too.
loadScript("Data/testlib/check.lua")

local root = os.getenv("QVX7_APP_FOLDER")

local kept = {
  {"body shape", QVX7_BODY_SHAPE}, {"size", QVX7_SIZE}, {"collision scale", QVX7_COLLISION_SCALE},
  {"weight", QVX7_WEIGHT}, {"gravity factor", QVX7_GRAVITY},
}

local function text(values)
  local parts = {}
  for i = 1, values.n do parts[i] = string.format("%.9g", values[i]) end
  return table.concat(parts, " ")
end

local function held(o)
  local settings = {}
  for i, key in ipairs(kept) do settings[i] = text(check.pack(getObjectInfo(o, key[2]))) end
  return settings
end

-- Saves the scene's objects (1 to count) as a level, loads it into a cleared scene: no call of the
-- script is refused, every object reads back what it held, and the level saves again.
local levels = 0
local function saveAndLoad(what, count)
  levels = levels + 1
  local level = "Data/Levels/dependent" .. levels
  os.execute("mkdir -p '" .. root .. level .. "'")
  local before = {}
  for o = 1, count do before[o] = held(o) end
  check.eq(saveLevel(level), true, what .. ": saved")
  delete(qvx7_scene, true)
  local said, console = {}, print
  print = function(line) said[#said + 1] = tostring(line); console(line) end
  loadLevel(level)
  print = console
  for _, line in ipairs(said) do check.that(not line:find("refused", 1, true), what .. ": the load says " .. line) end
  for o = 1, count do
    local back = held(o)
    for i, key in ipairs(kept) do check.eq(back[i], before[o][i], what .. ", object " .. o .. ": " .. key[1]) end
  end
  check.eq(saveLevel(level), true, what .. ": saved again")
end

-- Pairs a load once refused or dropped: {case, the calls on one crate in order}.
local rows = {
  {"a crate 1 % tall given a collision scale 1e4 on y", {{QVX7_SIZE, 100, 1, 100}, {QVX7_COLLISION_SCALE, 1, 1e4, 1}}},
  {"a crate 1 % tall given a collision scale 1e6 on y", {{QVX7_SIZE, 100, 1, 100}, {QVX7_COLLISION_SCALE, 1, 1e6, 1}}},
  {"a cylinder 1 % long given a collision scale 1e6 on z",
   {{QVX7_BODY_SHAPE, 1}, {QVX7_SIZE, 100, 100, 1}, {QVX7_COLLISION_SCALE, 1, 1, 1e6}}},
  {"a sphere 1 % wide given a collision scale 1e6 on x",
   {{QVX7_BODY_SHAPE, 2}, {QVX7_SIZE, 1, 100, 100}, {QVX7_COLLISION_SCALE, 1e6, 1, 1}}},
  {"a wide flat crate given a collision scale 1e6 on y",
   {{QVX7_SIZE, 250001, 1, 250000}, {QVX7_COLLISION_SCALE, 9.8951, 1e6, 5.77}}},
  {"a size 1e7 % long only a collision scale of 0.01 lets the body take",
   {{QVX7_COLLISION_SCALE, 0.01, 0.01, 0.01}, {QVX7_SIZE, 100, 1e7, 100}}},
  {"a collision scale above 1 on one axis and below it on another, with a size only both allow",
   {{QVX7_SIZE, 100, 1, 100}, {QVX7_COLLISION_SCALE, 0.01, 1e6, 1}, {QVX7_SIZE, 1e7, 1, 100}}},
  {"a gravity factor taken while massless, then a mass",
   {{QVX7_WEIGHT, 0, 0, 0, 0}, {QVX7_GRAVITY, 1e20}, {QVX7_WEIGHT, 5, 1, 2, 3}}},
  {"a mass, then a large gravity factor", {{QVX7_WEIGHT, 55, 1.5, 2.25, 3}, {QVX7_GRAVITY, 1e6}}},
  {"a gravity factor on a massless crate", {{QVX7_WEIGHT, 0, 0, 0, 0}, {QVX7_GRAVITY, 3e38}}},
  {"a collision scale, then the mass and inertias the crate was made with",
   {{QVX7_COLLISION_SCALE, 3.11492, 0.379278, 4.27062}, "made weight"}},
}
delete(qvx7_scene, true)
local madeWeight = {QVX7_WEIGHT, getObjectInfo(make(qvx7_object, "crate"), QVX7_WEIGHT)}
for _, row in ipairs(rows) do
  delete(qvx7_scene, true)
  check.floor(60)
  make(qvx7_object, "crate")
  for _, call in ipairs(row[2]) do setObjectInfo(1, unpack(call == "made weight" and madeWeight or call)) end
  saveAndLoad(row[1], 1)
end

-- Seeded objects, each given these settings in a random order, some of them more than once.
local function pickOf(list) return list[math.random(#list)] end
local function vector(low, high)
  local v = {}
  for a = 1, 3 do v[a] = pickOf({1, 1, -1}) * (low + (high - low) * math.random()) end
  return v
end
local percents = {1, 50, 100, 300, 1e4, 1e6, 1e7}
local scales = {0.01, 0.5, 1, 2, 1e4, 1e6}
local setters = {
  function() return {QVX7_BODY_SHAPE, math.random(0, 2)} end,
  function() return {QVX7_SIZE, pickOf(percents), pickOf(percents), pickOf(percents)} end,
  function() return {QVX7_COLLISION_SCALE, pickOf(scales), pickOf(scales), pickOf(scales)} end,
  function()
    local mass = pickOf({0, 1e-3, 1, 55, 1e4, 1e7})
    if mass == 0 then return {QVX7_WEIGHT, 0, 0, 0, 0} end
    return {QVX7_WEIGHT, mass, mass * math.random(), mass * pickOf({1, 100}), mass * math.random()}
  end,
  function() return {QVX7_GRAVITY, pickOf({0, 0.25, 1, -3, 1e6, 1e20, 3e38})} end,
  function() return {QVX7_VELOCITY, unpack(vector(0, 100))} end,
  function() return {QVX7_OMEGA, unpack(vector(0, 50))} end,
  function() return {QVX7_FORCE, unpack(vector(0, 100))} end,
  function() return {QVX7_TORQUE, unpack(vector(0, 100))} end,
}
for seed = 1, 6 do
  math.randomseed(seed)
  delete(qvx7_scene, true)
  check.floor(60)
  local count = math.random(2, 4)
  for o = 1, count do
    make(qvx7_object, pickOf({"crate", "plank"}))
    setObjectInfo(o, QVX7_POSITION, 4 * o, 2, 0)
    for _ = 1, math.random(4, 12) do setObjectInfo(o, unpack(pickOf(setters)())) end
  end
  saveAndLoad("seed " .. seed, count)
end

check.finish()

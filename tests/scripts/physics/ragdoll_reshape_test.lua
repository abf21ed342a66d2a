-- A ragdoll given a new size, body shape or collision scale keeps its place: the bones are rebuilt
-- where the object stands, so that changes back and forth leave its place and bounds where they
-- were. Then seeded runs of ragdoll switches, sizes, shapes, collision scales and turns keep the doll
-- within reach and its place at its bounds.
loadScript("Data/testlib/check.lua")

check.floor(30)
gObjects, gOLT = {{name = "doll"}}, {}

local function values(o, key) return check.pack(getObjectInfo(o, key)) end
local function doll(model)
  local o = make(qvx7_object, model or "doll")
  setObjectInfo(o, QVX7_POSITION, 0, 3, 0)
  setObjectInfo(o, QVX7_RAGDOLL, true)
  return o
end

local function near(a, b, tolerance, what)
  for k = 1, #b do
    check.that(math.abs(a[k] - b[k]) <= tolerance,
      what .. " [" .. k .. "]: " .. tostring(a[k]) .. ", was " .. tostring(b[k]))
  end
end

-- Rows: what, the change for step i, the model (the doll unless named); an even number of steps ends
-- at the change's first value.
local rows = {
  {"size along one axis", function(o, i) setObjectInfo(o, QVX7_SIZE, 100, 100, i % 2 == 1 and 250 or 100) end},
  {"size along every axis", function(o, i) local s = i % 2 == 1 and 40 or 100; setObjectInfo(o, QVX7_SIZE, s, s, s) end},
  {"body shape", function(o, i) setObjectInfo(o, QVX7_BODY_SHAPE, i % 2 == 1 and 2 or 0) end},
  {"collision scale", function(o, i) local k = i % 2 == 1 and 3 or 1; setObjectInfo(o, QVX7_COLLISION_SCALE, k, k, k) end},
  {"a crate's length", function(o, i) setObjectInfo(o, QVX7_SIZE, 100, 100, i % 2 == 1 and 2500 or 100) end, "crate"},
}
for _, row in ipairs(rows) do
  local what, change = row[1], row[2]
  local o = doll(row[3])
  local place, box = values(o, QVX7_POSITION), values(o, QVX7_BOUNDS)
  -- The place is read after each change, as a script watching the doll reads it.
  for i = 1, 100 do change(o, i); values(o, QVX7_POSITION) end
  near(values(o, QVX7_POSITION), place, 1e-3, what .. ": place after 100 changes")
  near(values(o, QVX7_BOUNDS), box, 1e-3, what .. ": bounds after 100 changes")
  delete(qvx7_object, o)
end

-- Seeded runs: no pass runs, so the ragdoll stays at rest and only the calls can move it. A turn is
-- given to the ragdoll only: switched off, the doll stands up over its root bone, and turning it
-- about that new place moves its bones.
local seed
local function random() seed = (16807 * seed) % 2147483647; return seed / 2147483647 end
local calls = {
  {"ragdoll", function(o) setObjectInfo(o, QVX7_RAGDOLL, random() < 0.6) end},
  {"size", function(o) setObjectInfo(o, QVX7_SIZE, 25 + random() * 300, 25 + random() * 300, 25 + random() * 300) end},
  {"shape", function(o) setObjectInfo(o, QVX7_BODY_SHAPE, math.floor(random() * 3)) end},
  {"turn", function(o)
    local a = {random() * 360, random() * 360, random() * 360}
    if getObjectInfo(o, QVX7_RAGDOLL) then setObjectInfo(o, QVX7_ROTATION, a[1], a[2], a[3]) end
  end},
  {"collision scale", function(o) local k = 0.5 + random() * 3; setObjectInfo(o, QVX7_COLLISION_SCALE, k, k, k) end},
}
-- The doll is 1.7 high at 100 %: at most about 6 at the largest size, which bounds how far its place
-- can be from its bounds, and its bounds from where it was put.
local reach, apart = 50, 12
for _, s in ipairs({1, 4603, 27182, 99991}) do
  seed = s
  local o = doll()
  for call = 1, 300 do
    local name, run = unpack(calls[1 + math.floor(random() * #calls)])
    run(o)
    local what = "seed " .. s .. ", call " .. call .. " (" .. name .. ")"
    local p, b = values(o, QVX7_POSITION), values(o, QVX7_BOUNDS)
    for k = 1, 3 do
      local low, high = b[2 * k - 1], b[2 * k]
      check.that(math.abs(low) < reach and math.abs(high) < reach,
        what .. ": bounds within reach, axis " .. k .. ": " .. tostring(low) .. ".." .. tostring(high))
      check.that(p[k] >= low - apart and p[k] <= high + apart,
        what .. ": place at its bounds, axis " .. k .. ": " .. tostring(p[k]) .. " in " .. tostring(low) .. ".." .. tostring(high))
    end
  end
  delete(qvx7_object, o)
end
check.finish()

-- A ragdoll given a new size, body shape or collision scale keeps its place: the bones are rebuilt
-- where the object stands, so that changes back and forth leave its place and bounds where they
-- were. Then seeded runs of sizes, shapes, collision scales and turns of a ragdoll keep the doll
-- within reach and its place at its bounds.
loadScript("Data/testlib/check.lua")

check.floor(30)
gObjects, gOLT = {{name = "doll"}}, {}

local function values(o, key) return check.pack(getObjectInfo(o, key)) end
local function doll()
  local o = make(qvx7_object, "doll")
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

-- Rows: what, the change for step i; an even number of steps ends at the change's first value.
local rows = {
  {"size along one axis", function(o, i) setObjectInfo(o, QVX7_SIZE, 100, 100, i % 2 == 1 and 250 or 100) end},
  {"size along every axis", function(o, i) local s = i % 2 == 1 and 40 or 100; setObjectInfo(o, QVX7_SIZE, s, s, s) end},
  {"body shape", function(o, i) setObjectInfo(o, QVX7_BODY_SHAPE, i % 2 == 1 and 2 or 0) end},
  {"collision scale", function(o, i) local k = i % 2 == 1 and 3 or 1; setObjectInfo(o, QVX7_COLLISION_SCALE, k, k, k) end},
}
for _, row in ipairs(rows) do
  local what, change = row[1], row[2]
  local o = doll()
  local place, box = values(o, QVX7_POSITION), values(o, QVX7_BOUNDS)
  -- The place is read after each change, as a script watching the doll reads it.
  for i = 1, 100 do change(o, i); values(o, QVX7_POSITION) end
  near(values(o, QVX7_POSITION), place, 1e-3, what .. ": place after 100 changes")
  near(values(o, QVX7_BOUNDS), box, 1e-3, what .. ": bounds after 100 changes")
  delete(qvx7_object, o)
end

-- Seeded runs: no pass runs, so the ragdoll stays at rest and only the calls can move it.
local seed
local function random() seed = (16807 * seed) % 2147483647; return seed / 2147483647 end
local calls = {
  {"size", function(o) setObjectInfo(o, QVX7_SIZE, 25 + random() * 300, 25 + random() * 300, 25 + random() * 300) end},
  {"shape", function(o) setObjectInfo(o, QVX7_BODY_SHAPE, math.floor(random() * 3)) end},
  {"turn", function(o) setObjectInfo(o, QVX7_ROTATION, random() * 360, random() * 360, random() * 360) end},
  {"collision scale", function(o) local k = 0.5 + random() * 3; setObjectInfo(o, QVX7_COLLISION_SCALE, k, k, k) end},
}
for _, s in ipairs({1, 4603, 27182, 99991}) do
  seed = s
  local o = doll()
  for call = 1, 300 do
    local name, run = unpack(calls[1 + math.floor(random() * #calls)])
    run(o)
    local what = "seed " .. s .. ", call " .. call .. " (" .. name .. ")"
    local p, b = values(o, QVX7_POSITION), values(o, QVX7_BOUNDS)
    for k = 1, 3 do
      check.that(math.abs(p[k]) < 50, what .. ": place within reach, axis " .. k .. " at " .. tostring(p[k]))
      -- The doll is at most a few units across: its place is within its bounds grown by as much.
      local grow = b[2 * k] - b[2 * k - 1]
      check.that(p[k] >= b[2 * k - 1] - grow - 1e-3 and p[k] <= b[2 * k] + grow + 1e-3,
        what .. ": place at its bounds, axis " .. k .. ": " .. tostring(p[k]) .. " in " .. tostring(b[2 * k - 1]) .. ".." .. tostring(b[2 * k]))
    end
  end
  delete(qvx7_object, o)
end
check.finish()

-- An object made above a level floor falls once it has gravity, rests on the floor, and its contacts
-- reach coll_obj_mesh and coll_obj_obj after the physics step, with the game's tables from gOLT. The
-- game clock stands still (speed 0), so the game's own passes step the world by nothing, and each
-- pass steps it by newtonPass a sixtieth of a second: what happens does not depend on how long the
-- program's frames are (a loaded machine runs long ones).
loadScript("Data/testlib/check.lua")

-- The floor: two triangles 20 units wide at y 0, made into the level body.
check.floor(10)
setSceneInfo(QVX7_SPEED, 0)
local kPass, clock = 1 / 60, time()

gObjects, gOLT = {{name = "faller"}, {name = "lander"}}, {}
local faller = make(qvx7_object, "crate")
local lander = make(qvx7_object, "crate")
setObjectInfo(faller, QVX7_POSITION, 0, 3, 0)
setObjectInfo(lander, QVX7_POSITION, 5, 5, 5)

-- The first contact comes as the body sinks into the floor in a sub-step, as deep as the fall goes in
-- one; the last one, of the body at rest, lies on the floor.
local meshHits, objectHits, firstMesh, lastMesh = 0, 0, nil, nil
function coll_obj_mesh(o, id, x, y, z)
  meshHits = meshHits + 1
  firstMesh = firstMesh or {o = o, id = id, y = y}
  lastMesh = {y = y}
end
function coll_obj_obj(a, ida, b, idb, x, y, z)
  objectHits = objectHits + 1
end

-- The height of the crate's lowest corner, whatever way it turned: the unit crate spans 0 to 1 on
-- each axis of its model, so each column of its matrix that points down lowers that corner.
local function lowest(o)
  local m = check.pack(getObjectInfo(o, QVX7_MATRIX))
  return m[14] + math.min(0, m[2]) + math.min(0, m[6]) + math.min(0, m[10])
end
local function speed(o)
  local x, y, z = getObjectInfo(o, QVX7_VELOCITY)
  return math.sqrt(x * x + y * y + z * z)
end
-- Resting: still for a third of a second of physics time in a row (a bounce's top is still for a
-- moment only).
local stillPasses = 0
local function rests(o)
  if speed(o) >= 0.05 then stillPasses = 0; return false end
  stillPasses = stillPasses + 1
  return stillPasses >= 20
end

-- The game's own loop: the faller falls alone once it has gravity and comes to rest on the floor;
-- then the lander is let go just above it and lands on it. Each wait ends when the bodies rest (or
-- after 20 s of physics time, which fails).
local pass, phase, start = 0, "held", nil
local function gaveUp() return pass - start > 20 / kPass end
local function step()
  pass = pass + 1
  newtonPass(kPass)
  local y = select(2, getObjectInfo(faller, QVX7_POSITION))
  if phase == "held" then
    check.eq(qvx7_GetMode__i(), 4, "the running game")
    check.eq(time(), clock, "the game clock stands still")
    if pass == 5 then
      check.eq(y, 3, "still held: gravity factor 0")
      setObjectInfo(faller, QVX7_GRAVITY, 1)
      phase, start = "falling", pass
    end
  elseif phase == "falling" then
    if rests(faller) or gaveUp() then
      check.that(math.abs(lowest(faller)) < 0.1, "resting on the floor, got its lowest corner at " .. lowest(faller))
      check.that(meshHits > 0, "coll_obj_mesh was called")
      check.that(firstMesh and firstMesh.o and firstMesh.o.name ~= nil, "the object's table from gOLT")
      check.eq(firstMesh and firstMesh.id, 0, "a plain shape's collision id")
      check.that(lastMesh and math.abs(lastMesh.y) < 0.1, "the contact lies on the floor, got " .. tostring(lastMesh and lastMesh.y))
      -- The lander, turned as the faller is, half a unit above it: it lands square on its top.
      local x, fy, z = getObjectInfo(faller, QVX7_POSITION)
      setObjectInfo(lander, QVX7_ROTATION, getObjectInfo(faller, QVX7_ROTATION))
      setObjectInfo(lander, QVX7_POSITION, x, fy + 1.5, z)
      setObjectInfo(lander, QVX7_GRAVITY, 1)
      phase, start, stillPasses = "landing", pass, 0
    end
  elseif phase == "landing" then
    if (objectHits > 0 and rests(lander)) or gaveUp() then
      check.that(objectHits > 0, "coll_obj_obj was called")
      check.that(math.abs(lowest(faller)) < 0.1, "the faller still rests on the floor, got " .. lowest(faller))
      check.that(math.abs(lowest(lander) - 1) < 0.1, "the lander rests on the faller, got " .. lowest(lander))
      -- A make inside a callback ends that pass's delivery; deleting the other object is safe.
      meshHits = 0
      function coll_obj_mesh() meshHits = meshHits + 1; make(qvx7_group, "inside") end
      function coll_obj_obj() delete(qvx7_object, 2) end
      setObjectInfo(faller, QVX7_VELOCITY, 0, -1, 0)
      setObjectInfo(lander, QVX7_VELOCITY, 0, -1, 0)
      phase, pass = "make inside", 0
    end
  elseif phase == "make inside" then
    check.that(meshHits <= pass, "at most one delivery per pass after make, got " .. meshHits)
    if pass == 20 then
      delete(qvx7_scene, false)
      coll_obj_mesh, coll_obj_obj = nil, nil
      phase = "cleared"
    end
  else
    check.eq(getObjectInfo(1, QVX7_POSITION), nil, "no object after the clear")
    game_idle, edit_idle = function() end, function() end
    check.finish()
  end
end
game_idle, edit_idle = step, step

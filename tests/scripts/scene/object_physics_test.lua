-- An object made above a level floor falls once it has gravity, rests on the floor, and its contacts
-- reach coll_obj_mesh and coll_obj_obj after the physics step, with the game's tables from gOLT.
loadScript("Data/testlib/check.lua")

-- The floor: two triangles 20 units wide at y 0, made into the level body.
check.floor(10)

gObjects, gOLT = {{name = "faller"}, {name = "lander"}}, {}
local faller = make(qvx7_object, "crate")
local lander = make(qvx7_object, "crate")
setObjectInfo(faller, QVX7_POSITION, 0, 3, 0)
setObjectInfo(lander, QVX7_POSITION, 0.2, 5, 0.2)

local meshHits, objectHits, firstMesh = 0, 0, nil
function coll_obj_mesh(o, id, x, y, z)
  meshHits = meshHits + 1
  firstMesh = firstMesh or {o = o, id = id, y = y}
end
function coll_obj_obj(a, ida, b, idb, x, y, z)
  objectHits = objectHits + 1
end

-- The game's own loop: wait for the first step that moves anything, then until the game clock
-- has run long enough for the fall to end.
local pass, phase, start = 0, "held", nil
local function step()
  pass = pass + 1
  local y = select(2, getObjectInfo(faller, QVX7_POSITION))
  if phase == "held" then
    check.eq(qvx7_GetMode__i(), 4, "the running game")
    if pass == 5 then
      check.eq(y, 3, "still held: gravity factor 0")
      setObjectInfo(faller, QVX7_GRAVITY, 1)
      setObjectInfo(lander, QVX7_GRAVITY, 1)
      phase, start = "falling", time()
    end
  elseif phase == "falling" then
    if time() - start > 3 or pass > 3000 then
      check.that(math.abs(y) < 0.1, "resting on the floor, got y " .. tostring(y))
      check.that(meshHits > 0, "coll_obj_mesh was called")
      check.that(objectHits > 0, "coll_obj_obj was called")
      check.that(firstMesh and firstMesh.o and firstMesh.o.name ~= nil, "the object's table from gOLT")
      check.eq(firstMesh and firstMesh.id, 0, "a plain shape's collision id")
      check.that(firstMesh and math.abs(firstMesh.y) < 0.1, "the contact lies on the floor")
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

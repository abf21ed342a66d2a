-- Seeded runs of random physics and scene calls: objects made and removed, sizes, matrices, places,
-- masses, inertias, spins, velocities, forces, torques, impulses and bone turns and offsets, the
-- camera, the projection, a particle system's settings and a material's, joints at any pivot,
-- directions turned into angles, a group of objects, sound emitters and a light (with any w) moved and turned,
-- the editor's info texts of objects, the camera and lights, and its view commands, a light's
-- attenuations, a car's wheel torque and brake before and after it is a vehicle, with huge, tiny,
-- subnormal, -0 and non-finite numbers, ragdolls, steps and scene clears. After every step, bone call
-- and group call each value a script reads back (objects' places, velocities, spins, matrices, bounds
-- and masses, bones' places, turns and matrices, the camera, the view, particles, the material, the
-- group, its emitters, the lights, the background, the fog, the view settings and the clock) is
-- finite, objects' places are within the world, the camera, the emitters, the lights' places, the fog
-- distances, the placement plane and the mouse ray within the world's reach, as is the place each light is
-- lit from (x, y, z over w), objects' turns within -180..180 and never subnormal, gravity factors 0 or
-- normal, the material's wire width one GL draws and its shininess within 0..128, bones within it of their
-- object (animations whose keys add up past it run too) and, with objects' bounds, within the world's
-- reach on every axis, masses and inertias 0 or normal, collision
-- scales positive normal floats, light attenuations 0 or normal and positive, the point size and line
-- width sizes GL draws as given, a light's attenuations not all 0, the wheel's torque one the car
-- could drive with and its brake from 0 to 1, and no call takes a second.
-- Then seeded runs of the mesh commands on a floor with a crate, given the same numbers: after each
-- the selection's bounds and centre read back finite and within the world, a point turned about
-- another comes back finite, and the mesh saves at the end of a run.
loadScript("Data/testlib/check.lua")

check.writeFile("Data/sweep.emt", "amount=20\nlife=1\nsize=0.5\narea=1\n")
-- Animations for any object whose keys are each within reach but add up along the doll's chain past it.
check.writeFile("Data/sweep.anim", "#Animations:\n2\n" ..
  "SweepFar\n2\n0,0.5\nset=1,900000,0,900000,0,0,0\n0,0.5\nset=2,900000,0,900000,0,-45,0\n" ..
  "SweepTurn\n2\n0,0.5\nset=1,0,0,0,30,-45,0\n0,0.5\nset=2,900000,0,900000,0,0,0\n")
qvx7_ReadAnimationsFromFileIntoCache_si(os.getenv("QVX7_APP_FOLDER") .. "Data/sweep.anim", 0)

local kCalls = 3000

-- Park-Miller: exact in doubles, the same sequence everywhere.
local seed
local function random() seed = (16807 * seed) % 2147483647; return seed / 2147483647 end
local function pick(list) return list[1 + math.floor(random() * #list)] end

local numbers = {0, -0, 1, -1, 0.5, -2.5, 7, 100, 1e3, 1e5, 7e5, 1e6, -1000001, 1e7, 1e10, 1e17, 1e30, 3.4e38, -3.4e38, 1e39,
                 1e-38, 1e-40, 1e-45, 0/0, 1/0, -1/0}
local function number()
  if random() < 0.4 then return (random() - 0.5) * 20 end
  return pick(numbers)
end
local function numbersOf(n)
  local v = {}
  for i = 1, n do v[i] = number() end
  return v
end

-- n numbers as an info text line: "a,b,c\n" (NaN and infinities as "nan" and "inf").
local function textLine(n) return table.concat(numbersOf(n), ",") .. "\n" end

-- A rotation turned about y, placed at random; or sixteen random numbers.
local function matrix()
  if random() < 0.5 then return numbersOf(16) end
  local a = random() * 6.283
  return {math.cos(a), 0, -math.sin(a), 0, 0, 1, 0, 0, math.sin(a), 0, math.cos(a), 0, number(), number(), number(), 1}
end

local objects = {}
local function anyObject()
  if #objects == 0 then return nil end
  return objects[1 + math.floor(random() * #objects)]
end

local lightWs = {1, 1e-3, 0.01, 1e-30, 1e-20, 2, -0.5, 0}

local readBack = false
local particles, material, group, emitters, car, wheel
local kLight = 2
local function makeExtras()
  car = make(qvx7_object, "car")
  setObjectInfo(car, QVX7_POSITION, 20, 3, 20)
  wheel = get(qvx7_bone, car, "RightRearWheel")
  particles = make(qvx7_particle_emitter, "sweep", "Data/sweep.emt")
  material = get(qvx7_material, make(qvx7_object, "crate"), 1)
  group = make(qvx7_group, "swept")
  emitters = {make(qvx7_sound_emitter, "near"), make(qvx7_sound_emitter, "far")}
  for _, e in ipairs(emitters) do setGroupInfo(group, QVX7_GROUP_ADD, qvx7_sound_emitter, e) end
  setGroupInfo(group, QVX7_GROUP_ADD, qvx7_light, kLight)
end
local particleKeys = {QVX7_SIZE, QVX7_EMISSION_RATE, QVX7_SPEED, QVX7_AREA, QVX7_SIZE_VARIANCE, QVX7_WEIGHT,
                      QVX7_TORQUE, QVX7_VELOCITY, QVX7_FORCE, QVX7_POSITION, QVX7_ROTATION}
local switchedKeys = {QVX7_MOVE, QVX7_EXPLODE, QVX7_SCALE, QVX7_ROTATE, QVX7_ANIMATION, QVX7_PLANE}
local materialKeys = {QVX7_AMBIENT, QVX7_DIFFUSE, QVX7_SPECULAR, QVX7_EMISSION, QVX7_COLOR, QVX7_SHININESS,
                      QVX7_WIRE, QVX7_TEXTURE_MATRIX}

local function step()
  newtonPass(pick({0.01, 0.02, 0.05, 0.1, 0.5}))
  readBack = true
end

-- The doll's root and three bones; a crate or plank has its root only.
local function anyBone(o) return get(qvx7_bone, o, pick({0, 1, 2, 3})) end

local calls = {
  function()
    if #objects < 12 then
      objects[#objects + 1] = make(qvx7_object, pick({"crate", "plank", "doll"}))
    end
  end,
  function()
    local o = anyObject()
    if o then
      delete(qvx7_object, o)
      -- object numbers above the removed one move down
      local left = {}
      for _, n in ipairs(objects) do if n ~= o then left[#left + 1] = n > o and n - 1 or n end end
      objects = left
    end
  end,
  function() local o = anyObject(); if o then setObjectInfo(o, QVX7_POSITION, unpack(numbersOf(3))) end end,
  function() local o = anyObject(); if o then setObjectInfo(o, QVX7_ROTATION, unpack(numbersOf(3))) end end,
  function() local o = anyObject(); if o then setObjectInfo(o, QVX7_SIZE, unpack(numbersOf(3))) end end,
  function() local o = anyObject(); if o then setObjectInfo(o, QVX7_MATRIX, unpack(matrix())) end end,
  function() local o = anyObject(); if o then setObjectInfo(o, QVX7_WEIGHT, unpack(numbersOf(4))) end end,
  function() local o = anyObject(); if o then setObjectInfo(o, QVX7_OMEGA, unpack(numbersOf(3))) end end,
  function() local o = anyObject(); if o then setObjectInfo(o, QVX7_VELOCITY, unpack(numbersOf(3))) end end,
  function() local o = anyObject(); if o then setObjectInfo(o, QVX7_FORCE, unpack(numbersOf(3))) end end,
  function() local o = anyObject(); if o then setObjectInfo(o, QVX7_TORQUE, unpack(numbersOf(3))) end end,
  function() local o = anyObject(); if o then setObjectInfo(o, QVX7_IMPULSE, unpack(numbersOf(6))) end end,
  function() local o = anyObject(); if o then setObjectInfo(o, QVX7_GRAVITY, number()) end end,
  function() local o = anyObject(); if o then setObjectInfo(o, QVX7_COLLISION_SCALE, unpack(numbersOf(3))) end end,
  function() local o = anyObject(); if o then setObjectInfo(o, QVX7_BODY_SHAPE, pick({0, 1, 2})) end end,
  function() local o = anyObject(); if o then setObjectInfo(o, QVX7_RAGDOLL, random() < 0.5) end end,
  function()
    local b = anyObject() and anyBone(anyObject())
    if b then
      setBoneInfo(b, pick({QVX7_ROTATION, QVX7_POSITION}), unpack(numbersOf(3)))
      readBack = true
    end
  end,
  function()
    local o = anyObject()
    if o then
      setObjectInfo(o, QVX7_ANIMATION, pick({"SweepFar", "SweepTurn", "STOP"}), 0, random() < 0.5)
      readBack = true
    end
  end,
  function()
    local a = anyObject()
    if a then make(qvx7_joint, a, anyObject() or 0, pick({0, QVX7_HINGE, QVX7_SLIDER}), unpack(numbersOf(6))) end
  end,
  function()
    local angles = check.pack(dirToAngles(unpack(numbersOf(3))))
    for i = 1, 3 do check.that(angles[i] == angles[i] and math.abs(angles[i]) <= 180, "dirToAngles gives angles") end
  end,
  function() setCameraInfo(QVX7_POSITION, unpack(numbersOf(3))) end,
  function() setCameraInfo(QVX7_MATRIX, unpack(matrix())) end,
  function() qvx7_MoveCameraInDirection_3f(unpack(numbersOf(3))) end,
  function() setSceneInfo(QVX7_FOV, random() < 0.8, number()) end,
  function() setSceneInfo(QVX7_ISOMETRIC, random() < 0.2, unpack(numbersOf(4))) end,
  function() setParticle_emitterInfo(particles, pick(particleKeys), unpack(numbersOf(3))) end,
  function() setParticle_emitterInfo(particles, pick(switchedKeys), true, unpack(numbersOf(3))) end,
  function() setParticle_emitterInfo(particles, QVX7_PLAY) end,
  function() setMaterialInfo(material, pick(materialKeys), unpack(numbersOf(7))) end,
  function() local o = anyObject(); if o then setGroupInfo(group, QVX7_GROUP_ADD, qvx7_object, o) end end,
  function() setSound_emitterInfo(pick(emitters), QVX7_POSITION, unpack(numbersOf(3))) end,
  -- A small w carries the place GL lights from far: the group's moves and turns must keep it in reach.
  function() setLightInfo(kLight, QVX7_POSITION, number(), number(), number(), pick(lightWs)) end,
  function()
    setLightInfo(kLight, pick({QVX7_CONSTANT_ATTENUATION, QVX7_LINEAR_ATTENUATION, QVX7_QUADRATIC_ATTENUATION}), number())
  end,
  function() setBoneInfo(wheel, QVX7_TORQUE, number()); readBack = true end,
  function() setBoneInfo(wheel, QVX7_BRAKE, number()); readBack = true end,
  function() setObjectInfo(car, QVX7_VEHICLE, random() < 0.5) end,
  function()
    setGroupInfo(group, pick({QVX7_POSITION, QVX7_ROTATION}), unpack(numbersOf(3)))
    readBack = true
  end,
  function()
    local o = anyObject()
    if o then
      local name = getObjectInfo(o, QVX7_NAME)
      qvx7_SetObjectInfo_2s(name, name .. "\n" .. textLine(3) .. textLine(3) .. textLine(3))
    end
  end,
  function() qvx7_SetCameraInfo_s(textLine(3) .. textLine(3)) end,
  function()
    qvx7_SetLightInfo_is(pick({1, 2, 3}), "true\n" .. textLine(4) .. textLine(4) .. textLine(4) .. textLine(4) .. textLine(5) .. textLine(3))
  end,
  function() qvx7_SetBackgroundColor_3f(unpack(numbersOf(3))) end,
  function() qvx7_SetFogInfo_b5f(true, unpack(numbersOf(5))) end,
  function() pick({qvx7_SetPointSize_f, qvx7_SetLineWidth_f})(number()) end,
  function() qvx7_Set2DViewScales_3f(unpack(numbersOf(3))) end,
  function() qvx7_SetPlaneInfo_if(pick({0, 1, 2}), number()) end,
  step,
  step,
  step,
  function()
    if random() < 0.1 then
      delete(qvx7_scene, false)
      objects = {}
      check.floor(60)
      makeExtras()
    end
  end,
}

local lightKeys = {QVX7_POSITION, QVX7_AMBIENT, QVX7_DIFFUSE, QVX7_SPECULAR, QVX7_SPOTLIGHT, QVX7_CONSTANT_ATTENUATION,
                   QVX7_LINEAR_ATTENUATION, QVX7_QUADRATIC_ATTENUATION}
local viewGetters = {qvx7_GetPointSize__f, qvx7_GetLineWidth__f, qvx7_Get2DViewScales__3f, qvx7_GetPlaneInfo__if}

-- Whether each of values[first..last] (all of them by default) is one `good` takes; the first that is
-- not fails the check.
local function allAre(good, values, what, first, last)
  for i = first or 1, last or values.n do
    if not good(values[i]) then
      check.fail(what .. " [" .. i .. "] is " .. tostring(values[i]))
      return false
    end
  end
  return true
end

local function finite(values, what)
  return allAre(function(v) return type(v) ~= "number" or (v == v and math.abs(v) < math.huge) end, values, what)
end

-- Far beyond any place the physics keeps an object at.
local kWorld = 1e7
local function inWorld(values, what)
  return allAre(function(v) return math.abs(v) < kWorld end, values, what)
end

-- The world's reach: the camera, lights, sound emitters, the placement plane and fog distances keep to
-- it on every axis.
local function withinReach(values, what, first, last)
  return allAre(function(v) return math.abs(v) <= 1e6 end, values, what, first, last)
end

-- A mass or inertia the body holds: 0 (none) or a positive normal float.
local function heldMasses(values, what)
  return allAre(function(v) return v == 0 or (v >= 2^-126 and v <= 3.4028235e38) end, values, what)
end

-- A positive normal float.
local function normal(v) return v >= 2^-126 and v <= 3.4028235e38 end

local function everythingFinite(where)
  local ok = true
  for _, o in ipairs(objects) do
    ok = allAre(normal, check.pack(getObjectInfo(o, QVX7_COLLISION_SCALE)), where .. ": object " .. o .. ", collision scale") and ok
    for _, key in ipairs({QVX7_POSITION, QVX7_ROTATION, QVX7_VELOCITY, QVX7_OMEGA, QVX7_MATRIX, QVX7_BOUNDS, QVX7_SIZE,
                          QVX7_WEIGHT}) do
      ok = finite(check.pack(getObjectInfo(o, key)), where .. ": object " .. o .. ", key " .. key) and ok
    end
    ok = inWorld(check.pack(getObjectInfo(o, QVX7_POSITION)), where .. ": object " .. o .. ", position") and ok
    ok = heldMasses(check.pack(getObjectInfo(o, QVX7_WEIGHT)), where .. ": object " .. o .. ", weight") and ok
    ok = allAre(function(a) return math.abs(a) <= 180 and (a == 0 or normal(math.abs(a))) end,
                check.pack(getObjectInfo(o, QVX7_ROTATION)), where .. ": object " .. o .. ", turn") and ok
    ok = allAre(function(f) return f == 0 or normal(math.abs(f)) end, check.pack(getObjectInfo(o, QVX7_GRAVITY)),
                where .. ": object " .. o .. ", gravity factor") and ok
    local at = check.pack(getObjectInfo(o, QVX7_POSITION))
    for b = 0, 3 do
      local bone = get(qvx7_bone, o, b)
      for _, key in ipairs({QVX7_POSITION, QVX7_ROTATION, QVX7_MATRIX}) do
        ok = finite(check.pack(getBoneInfo(bone, key)), where .. ": object " .. o .. ", bone " .. b .. ", key " .. key) and ok
      end
      -- A bone keeps within the world's reach of its object as a distance, which the object turned
      -- since leaves as it is.
      local place, away = check.pack(getBoneInfo(bone, QVX7_POSITION)), 0
      for a = 1, 3 do away = away + (place[a] - at[a]) ^ 2 end
      ok = allAre(function(d) return d <= 1e6 + 1 end, {math.sqrt(away), n = 1},
                  where .. ": object " .. o .. ", bone " .. b .. " from the object") and ok
      ok = withinReach(place, where .. ": object " .. o .. ", bone " .. b .. " place") and ok
    end
    ok = withinReach(check.pack(getObjectInfo(o, QVX7_BOUNDS)), where .. ": object " .. o .. ", bounds") and ok
  end
  ok = withinReach(check.pack(getCameraInfo(QVX7_POSITION)), where .. ": camera position") and ok
  ok = finite(check.pack(getCameraInfo(QVX7_MATRIX)), where .. ": camera matrix") and ok
  ok = finite(check.pack(time()), where .. ": clock") and ok
  for _, key in ipairs({QVX7_MATRIX, QVX7_MOUSE_RAY}) do
    ok = finite(check.pack(getSceneInfo(key)), where .. ": scene key " .. key) and ok
  end
  ok = withinReach(check.pack(getSceneInfo(QVX7_MOUSE_RAY)), where .. ": mouse ray") and ok
  ok = finite(check.pack(getSceneInfo(QVX7_PROJECT, unpack(numbersOf(3)))), where .. ": a point projected") and ok
  for _, key in ipairs(particleKeys) do
    ok = finite(check.pack(getParticle_emitterInfo(particles, key)), where .. ": particle key " .. key) and ok
  end
  for _, key in ipairs(switchedKeys) do
    ok = finite(check.pack(getParticle_emitterInfo(particles, key)), where .. ": particle key " .. key) and ok
  end
  for i = 1, getParticle_emitterInfo(particles, QVX7_COUNT) do
    ok = finite(check.pack(getParticleInfo(particles, i, QVX7_POSITION)), where .. ": particle " .. i) and ok
  end
  for _, key in ipairs(materialKeys) do
    ok = finite(check.pack(getMaterialInfo(material, key)), where .. ": material key " .. key) and ok
  end
  ok = allAre(function(v) return v == 0 or (v >= 1 and v <= 64) end, check.pack(getMaterialInfo(material, QVX7_WIRE)),
              where .. ": material wire width") and ok
  ok = allAre(function(v) return v >= 0 and v <= 128 end, check.pack(getMaterialInfo(material, QVX7_SHININESS)),
              where .. ": material shininess") and ok
  for _, key in ipairs({QVX7_POSITION, QVX7_ROTATION}) do
    ok = finite(check.pack(getGroupInfo(group, key)), where .. ": group key " .. key) and ok
  end
  for i, e in ipairs(emitters) do
    ok = withinReach(check.pack(getSound_emitterInfo(e, QVX7_POSITION)), where .. ": sound emitter " .. i) and ok
  end
  for light = 1, 3 do
    for _, key in ipairs(lightKeys) do
      ok = finite(check.pack(getLightInfo(light, key)), where .. ": light " .. light .. ", key " .. key) and ok
    end
    local place = check.pack(getLightInfo(light, QVX7_POSITION))
    ok = withinReach(place, where .. ": light " .. light .. " place", 1, 3) and ok
    if place[4] ~= 0 then
      local lit = {place[1] / place[4], place[2] / place[4], place[3] / place[4], n = 3}
      ok = withinReach(lit, where .. ": light " .. light .. " lit from (w " .. place[4] .. ")") and ok
    end
    for _, key in ipairs({QVX7_CONSTANT_ATTENUATION, QVX7_LINEAR_ATTENUATION, QVX7_QUADRATIC_ATTENUATION}) do
      ok = allAre(function(v) return v == 0 or normal(v) end, check.pack(getLightInfo(light, key)),
                  where .. ": light " .. light .. ", attenuation key " .. key) and ok
    end
    local factors = check.pack(getLightInfo(light, QVX7_CONSTANT_ATTENUATION), getLightInfo(light, QVX7_LINEAR_ATTENUATION),
                               getLightInfo(light, QVX7_QUADRATIC_ATTENUATION))
    ok = allAre(function(v) return v > 0 end, {factors[1] + factors[2] + factors[3], n = 1},
                where .. ": light " .. light .. ", the sum of its attenuations") and ok
  end
  -- The car keeps its mass of 1: a torque of 1e17 over its wheels would drive it past any speed the
  -- physics holds, vehicle or not yet.
  ok = allAre(function(v) return math.abs(v) < 1e17 end, check.pack(getBoneInfo(wheel, QVX7_TORQUE)), where .. ": wheel torque") and ok
  ok = allAre(function(v) return v >= 0 and v <= 1 end, check.pack(getBoneInfo(wheel, QVX7_BRAKE)), where .. ": wheel brake") and ok
  local drawn = function(v) v = tonumber(v); return v ~= nil and v >= 1 and v <= 64 end
  ok = allAre(drawn, check.pack(qvx7_GetPointSize__f()), where .. ": point size") and ok
  ok = allAre(function(v) return tonumber(v) == 0 or drawn(v) end, check.pack(qvx7_GetLineWidth__f()), where .. ": line width") and ok
  for _, key in ipairs({QVX7_BACKGROUND_COLOR, QVX7_FOG}) do
    ok = finite(check.pack(getSceneInfo(key)), where .. ": scene key " .. key) and ok
  end
  ok = withinReach(check.pack(getSceneInfo(QVX7_FOG)), where .. ": fog distances", 5, 6) and ok
  ok = withinReach(check.pack(qvx7_GetPlaneInfo__if()), where .. ": placement plane offset", 2, 2) and ok
  for i, get in ipairs(viewGetters) do
    ok = finite(check.pack(get()), where .. ": view getter " .. i) and ok
  end
  return ok
end

for _, s in ipairs({20261215, 424242}) do
  seed = s
  delete(qvx7_scene, false)
  objects = {}
  check.floor(60)
  makeExtras()
  for i = 1, kCalls do
    local call = 1 + math.floor(random() * #calls)
    local started = os.clock()
    calls[call]()
    local took = os.clock() - started
    check.that(took < 1, "seed " .. s .. ", call " .. i .. " (kind " .. call .. ") took " .. took .. " s")
    if readBack and not everythingFinite("seed " .. s .. ", call " .. i .. " (kind " .. call .. ")") then break end
    readBack = false
  end
  check.that(everythingFinite("seed " .. s .. ", at the end"), "seed " .. s .. ": finite at the end")
end

local function freshMesh()
  qvx7_DeleteMesh_b(true)
  check.floor(60)
  qvx7_LoadMesh_sf_b("Data/WTF/crate.wtf", 100)
  qvx7_SelectWholeMesh()
end
local function flag() return random() < 0.5 end
local function int() return math.floor((random() - 0.5) * 6) end
local meshCalls = {
  function() qvx7_ScaleUVMapping_2f(number(), number()) end,
  function() qvx7_OffsetUVMapping_2f(number(), number()) end,
  function() qvx7_SetMeshAlignmentSize_f(number()); qvx7_AlignMesh() end,
  function() qvx7_GenerateAndApplyMeshUVMapping_5fb3f(number(), number(), number(), number(), number(), flag(), unpack(numbersOf(3))) end,
  function() qvx7_GenerateAndApplyMeshCylindricUVMapping() end,
  function() qvx7_ExtrudeSelectedMesh_fb(number(), flag()) end,
  function() qvx7_ScaleSelectedMesh_3f(unpack(numbersOf(3))) end,
  function() qvx7_ScaleSelectedMeshTo_3f(unpack(numbersOf(3))) end,
  function() qvx7_RotateSelectedMesh_6f(unpack(numbersOf(6))) end,
  function() qvx7_SetMeshPosition_3f(unpack(numbersOf(3))) end,
  function() qvx7_SetMeshPositionNoUndo_3f(unpack(numbersOf(3))) end,
  function() qvx7_CombineSelectedMeshOverlaps_f(number()) end,
  function() qvx7_MirrorSelectedMesh_3i(int(), int(), int()) end,
  function() qvx7_MagicCatch_fb(number(), flag()) end,
  function() qvx7_SubdivideMesh() end,
  function() qvx7_DuplicateMesh() end,
  function() pick({qvx7_SelectWholeMesh, qvx7_InvertMeshSelection, qvx7_PushMeshToUndoCache, qvx7_MeshUndo})() end,
  function()
    local p = check.pack(qvx7_RotatePointAroundPoint_9f_3f(unpack(numbersOf(9))))
    finite(p, "a point turned about another")
  end,
  function() freshMesh() end,
}

local function meshReadsBack(where)
  local ok = true
  for _, values in ipairs({check.pack(qvx7_GetMeshBounds__6f()), check.pack(qvx7_GetMeshCentroid__3f())}) do
    ok = finite(values, where .. ": mesh bounds and centre") and inWorld(values, where .. ": mesh bounds and centre") and ok
  end
  return ok
end

local root = os.getenv("QVX7_APP_FOLDER")
os.execute("mkdir -p '" .. root .. "Data/Levels/sweep'")
for _, s in ipairs({20261216, 777}) do
  seed = s
  freshMesh()
  for i = 1, 600 do
    local call = 1 + math.floor(random() * #meshCalls)
    -- Subdivisions, copies and extrusions would grow the mesh without end.
    if qvx7_GetNumberOfPolys__i() > 2000 then freshMesh() end
    local started = os.clock()
    meshCalls[call]()
    local took = os.clock() - started
    check.that(took < 1, "mesh seed " .. s .. ", call " .. i .. " (kind " .. call .. ") took " .. took .. " s")
    if not meshReadsBack("mesh seed " .. s .. ", call " .. i .. " (kind " .. call .. ")") then break end
  end
  qvx7_SelectWholeMesh()
  check.that(meshReadsBack("mesh seed " .. s .. ", at the end"), "mesh seed " .. s .. ": finite at the end")
  local path = "Data/Levels/sweep/" .. s .. ".wtf"
  qvx7_SaveMeshAsWTF_sf(root .. path, 100)
  check.that(check.readFile(path) ~= nil, "mesh seed " .. s .. ": the mesh saves")
end

check.finish()

-- What a level save writes, its load reads back: texture paths, bone names, and numbers too small or
-- too large for six decimals. What a line of the level's files could not hold is refused where it
-- enters, with the unit or bone list as it was, and the level still saves and loads whole.
loadScript("Data/testlib/check.lua")

local root = os.getenv("QVX7_APP_FOLDER")
local read, write = check.readFile, check.writeFile
os.execute("mkdir -p '" .. root .. "Data/tx'")

-- Saves the scene as a level of its own, loads it and saves it again: both saves answer true and
-- write the same script.
local levels = 0
local function saveLoadSave(what)
  levels = levels + 1
  local level = "Data/Levels/back" .. levels
  local script = level .. "/load script.lua"
  os.execute("mkdir -p '" .. root .. level .. "'")
  check.eq(saveLevel(level), true, what .. ": saved")
  local first = read(script)
  loadLevel(level)
  check.eq(saveLevel(level), true, what .. ": saved again after the load")
  check.eq(read(script), first, what .. ": the same script")
end

-- The texture of unit 1 of the last level material: the floor's, after a load too.
local function floorTexture()
  local i = 1
  while get(qvx7_material, 0, i + 1) do i = i + 1 end
  return getMaterialInfo(get(qvx7_material, 0, i), QVX7_TEXTURE, 1)
end

-- Texture files: a path whose line would come back other than it is (the reader trims what ends a
-- line) is refused by the setter; the unit keeps the texture it had.
local png = read("Data/Textures/drop.png")
write("Data/tx/plain.png", png)
local textures = {
  {"blanks inside and at the start", " two  words.png", true},
  {"a tab, a comma and an equals sign inside", "a\tb,c=d.png", true},
  {"a blank at the end", "trail.png ", false},
  {"a tab at the end", "trail.png\t", false},
  {"a line feed inside", "new\nline.png", false},
  {"a carriage return at the end", "cr.png\r", false},
}
for _, row in ipairs(textures) do
  local what, path, taken = row[1], "Data/tx/" .. row[2], row[3]
  write(path, png)
  delete(qvx7_scene, true)
  check.floor(5)
  local m = get(qvx7_material, 0, 1)
  setMaterialInfo(m, QVX7_TEXTURE, 1, "Data/tx/plain.png")
  setMaterialInfo(m, QVX7_TEXTURE, 1, path)
  local expected = taken and path or "Data/tx/plain.png"
  check.eq(getMaterialInfo(m, QVX7_TEXTURE, 1), expected, what .. ": the unit's texture")
  saveLoadSave(what)
  check.eq(floorTexture(), expected, what .. ": the texture loaded back")
end

-- Bone names: one a level bone would cut (so that it stood for another bone once stored) or that
-- holds a line break is refused; the bone list stays as it was.
local b32 = string.rep("b", 32)
local bones = {
  {"32 characters, another than the first", string.rep("b", 31) .. "c", true},
  {"33 characters alike in 32 with the first", b32 .. "X", false},
  {"256 characters alike in 255 with the first", string.rep("b", 255) .. "X", false},
  {"a line feed inside", "arm\nleg", false},
  {"a carriage return at the end", "arm\r", false},
}
for _, row in ipairs(bones) do
  local what, name, taken = row[1], row[2], row[3]
  delete(qvx7_scene, true)
  drawVertex(0, 0, 0)
  qvx7_MakeBoneFromVertex_2s(b32, "None")
  drawVertex(0, 1, 0)
  qvx7_MakeBoneFromVertex_2s(name, b32)
  local expected = "None 0\n" .. b32 .. " 1" .. (taken and ("\n" .. name .. " 2") or "")
  check.eq(qvx7_GetMeshBonesList__s(), expected, what .. ": the bones")
  saveLoadSave(what)
  check.eq(qvx7_GetMeshBonesList__s(), expected, what .. ": the bones loaded back")
end

-- Numbers: each saved field, set to tiny and huge normal values of random digits, reads back as the
-- same float and saves to the same script. Each row sets a field from a value and reads it back.
local object, light = 1, 2
local fields = {
  {"object size", function(x) setObjectInfo(object, QVX7_SIZE, x, 2 * x, 3 * x) end,
   function() return getObjectInfo(object, QVX7_SIZE) end, 1e-30, 1e4},
  {"ordinary object size", function(x) setObjectInfo(2, QVX7_SIZE, x, x + 1, x + 2) end,
   function() return getObjectInfo(2, QVX7_SIZE) end, 10, 1000},
  {"object position", function(x) setObjectInfo(object, QVX7_POSITION, x, -x, 2 * x) end,
   function() return getObjectInfo(object, QVX7_POSITION) end, 1e-30, 1},
  {"object rotation", function(x) setObjectInfo(object, QVX7_ROTATION, x, -x, 0) end,
   function() return getObjectInfo(object, QVX7_ROTATION) end, 1e-30, 1},
  {"fog", function(x) setSceneInfo(QVX7_FOG, true, x, 0.5, 0.5, x, 2 * x) end,
   function() return getSceneInfo(QVX7_FOG) end, 1e-30, 1},
  {"attenuation", function(x)
     setLightInfo(light, QVX7_CONSTANT_ATTENUATION, x)
     setLightInfo(light, QVX7_LINEAR_ATTENUATION, 2 * x)
     setLightInfo(light, QVX7_QUADRATIC_ATTENUATION, 3 * x)
   end, function()
     return getLightInfo(light, QVX7_CONSTANT_ATTENUATION), getLightInfo(light, QVX7_LINEAR_ATTENUATION),
            getLightInfo(light, QVX7_QUADRATIC_ATTENUATION)
   end, 1e-30, 1e30},
  {"light colour", function(x) setLightInfo(light, QVX7_DIFFUSE, x, 0.5, x, 1) end,
   function() return getLightInfo(light, QVX7_DIFFUSE) end, 1e-30, 1},
  {"camera position", function(x) setCameraInfo(QVX7_POSITION, x, 1 + x, -x) end,
   function() return getCameraInfo(QVX7_POSITION) end, 1e-30, 1},
}

-- A number of random digits between low and high, spread over the exponents between.
local function randomValue(low, high)
  local e = math.log10(low) + math.random() * (math.log10(high) - math.log10(low))
  return (1 + 8 * math.random()) * 10 ^ math.floor(e)
end

local function sameValues(a, b)
  if a.n ~= b.n then return false end
  for i = 1, a.n do
    if a[i] ~= b[i] and not (type(a[i]) == "number" and math.abs(a[i] - b[i]) <= 1e-6 * math.abs(a[i])) then
      return false
    end
  end
  return true
end

for seed = 1, 6 do
  math.randomseed(seed)
  delete(qvx7_scene, true)
  check.floor(5)
  make(qvx7_object, "crate")
  make(qvx7_object, "plank")
  setLightInfo(light, QVX7_ENABLED, true)
  local set = {}
  for _, field in ipairs(fields) do
    local x = randomValue(field[4], field[5])
    field[2](x)
    set[field[1]] = check.pack(field[3]())
  end
  local what = "seed " .. seed
  saveLoadSave(what)
  for _, field in ipairs(fields) do
    local back = check.pack(field[3]())
    check.that(sameValues(back, set[field[1]]), what .. ", " .. field[1] .. ": got " ..
               table.concat({tostring(back[1]), tostring(back[2]), tostring(back[3])}, ",") .. ", set " ..
               table.concat({tostring(set[field[1]][1]), tostring(set[field[1]][2]), tostring(set[field[1]][3])}, ","))
  end
end

-- Found by hand: a size of 4e-7 % was written as 0 and came back at 100 %.
delete(qvx7_scene, true)
make(qvx7_object, "crate")
setObjectInfo(object, QVX7_SIZE, 0.0000004, 0.0000004, 0.0000004)
local tiny = check.pack(getObjectInfo(object, QVX7_SIZE))
saveLoadSave("a size of 4e-7 %")
check.that(sameValues(check.pack(getObjectInfo(object, QVX7_SIZE)), tiny), "a size of 4e-7 % read back")

-- Object settings a script gives the second of two objects come back after three rounds of save and
-- load, each saving the same script, and so does its size, set before the setting or (a fourth field)
-- after it; the first object keeps what make gives it. A level whose objects have none of them writes
-- no line for them. Not kept, as runtime state: velocity, spin, own force, ragdoll and vehicle.
local settings = {
  {"weight", QVX7_WEIGHT, {55, 1.5, 2.25, 3}},
  {"weight 1 with an inertia of its own", QVX7_WEIGHT, {1, 7, 8, 9}},
  {"gravity factor", QVX7_GRAVITY, {0.25}},
  {"body shape: sphere", QVX7_BODY_SHAPE, {2}},
  {"body shape: cylinder", QVX7_BODY_SHAPE, {1}},
  {"no object contact", QVX7_NO_OBJECT_CONTACT, {true}},
  {"face camera x", QVX7_FACE_CAMERA_X, {true}},
  {"face camera y", QVX7_FACE_CAMERA_Y, {true}},
  {"face camera z", QVX7_FACE_CAMERA_Z, {true}},
  {"root motion", QVX7_ROOT_MOTION, {true}},
  {"collision scale", QVX7_COLLISION_SCALE, {0.5, 0.25, 2}},
  {"collision scale with a size only it lets the body take", QVX7_COLLISION_SCALE, {0.01, 0.01, 0.01}, {100, 1e7, 100}},
  {"collision scale, then a size", QVX7_COLLISION_SCALE, {3, 0.5, 0.5}, {300, 200, 100}},
  {"cast shadow", QVX7_CAST_SHADOW, {true}},
  {"cast shadow with a shadow model", QVX7_CAST_SHADOW, {true, "plank.wtf"}},
  {"a shadow model, not cast", QVX7_CAST_SHADOW, {false, "plank.wtf"}},
  {"receive shadow", QVX7_RECEIVE_SHADOW, {true}},
  {"low-detail model", QVX7_LOW_DETAIL_MODEL, {"plank.wtf"}},
  {"model", QVX7_MODEL, {"plank.wtf"}},
  {"hud", QVX7_HUD, {true}},
  {"no collision", QVX7_COLL, {false}},
}
local function allSettings(o)
  local all = {}
  for _, setting in ipairs(settings) do all[#all + 1] = check.pack(getObjectInfo(o, setting[2])) end
  return all
end
local function sameSettings(a, b)
  for i = 1, #a do
    if not sameValues(a[i], b[i]) then return false end
  end
  return true
end
delete(qvx7_scene, true)
make(qvx7_object, "crate")
local made = allSettings(1)
saveLoadSave("no object settings")
check.that(not read("Data/Levels/back" .. levels .. "/load script.lua"):find("QVX7_WEIGHT", 1, true),
           "no object settings: no line for them")
for i, setting in ipairs(settings) do
  local what, key, values = setting[1], setting[2], setting[3]
  delete(qvx7_scene, true)
  check.floor(5)
  make(qvx7_object, "crate")
  make(qvx7_object, "crate")
  setObjectInfo(2, QVX7_SIZE, 150, 80, 120)
  setObjectInfo(2, key, unpack(values))
  if setting[4] then setObjectInfo(2, QVX7_SIZE, unpack(setting[4])) end
  local set, size, first = check.pack(getObjectInfo(2, key)), check.pack(getObjectInfo(2, QVX7_SIZE)), allSettings(1)
  check.that(not sameValues(set, made[i]), what .. ": set to other than what make gives")
  check.that(not setting[4] or size[2] == setting[4][2], what .. ": the size taken")
  for round = 1, 3 do
    saveLoadSave(what .. ", round " .. round)
    local back = check.pack(getObjectInfo(2, key))
    check.that(sameValues(back, set), what .. ", round " .. round .. ": read back " .. tostring(back[1]))
    check.that(sameValues(check.pack(getObjectInfo(2, QVX7_SIZE)), size), what .. ", round " .. round .. ": the size")
    check.that(sameSettings(allSettings(1), first), what .. ", round " .. round .. ": the first object as made")
  end
end

check.finish()

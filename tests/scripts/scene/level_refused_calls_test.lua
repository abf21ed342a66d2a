-- A hand edit of a level script's generated part that the load does not take as written (a key this
-- build does not know, a light, object or name that is not there, a value the setter refuses) leaves
-- the load not read whole, as a script that stopped does: the console names the script and the line,
-- the save answers false and the script stays as edited. The same call in the level's own code is
-- taken as a game's call is. Every level the program ships, and every level a save writes, loads
-- with no call refused.
loadScript("Data/testlib/check.lua")

local root = os.getenv("QVX7_APP_FOLDER")
local read, write = check.readFile, check.writeFile
local M = "-- End of auto-script"

local realPrint = print
local printed = {}
print = function(text)
  printed[#printed + 1] = tostring(text)
  realPrint(text)
end

-- A level with a floor, a crate in group "lg", a text box and light 1, saved; gives its script path.
local levels = 0
local function newLevel()
  levels = levels + 1
  local L = "Data/Levels/refused" .. levels
  os.execute("mkdir -p '" .. root .. L .. "'")
  delete(qvx7_scene, true)
  check.floor(5)
  make(qvx7_object, "crate")
  make(qvx7_text_box, "Data/FontPngs/default32_1.png")
  setLightInfo(1, QVX7_ENABLED, true)
  setGroupInfo(make(qvx7_group, "lg"), QVX7_GROUP_ADD, qvx7_object, 1)
  check.eq(saveLevel(L), true, L .. ": saved")
  return L, L .. "/load script.lua"
end

-- The line of `text` at which byte `at` stands.
local function lineAt(text, at)
  local _, breaks = text:sub(1, at):gsub("\n", "")
  return breaks + 1
end

local function lineOf(pattern)
  for _, line in ipairs(printed) do
    if line:find(pattern, 1, true) then return line end
  end
end

-- {case, text of the generated part, the text that replaces it, the text of the refused call's line
-- when it is not the edited line}
local O = "gNumObjects=#gObjectWTFs\n"
local rows = {
  {"a scene key this build does not know", M, "setSceneInfo(QVX7_SHADOW_QUALITY, 3)\n" .. M},
  {"an object key this build does not know", O, O .. "setObjectInfo(gObjects[1].cObj, QVX7_GLOW, 0.5)\n"},
  {"a weight below 0", O, O .. "setObjectInfo(gObjects[1].cObj, QVX7_WEIGHT, -5, 1, 1, 1)\n"},
  {"a weight that is not finite", O, O .. "setObjectInfo(gObjects[1].cObj, QVX7_WEIGHT, 1/0, 1, 1, 1)\n"},
  {"an inertia below 0", O, O .. "setObjectInfo(gObjects[1].cObj, QVX7_WEIGHT, 5, -1, 1, 1)\n"},
  {"a gravity factor that is not a number", O, O .. "setObjectInfo(gObjects[1].cObj, QVX7_GRAVITY, 0/0)\n"},
  {"a gravity factor that is not finite", O, O .. "setObjectInfo(gObjects[1].cObj, QVX7_GRAVITY, 1e300000)\n"},
  {"body shape -1", O, O .. "setObjectInfo(gObjects[1].cObj, QVX7_BODY_SHAPE, -1)\n"},
  {"body shape 1.5", O, O .. "setObjectInfo(gObjects[1].cObj, QVX7_BODY_SHAPE, 1.5)\n"},
  {"body shape 3, which this build does not know", O, O .. "setObjectInfo(gObjects[1].cObj, QVX7_BODY_SHAPE, 3)\n"},
  {"a collision scale whose body is beyond the world's reach", O,
   O .. "setObjectInfo(gObjects[1].cObj, QVX7_COLLISION_SCALE, 1, 1e6, 1)\n"},
  {"a collision scale below 0", O, O .. "setObjectInfo(gObjects[1].cObj, QVX7_COLLISION_SCALE, 1, -2, 1)\n"},
  {"a low-detail model that does not load", O, O .. 'setObjectInfo(gObjects[1].cObj, QVX7_LOW_DETAIL_MODEL, "nosuch.wtf")\n'},
  {"a shadow model that does not load", O, O .. 'setObjectInfo(gObjects[1].cObj, QVX7_CAST_SHADOW, true, "nosuch.wtf")\n'},
  {"a light key this build does not know", M, "setLightInfo(1, QVX7_GLOW, 1)\n" .. M},
  {"a text box key this build does not know", M, "setText_boxInfo(gTextboxes[1], QVX7_GLOW, 1)\n" .. M},
  {"light 9 of 8", M, "setLightInfo(9, QVX7_ENABLED, true)\n" .. M},
  {"object 7 of 1", M, "setObjectInfo(7, QVX7_HUD, true)\n" .. M},
  {"a particle system that is not there", M,
   'setParticle_emitterInfo(get(qvx7_particle_emitter, "nosuch"), QVX7_POSITION, 0, 0, 0)\n' .. M},
  {"a sound emitter that is not there", M,
   'setSound_emitterInfo(get(qvx7_sound_emitter, "nosuch"), QVX7_POSITION, 0, 0, 0)\n' .. M},
  {"a sound emitter beyond the world", M,
   'setSound_emitterInfo(make(qvx7_sound_emitter, "far"), QVX7_POSITION, 5000000, 0, 0)\n' .. M},
  {"a position given as text", "gObjectPositions={{0.000000,", 'gObjectPositions={{"3m",', "QVX7_POSITION, gObject"},
  {"a position beyond the world", "gObjectPositions={{0.000000,", "gObjectPositions={{5000000,", "QVX7_POSITION, gObject"},
  {"a position that is not finite", "gObjectPositions={{0.000000,", "gObjectPositions={{1/0,", "QVX7_POSITION, gObject"},
  {"size 0", "gObjectSizes={{100.000000,", "gObjectSizes={{0,", "QVX7_SIZE, gObject"},
  {"size -50", "gObjectSizes={{100.000000,", "gObjectSizes={{-50,", "QVX7_SIZE, gObject"},
  {"field of view 0", "setSceneInfo(QVX7_FOV, true, 90.000000)", "setSceneInfo(QVX7_FOV, true, 0)"},
  {"field of view 400", "setSceneInfo(QVX7_FOV, true, 90.000000)", "setSceneInfo(QVX7_FOV, true, 400)"},
  {"attenuation -1", "QVX7_LINEAR_ATTENUATION, 0.000000", "QVX7_LINEAR_ATTENUATION, -1"},
  {"spot cutoff 200", "QVX7_SPOTLIGHT, 0.000000,0.000000,0.000000,180.000000", "QVX7_SPOTLIGHT, 0,0,-1,200"},
  {"a camera beyond the world", "setCameraInfo(QVX7_POSITION, 0.000000,", "setCameraInfo(QVX7_POSITION, 5000000,"},
  {"a text box off the pixels a box holds", "gTextboxPositions={{10,300}}", "gTextboxPositions={{1e10,300}}",
   "QVX7_POSITION, gTextbox"},
  {"an object renamed in gObjectNames only", 'gObjectNames={"crate1"}', 'gObjectNames={"box"}', "QVX7_GROUP_ADD"},
  {"a name another object bears", O, O .. 'setObjectInfo(make(qvx7_object, "crate"), QVX7_NAME, "crate1")\n'},
  {"a material made with a name of two lines", M, 'qvx7_CreateMaterial_s("metal\\ndull")\n' .. M},
  {"a material renamed past its field", M, 'qvx7_SetMeshMaterialName_is(1, "' .. string.rep("x", 100) .. '")\n' .. M},
  {"a material's name of two lines by setMaterialInfo", M,
   'setMaterialInfo(get(qvx7_material, 0, 1), QVX7_NAME, "Default\\nold")\n' .. M},
  {"a group member that no object is", "gNumGroups=1",
   'setGroupInfo(gGroups[1], QVX7_GROUP_ADD, qvx7_object, get(qvx7_object, "nosuch"))\ngNumGroups=1'},
}
-- Each row opens the level both ways a level opens: loadLevel, and loadScript of its script with no
-- level load running, which counts as loading it (into a scene cleared first, as the load's is).
local ways = {
  loadLevel = function(L, path) loadLevel(L) end,
  loadScript = function(L, path)
    delete(qvx7_scene, true)
    loadScript(path)
  end,
}
for _, row in ipairs(rows) do
  for _, way in ipairs({"loadLevel", "loadScript"}) do
    local what, old, new, callLine = row[1] .. " (" .. way .. ")", row[2], row[3], row[4]
    local L, path = newLevel()
    local text = read(path)
    local a, b = text:find(old, 1, true)
    check.that(a ~= nil, what .. ": the generated part holds " .. old)
    if a then
      local edited = text:sub(1, a - 1) .. new .. text:sub(b + 1)
      write(path, edited)
      -- The added call's line (after the text it follows, when it keeps that text first), or the line
      -- of the call the edited table feeds.
      local line = lineAt(edited, a + (new:sub(1, #old) == old and #old or 0))
      if callLine then line = lineAt(edited, edited:find(callLine, 1, true)) end
      printed = {}
      ways[way](L, path)
      local said = lineOf("-- A call at line " .. line .. " of the level script's generated part was refused")
      check.that(said and said:find(path, 1, true), what .. ": the console names line " .. line .. " of the script")
      check.eq(saveLevel(L), false, what .. ": the save answers false")
      check.eq(read(path), edited, what .. ": the script as edited")
    end
  end
end

-- The same calls in the level's own code are a game's calls: the level loads whole and saves.
local L, path = newLevel()
write(path, read(path) .. "\nsetLightInfo(9, QVX7_ENABLED, true)\nsetSceneInfo(QVX7_SHADOW_QUALITY, 3)\n" ..
      "setObjectInfo(7, QVX7_HUD, true)\nsetSceneInfo(QVX7_FOV, true, 0)\n")
printed = {}
loadLevel(L)
check.eq(lineOf("was refused"), nil, "refused calls in the own code: no line")
check.eq(saveLevel(L), true, "refused calls in the own code: the level saves")

-- Levels a save writes load with no call refused, whatever their things hold: seeded scenes of
-- objects, groups, text boxes, lights and scene settings, each saved, loaded and saved again.
local models = {"crate", "plank", "doll", "panel"}
local function pick(low, high) return low + (high - low) * math.random() end
for seed = 1, 8 do
  math.randomseed(seed)
  local L = "Data/Levels/refused_sweep" .. seed
  os.execute("mkdir -p '" .. root .. L .. "'")
  delete(qvx7_scene, true)
  check.floor(5)
  local g = make(qvx7_group, "sweep")
  for o = 1, math.random(1, 5) do
    make(qvx7_object, models[math.random(#models)])
    setObjectInfo(o, QVX7_POSITION, pick(-900000, 900000), pick(-50, 50), pick(-1e-3, 1e-3))
    setObjectInfo(o, QVX7_ROTATION, pick(-180, 180), pick(-180, 180), pick(-180, 180))
    setObjectInfo(o, QVX7_SIZE, pick(1, 400), pick(1, 400), pick(1, 400))
    setObjectInfo(o, QVX7_HUD, math.random() < 0.5)
    setObjectInfo(o, QVX7_COLL, math.random() < 0.8)
    setObjectInfo(o, QVX7_BODY_SHAPE, math.random(0, 3))
    setObjectInfo(o, QVX7_WEIGHT, pick(0.1, 100), pick(0.1, 10), pick(0.1, 10), pick(0.1, 10))
    setObjectInfo(o, QVX7_GRAVITY, pick(-2, 2))
    setObjectInfo(o, QVX7_NO_OBJECT_CONTACT, math.random() < 0.5)
    setObjectInfo(o, QVX7_FACE_CAMERA_Y, math.random() < 0.5)
    setObjectInfo(o, QVX7_ROOT_MOTION, math.random() < 0.5)
    if math.random() < 0.5 then setGroupInfo(g, QVX7_GROUP_ADD, qvx7_object, o) end
  end
  local box = make(qvx7_text_box, "Data/FontPngs/default32_1.png")
  setText_boxInfo(box, QVX7_POSITION, math.random(-32768, 32767), math.random(-32768, 32767))
  setText_boxInfo(box, QVX7_SIZE, math.random(0, 200))
  setText_boxInfo(box, QVX7_COLOR, pick(0, 3), pick(0, 1), pick(0, 1), pick(0, 1))
  local light = math.random(1, 8)
  setLightInfo(light, QVX7_ENABLED, true)
  setLightInfo(light, QVX7_POSITION, pick(-1000, 1000), pick(-1000, 1000), pick(-1000, 1000), math.random(0, 1))
  setLightInfo(light, QVX7_DIFFUSE, pick(0, 2), pick(0, 1), pick(0, 1), 1)
  setLightInfo(light, QVX7_LINEAR_ATTENUATION, pick(0, 1))
  setLightInfo(light, QVX7_SPOTLIGHT, pick(-1, 1), pick(-1, 1), -1, pick(0, 90), pick(0, 128))
  setSceneInfo(QVX7_FOG, math.random() < 0.5, pick(0, 1), pick(0, 1), pick(0, 1), pick(0, 100), pick(100, 1000))
  setSceneInfo(QVX7_FOV, true, pick(1, 179))
  setSceneInfo(QVX7_TINT_COLOR, pick(0, 2), pick(0, 2), pick(0, 2))
  setCameraInfo(QVX7_POSITION, pick(-900000, 900000), pick(-100, 100), pick(-100, 100))
  local what = "seed " .. seed
  check.eq(saveLevel(L), true, what .. ": saved")
  local first = read(L .. "/load script.lua")
  printed = {}
  loadLevel(L)
  check.eq(lineOf("was refused"), nil, what .. ": no call refused at the load")
  check.eq(saveLevel(L), true, what .. ": saved again after the load")
  check.eq(read(L .. "/load script.lua"), first, what .. ": the same script")
end

-- Every level the program ships loads with no call refused: a save of each answers true.
local shipped = io.popen("cd '" .. root .. "Data/Levels' && ls"):read("*a")
local count = 0
for name in shipped:gmatch("[^\n]+") do
  if not name:find("^refused") then  -- those of this test
    count = count + 1
    printed = {}
    loadLevel("Data/Levels/" .. name)
    check.eq(lineOf("was refused"), nil, name .. ": no call refused")
    check.eq(saveLevel("Data/Levels/" .. name), true, name .. ": the shipped level saves")
  end
end
check.that(count > 0, "a level ships")
check.finish()

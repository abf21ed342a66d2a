-- Levels through the real program: the level script a save writes, loading it back into the same
-- scene, the user part after the marker, and the level commands.
loadScript("Data/testlib/check.lua")

local root = os.getenv("QVX7_APP_FOLDER")
local read, write = check.readFile, check.writeFile
local marker = "-- End of auto-script"
local function generated(text) return text:sub(1, text:find(marker, 1, true) + #marker - 1) end
os.execute("mkdir -p '" .. root .. "Data/Levels/one' '" .. root .. "Data/Levels/two'")

-- A scene with every kind of thing the level script keeps: a level mesh with a path and a mesh
-- group from a text model file, objects, nested groups, a text box, camera, scene settings, lights.
local meshByHand = "Quorvex Mdl\n0\n#Author: \n#Date: \n#Notes: \n#PNG: 0\n\n#Bones:\n0\n" ..
  "#Vertices:\n3\n0,0,0,0\n660,0,0,0\n0,0,660,0\n#Paths:\n1\nroute\n2\n1,2,3\n4,5,6\n#Groups:\n1\ntag\n1\n2\n" ..
  "#Edges:\n1\n0,1\n#Materials:\n1\nStone\n1\nsmooth=1\n1\n0,2,1,0,0,1,0,0,1\n#Animations:\n0"
write("Data/Levels/one/mesh.wtf", meshByHand)
loadMesh("Data/Levels/one/mesh.wtf")
local a, b = make(qvx7_object, "crate"), make(qvx7_object, "plank")
setObjectInfo(a, QVX7_NAME, 'a "quoted" \\ name')
setObjectInfo(a, QVX7_POSITION, 1.5, -2, 3)
setObjectInfo(a, QVX7_ROTATION, 0, 45, 0)
setObjectInfo(b, QVX7_SIZE, 150, 50, 200)
setObjectInfo(b, QVX7_COLL, false)
setObjectInfo(b, QVX7_HUD, true)
write("Data/Levels/one/fire.emt", "")
local fire = make(qvx7_particle_emitter, 'fire "1"', "Data/Levels/one/fire.emt")
setParticle_emitterInfo(fire, QVX7_POSITION, 4, 5, 6)
setParticle_emitterInfo(fire, QVX7_ROTATION, 10, 0, 0)
write("Data/Levels/one/beep.ogg", "not an Ogg file, kept as an empty sample")
loadSound("Data/Levels/one/beep.ogg")
local hum = make(qvx7_sound_emitter, "hum")
make(qvx7_sound_emitter, "quiet")
setSound_emitterInfo(hum, QVX7_POSITION, 7, 8, 9)
setSound_emitterInfo(hum, QVX7_SAMPLE, "Data/Levels/one/beep.ogg")
local inner = make(qvx7_group, "inner")
local outer = make(qvx7_group, "outer")
setGroupInfo(inner, QVX7_GROUP_ADD, qvx7_object, b)
setGroupInfo(outer, QVX7_GROUP_ADD, qvx7_group, inner)
setGroupInfo(outer, QVX7_GROUP_ADD, qvx7_object, a)
setGroupInfo(outer, QVX7_GROUP_ADD, qvx7_light, 2)
setGroupInfo(outer, QVX7_GROUP_ADD, qvx7_particle_emitter, fire)
setGroupInfo(inner, QVX7_GROUP_ADD, qvx7_sound_emitter, hum)
local box = make(qvx7_text_box, "Data/FontPngs/default32_1.png")
setText_boxInfo(box, QVX7_POSITION, 40, 60)
setText_boxInfo(box, QVX7_SIZE, 24)
setText_boxInfo(box, QVX7_COLOR, 1, 0.5, 0.25, 1)
setCameraInfo(QVX7_POSITION, 1, 2, 3)
setCameraInfo(QVX7_ROTATION, 10, 20, 5)
setSceneInfo(QVX7_FOG, true, 0.5, 0.25, 0.125, 5, 50)
setSceneInfo(QVX7_BACKGROUND_COLOR, 0.25, 0.5, 0.75)
setLightInfo(3, QVX7_ENABLED, true)
setLightInfo(3, QVX7_POSITION, 1, 2, 3, 1)

-- The first save: sections in order, names escaped, the marker last with nothing after it.
qvx7_SetLevelName_s("Data/Levels/one")
check.eq(qvx7_GetLevelName__s(), "Data/Levels/one", "the level name")
saveLevel("Data/Levels/one")
local first = read("Data/Levels/one/load script.lua")
local mesh = read("Data/Levels/one/level mesh a.wtf")
check.that(first ~= nil, "the level script is written")
check.eq(first:sub(1, 24), "-- Begin of auto-script\n", "the begin line")
check.eq(first:sub(-#marker), marker, "the marker ends the script")
check.that(first:find(check.meshLine("level mesh a.wtf") .. "\n", 1, true), "the mesh line: the level's own mesh file, by its name in the level's folder")
check.eq(read("Data/Levels/one/mesh.wtf"), meshByHand, "the mesh file the level was made from, as it was")
check.that(first:find('gObjectNames={"a \\"quoted\\" \\\\ name","plank1"}\n', 1, true), "escaped names")
check.that(first:find('gObjectSizes={{100.000000,100.000000,100.000000},{150.000000,50.000000,200.000000}}\n', 1, true), "sizes in percent")
check.that(first:find('gObjectRotations={{0.000000,45.000000,0.000000},{0.000000,0.000000,0.000000}}\n', 1, true), "rotations as given")
check.that(first:find('gGroups[1]=make(qvx7_group, "inner")\n', 1, true), "the inner group first")
check.that(first:find('setGroupInfo(gGroups[2], QVX7_GROUP_ADD, qvx7_light, 2)\n', 1, true), "a light member")
check.that(first:find('gParticleNamesAndEMTs={{"fire \\"1\\"",qvx7_LevelFolder() .. "fire.emt"}}\ngParticlePositions={{4.000000,5.000000,6.000000}}\n', 1, true), "the particle system")
check.that(first:find('gSoundFiles={qvx7_LevelFolder() .. "beep.ogg"}\nfor i=1,#gSoundFiles,1 do\n\tloadSound(gSoundFiles[i])\nend\n', 1, true), "the sound files")
check.that(first:find('gSoundEmitterNames={"hum","quiet"}\ngSoundEmitterPositions={{7.000000,8.000000,9.000000},{0.000000,0.000000,0.000000}}\n' ..
  'gSoundEmitterSamples={qvx7_LevelFolder() .. "beep.ogg",""}\n', 1, true), "sound emitters, one without a sample")
check.that(first:find('setGroupInfo(gGroups[1], QVX7_GROUP_ADD, qvx7_sound_emitter, get(qvx7_sound_emitter, "hum"))\n', 1, true), "a sound emitter member")
check.that(first:find('setGroupInfo(gGroups[2], QVX7_GROUP_ADD, qvx7_particle_emitter, get(qvx7_particle_emitter, "fire \\"1\\""))\n', 1, true), "a particle system member")
check.that(first:find("setCameraInfo(QVX7_POSITION, 1.000000, 2.000000, 3.000000)\n" ..
  "setCameraInfo(QVX7_ROTATION, 10.000000, 20.000000, 5.000000)\n", 1, true), "the camera as setCameraInfo takes it")
check.that(first:find("setLightInfo(3, QVX7_ENABLED, true)\nsetLightInfo(3, QVX7_POSITION, 1.000000,2.000000,3.000000,1)\n", 1, true), "light 3")
check.that(mesh:find("#Paths:\n1\nroute\n2\n", 1, true) and mesh:find("#Groups:\n1\ntag\n1\n", 1, true), "paths and mesh groups in the mesh file")

-- Load it back with a user part: the same scene, and the next save writes the same texts.
write("Data/Levels/one/load script.lua", first .. "\nuserRuns = (userRuns or 0) + 1\n")
loadLevel("Data/Levels/one")
check.eq(userRuns, 1, "the user part ran with the level")
check.eq(get(qvx7_object, 'a "quoted" \\ name'), 1, "the object by its name")
local x, y, z = getObjectInfo(1, QVX7_POSITION)
check.eq(x .. " " .. y .. " " .. z, "1.5 -2 3", "its position")
check.eq(getObjectInfo(2, QVX7_HUD), true, "the HUD flag")
saveLevel("Data/Levels/one")
local second = read("Data/Levels/one/load script.lua")
check.eq(read("Data/Levels/one/level mesh a.wtf"), mesh, "save, load, save: the same mesh file")
check.eq(second, first .. "\nuserRuns = (userRuns or 0) + 1\n", "and the same level script, rotations included")
loadLevel("Data/Levels/one")
saveLevel("Data/Levels/one")
check.eq(read("Data/Levels/one/load script.lua"), second, "byte for byte from then on")
check.eq(userRuns, 2, "the user part ran again")

-- Saving under another name carries the current level's user part and gives the level a mesh file
-- of its own; the level stays current.
saveLevel("Data/Levels/two")
-- The files of one's folder are named by their paths there; the mesh file is two's own.
local function inOne(name) return not name:find("^level mesh") and '"Data/Levels/one/' .. name .. '"' end
check.eq(read("Data/Levels/two/load script.lua"), (read("Data/Levels/one/load script.lua"):gsub('qvx7_LevelFolder%(%) %.%. "([^"]*)"', inOne)),
  "the user part goes along")
check.eq(read("Data/Levels/two/level mesh a.wtf"), mesh, "the mesh in the other level's own file")
check.eq(qvx7_GetLevelName__s(), "Data/Levels/one", "the saved-to level is not made current")

-- A missing level script clears the scene and leaves the current level as it was.
loadLevel("Data/Levels/none")
check.eq(get(qvx7_object, "plank1"), nil, "the scene is empty")
check.eq(qvx7_GetLevelName__s(), "Data/Levels/one", "still the current level")

-- A level name too long for the path is refused before anything is cleared.
make(qvx7_object, "crate")
loadLevel(string.rep("x", 1100))
check.eq(get(qvx7_object, "crate1"), 1, "nothing cleared for a path that does not fit")

-- A folder that does not exist gets nothing; the old files stay.
saveLevel("Data/Levels/missing")
check.eq(read("Data/Levels/missing/load script.lua"), nil, "no level written into a missing folder")
os.remove(root .. "Data/Levels/two/load script.lua")
saveLevel("Data:Levels:two")
check.that(read("Data/Levels/two/load script.lua") ~= nil, "a name with ':' separators saves into the same folder")

-- The user part starts behind the marker line; the marker's text within a line of it stays there,
-- and the script update runs only the user part.
local user = "\nfunction before() return 1 end\nupdated = (updated or 0) + 1 " .. marker .. " section follows\n"
write("Data/Levels/two/load script.lua", "-- Begin of auto-script\nbeforeMarker = 1\n" .. marker .. user)
qvx7_UpdateScript_s("Data/Levels/two/load script.lua")
check.eq(updated, 1, "the user part ran")
check.eq(before and before(), 1, "all of it")
check.eq(beforeMarker, nil, "the generated part did not")
saveLevel("Data/Levels/two")
local two = read("Data/Levels/two/load script.lua")
check.eq(two:sub(#generated(two) + 1), "\n" .. user, "the next save keeps that user part")

-- After a full clear no text is cached: the user part comes from the file already in the folder,
-- and a hand-written script without the marker, all its author's own code, is not replaced.
delete(qvx7_scene, true)
saveLevel("Data/Levels/two")
two = read("Data/Levels/two/load script.lua")
check.eq(two:sub(#generated(two) + 1), "\n" .. user, "the file's own user part")
write("Data/Levels/two/load script.lua", "handWritten = true\n")
loadLevel("Data/Levels/two")
check.eq(handWritten, true, "the hand-written script ran")
check.eq(saveLevel("Data/Levels/two"), false, "the hand-written script is not saved over")
check.eq(read("Data/Levels/two/load script.lua"), "handWritten = true\n", "it stays as written")
os.remove(root .. "Data/Levels/two/load script.lua")
delete(qvx7_scene, true)

-- loadTexture keeps one texture per path, ':' separators read as '/'.
write("Data/Levels/one/t.png", read("Data/FontPngs/default32_1.png"))
loadTexture("Data/Levels/one/t.png")
loadTexture("Data:Levels:one:t.png")
local _, count = qvx7_GetTexturesList__s():gsub("Data/Levels/one/t.png", "")
check.eq(count, 1, "one texture for the path")

-- loadFont keeps one font per pair of images; text boxes keep their font when the font array grows.
make(qvx7_text_box, "Data/FontPngs/default32_1.png")
for i = 1, 3 do loadFont("Data/FontPngs/default32_2.png", "Data/FontPngs/default32_1.png") end
saveLevel("Data/Levels/two")
local fonts = read("Data/Levels/two/load script.lua")
check.that(fonts:find('gFontFiles={{"Data/FontPngs/default32_1.png","Data/FontPngs/default32_2.png"},' ..
  '{"Data/FontPngs/default32_2.png","Data/FontPngs/default32_1.png"}}\n', 1, true), "two fonts")
check.that(fonts:find('gTextboxFonts={"Data/FontPngs/default32_1.png"}\n', 1, true), "the text box keeps its font")
check.finish()

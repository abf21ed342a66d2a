-- Level scripts through the real program: a hand-written script (no markers) is never replaced or
-- dropped by a save, every shipped level still saves, and a level loaded after another saves only
-- its own things.
loadScript("Data/testlib/check.lua")

local root = os.getenv("QVX7_APP_FOLDER")
local read, write = check.readFile, check.writeFile
local function sh(c) local p = io.popen(c .. " 2>&1"); local o = p:read("*a"); p:close(); return o end
sh("mkdir -p '" .. root .. "Data/Levels/hand' '" .. root .. "Data/Levels/copy' '" .. root .. "Data/Levels/a' '" ..
   root .. "Data/Levels/b'")

-- A script written by hand: objects made by plain calls and game code. Saved in place or into
-- another folder, its code would be lost (or, kept as user part, make its objects twice).
local hand = "Data/Levels/hand/load script.lua"
local handText = 'local c = make(qvx7_object, "crate")\nsetObjectInfo(c, QVX7_NAME, "box")\n' ..
  'function onHit() return "game logic" end\n'
write(hand, handText)
loadLevel("Data/Levels/hand")
check.eq(onHit and onHit(), "game logic", "the hand-written script ran")
check.eq(saveLevel("Data/Levels/hand"), false, "not saved in place")
check.eq(read(hand), handText, "the hand-written script as it was")
check.eq(saveLevel("Data/Levels/copy"), false, "nor into another folder without its code")
check.eq(read("Data/Levels/copy/load script.lua"), nil, "no script written there")
-- A level with a marker saved over a hand-written script: refused too.
delete(qvx7_scene, true)
make(qvx7_object, "crate")
check.eq(saveLevel("Data/Levels/hand"), false, "not saved over a hand-written script")
check.eq(read(hand), handText, "still as it was")
-- A blank script holds nothing to lose.
write("Data/Levels/copy/load script.lua", "\n \n")
check.eq(saveLevel("Data/Levels/copy"), true, "a blank script is replaced")

-- Every shipped level loads and saves, and a second save writes the same bytes.
for name in sh("ls '" .. root .. "Data/Levels'"):gmatch("[^\n]+") do
  local level = "Data/Levels/" .. name
  local shipped = read(level .. "/load script.lua")
  if shipped and shipped:find("-- Begin of auto-script", 1, true) == 1 then
    loadLevel(level)
    check.eq(saveLevel(level), true, name .. ": saves")
    local once = read(level .. "/load script.lua")
    loadLevel(level)
    check.eq(saveLevel(level), true, name .. ": saves again")
    check.eq(read(level .. "/load script.lua"), once, name .. ": the same text")
  end
end
check.that(read("Data/Levels/demo/load script.lua"), "the shipped demo level was among them")

-- Level b with one of every kind the save writes, saved alone.
local function makeB()
  delete(qvx7_scene, true)
  check.floor(3)
  local plank = make(qvx7_object, "plank")
  setObjectInfo(plank, QVX7_NAME, "b plank")
  write("Data/Levels/b/smoke.emt", "")
  make(qvx7_particle_emitter, "b smoke", "Data/Levels/b/smoke.emt")
  write("Data/Levels/b/b.ogg", "not an Ogg file")
  loadSound("Data/Levels/b/b.ogg")
  local e = make(qvx7_sound_emitter, "b hum")
  setSound_emitterInfo(e, QVX7_SAMPLE, "Data/Levels/b/b.ogg")
  local group = make(qvx7_group, "b group")
  setGroupInfo(group, QVX7_GROUP_ADD, qvx7_object, plank)
  setGroupInfo(group, QVX7_GROUP_ADD, qvx7_sound_emitter, e)
  make(qvx7_text_box, "Data/FontPngs/default32_1.png")
end
makeB()
check.eq(saveLevel("Data/Levels/b"), true, "b saved")
local bAlone = read("Data/Levels/b/load script.lua")

-- Level a with things of every kind, its own sound, font, sky, fog and lights, and an emitter that
-- plays through the load.
delete(qvx7_scene, true)
check.floor(7)
make(qvx7_object, "crate")
write("Data/Levels/a/fire.emt", "")
make(qvx7_particle_emitter, "a fire", "Data/Levels/a/fire.emt")
loadSound("Data/Sounds/fountain.ogg")
loadFont("Data/FontPngs/default32_2.png", "Data/FontPngs/default32_1.png")
setSound_emitterInfo(make(qvx7_sound_emitter, "a hum"), QVX7_SAMPLE, "Data/Sounds/fountain.ogg")
-- b makes an emitter of the same name while a's plays on.
make(qvx7_sound_emitter, "b hum")
setGroupInfo(make(qvx7_group, "a group"), QVX7_GROUP_ADD, qvx7_object, get(qvx7_object, "crate1"))
make(qvx7_text_box, "Data/FontPngs/default32_2.png")
setSceneInfo(QVX7_SKYBOX, "crate.wtf")
setSceneInfo(QVX7_FOG, true, 0.5, 0.25, 0.125, 5, 50)
setLightInfo(5, QVX7_ENABLED, true)
check.eq(saveLevel("Data/Levels/a"), true, "a saved")

-- Loading a and then b, b's save writes b's script alone, byte for byte.
loadLevel("Data/Levels/a")
for _, name in ipairs({"a hum", "b hum"}) do
  local playing = get(qvx7_sound_emitter, name)
  setSound_emitterInfo(playing, QVX7_SAMPLE, "Data/Sounds/fountain.ogg")
  setSound_emitterInfo(playing, QVX7_LOOP, true)
  setSound_emitterInfo(playing, QVX7_PLAY, true)
end
loadLevel("Data/Levels/b")
check.eq(qvx7_GetSound_emittersList__s(), "a hum\nb hum\nb hum\n", "a's emitters play on beside b's own")
check.eq(getSound_emitterInfo(get(qvx7_sound_emitter, "b hum"), QVX7_SAMPLE), "Data/Levels/b/b.ogg",
         "b's name names b's emitter, and so does b's group")
check.eq(getSound_emitterInfo(get(qvx7_sound_emitter, "a hum"), QVX7_SAMPLE), "Data/Sounds/fountain.ogg",
         "a name b lacks still reaches a's emitter")
check.eq(saveLevel("Data/Levels/b"), true, "b saved after a")
local after = read("Data/Levels/b/load script.lua")
check.eq(after, bAlone, "b holds b's things only")
check.that(not after:find("fountain", 1, true) and not after:find("a hum", 1, true) and not after:find('{"Data/FontPngs/default32_2', 1, true),
           "nothing of a")

-- A session that only loads a level (a game) removes the new files a stopped save of it left beside
-- its script and own mesh files; other names, a folder of such a name and the mark of a file in a save
-- (which the next save acts on) stay.
local stopped = "Data/Levels/stopped/"
sh("mkdir -p '" .. root .. stopped .. "'")
delete(qvx7_scene, true)
check.floor(3)
check.eq(saveLevel(stopped:sub(1, -2)), true, "the level saved")
local leftovers = {
  {"load script.lua.saving-be2NGY", false}, {"level mesh a.wtf.saving-Ab12Cd", false},
  {"level mesh b.wtf.saving-000000", false}, {"level mesh a.wtf.saving-marked", true},
  {"load script.lua.saving-abc", true}, {"notes.txt.saving-Ab12Cd", true}, {"load script.lua.backup", true},
}
for _, row in ipairs(leftovers) do write(stopped .. row[1], "left") end
sh("mkdir '" .. root .. stopped .. "level mesh b.wtf.saving-Folder'")
loadLevel(stopped:sub(1, -2))
for _, row in ipairs(leftovers) do
  check.eq(read(stopped .. row[1]) ~= nil, row[2], row[1] .. (row[2] and " stays" or " removed at the load"))
end
check.eq(sh("test -d '" .. root .. stopped .. "level mesh b.wtf.saving-Folder' && echo folder"), "folder\n", "the folder stays")
check.finish()

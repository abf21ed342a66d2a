-- Level saves through the real program: saveLevel's answer, a mesh drawn in a new level, code added
-- to the user part while the level is open, a level script made read-only, and levels that did not
-- load whole, whose files a save keeps.
loadScript("Data/testlib/check.lua")

local root = os.getenv("QVX7_APP_FOLDER")
local read, write = check.readFile, check.writeFile
local freshDefault = qvx7_GetMeshMaterialInfo_i_s(1)  -- the Default material as the program starts with it
local script = "Data/Levels/new/load script.lua"
os.execute("mkdir -p '" .. root .. "Data/Levels/new'")

local function triangles()
  qvx7_SaveMeshAsOBJ_sf(root .. "Data/look.obj", 100)
  return select(2, read("Data/look.obj"):gsub("\nf ", ""))
end

-- A floor drawn in a new level (no mesh file yet) is saved with it, in the level's own mesh file.
delete(qvx7_scene, true)
check.floor(5)
check.eq(triangles(), 2, "the floor drawn")
check.eq(saveLevel("Data/Levels/new"), true, "saveLevel answers true")
check.that(read(script):find(check.meshLine("level mesh a.wtf") .. "\n", 1, true), "the script loads the own mesh file by its name in the folder")
loadLevel("Data/Levels/new")
check.eq(triangles(), 2, "the floor loaded back")

-- Code added to the level script while the level is open stays at the next save.
write(script, read(script) .. "\nadded = true\n")
check.eq(saveLevel("Data/Levels/new"), true, "saved again")
check.that(read(script):find("\nadded = true\n", 1, true), "the added line kept")

-- Failures answer false: a folder that does not exist, a level script no one may write.
check.eq(saveLevel("Data/Levels/missing"), false, "no such folder")
os.execute("chmod 444 '" .. root .. script .. "'")
local before = read(script)
make(qvx7_object, "crate")
check.eq(saveLevel("Data/Levels/new"), false, "a read-only level script")
check.eq(read(script), before, "the script as it was")
check.eq(io.popen("stat -c %a '" .. root .. script .. "'"):read("*l"), "444", "and still read-only")

-- A level whose load could not read something its script names: the save answers false and every
-- file of the level stays byte for byte, so that the level comes back whole once the cause is fixed.
local kept = "Data/Levels/kept/"
local keptScript = kept .. "load script.lua"
local function listing() return io.popen("LC_ALL=C ls '" .. root .. kept .. "'"):read("*a") end
os.execute("mkdir -p '" .. root .. kept .. "' && ln -sfn kept '" .. root .. "Data/Levels/kept link'")
delete(qvx7_scene, true)
check.floor(5)
make(qvx7_object, "crate")
check.eq(saveLevel("Data/Levels/kept"), true, "the whole level saved")
write(keptScript, read(keptScript) .. "\nfunction userCode() return 1 end\n")
local whole, mesh = read(keptScript), read(kept .. "level mesh a.wtf")
-- The script with a line added to its generated part.
local function withLine(line) return (whole:gsub("\n%-%- End of auto%-script", "\n" .. line .. "%0", 1)) end
write("Data/WTF/cut sky.wtf", read("Data/WTF/crate.wtf"):sub(1, 200))
write("Data/Sounds/unloaded.ogg", read("Data/Sounds/fountain.ogg"))
write("Data/stops.lua", 'make(qvx7_object, "crate")\nerror("the helper stops here")\n')
write("Data/Textures/no png.png", "this is not a png file")
local damages = {
  {"a merge-conflict block", "<<<<<<< HEAD\n" .. whole .. "=======\n>>>>>>> theirs\n"},
  {"a cut-off file", whole:sub(1, math.floor(#whole / 2))},
  {"a call that a newer script uses", (whole:gsub("\nfunction userCode", "\nnewerCall()\nfunction userCode"))},
  {"a model file not found", (whole:gsub('"crate', '"gone crate'))},
  {"the mesh file not found", (whole:gsub("level mesh a", "level mesh z"))},
  {"the first of two mesh files not found", (whole:gsub("loadMesh%(", 'loadMesh("Data/Levels/kept/hills.wtf")\nloadMesh(', 1))},
  {"the mesh file not found, in single quotes", (whole:gsub('loadMesh%(([^"\n]*)"([^"]*)a.wtf"%)', "loadMesh(%1'%2z.wtf')"))},
  {"the mesh file not found, after a space", (whole:gsub('loadMesh%(([^"\n]*)"([^"]*)a.wtf"%)', 'loadMesh (%1"%2z.wtf")'))},
  {"the mesh file not found, in long brackets", (whole:gsub('loadMesh%(([^"\n]*)"([^"]*)a.wtf"%)', "loadMesh(%1[[%2z.wtf]])"))},
  {"the mesh file not found, by its path as an earlier save named it",
   (whole:gsub('loadMesh%(([^"\n]*)"([^"]*)a.wtf"%)', 'loadMesh("Data/Levels/kept/%2z.wtf")'))},
  {"the mesh file's path longer than loadMesh takes", (whole:gsub('"level mesh a', '"' .. ("./"):rep(520) .. "level mesh a"))},
  {"cut off before the end marker, at a line end", whole:sub(1, whole:find("gNumObjects=#gObjectWTFs\n", 1, true) + 24)},
  -- Names whose entry the load leaves empty: the save would write the entry without them.
  {"a skybox model not found", withLine('setSceneInfo(QVX7_SKYBOX, "gone sky.wtf")')},
  {"a skybox model that does not read", withLine('setSceneInfo(QVX7_SKYBOX, "cut sky.wtf")')},
  {"an emitter's sample on disk that no loadSound loaded",
   withLine('setSound_emitterInfo(make(qvx7_sound_emitter, "splash"), QVX7_SAMPLE, "Data/Sounds/unloaded.ogg")')},
  {"a text box's font that no loadFont loaded", withLine('make(qvx7_text_box, "Data/FontPngs/gone_1.png")')},
  {"a font's first image not found", withLine('loadFont("Data/FontPngs/gone_1.png", "Data/FontPngs/default32_2.png")')},
  {"a font's second image not found", withLine('loadFont("Data/FontPngs/default32_1.png", "Data/FontPngs/gone_2.png")')},
  {"a font image path longer than a font holds",
   withLine('loadFont("Data/FontPngs/' .. ("./"):rep(520) .. 'default32_1.png", "Data/FontPngs/default32_2.png")')},
  -- Rows with a third text change the mesh file instead.
  {"a texture of the mesh file not found", whole,
   (mesh:gsub("\n11\nsmooth=", "\n12\ntexture=1,Data/Levels/kept/stone.png\nsmooth=", 1))},
  {"a texture of the mesh file that is no PNG", whole,
   (mesh:gsub("\n11\nsmooth=", "\n12\ntexture=1,Data/Textures/no png.png\nsmooth=", 1))},
  -- Mesh files the import read nothing of: kept with the script that loads them, as if not found.
  {"an empty mesh file", whole, ""},
  {"a mesh file cut after its bones head", whole, mesh:match("^(.-#Bones:\n)")},
  {"a mesh file with a damaged bones count", whole, (mesh:gsub("#Bones:\n%d+\n", "#Bones:\nx\n", 1))},
  {"a mesh file with a damaged vertex count", whole, (mesh:gsub("#Vertices:\n(%d+)\n", "#Vertices:\n%1 %1\n", 1))},
  {"a mesh file of no known kind", whole, "garbage" .. mesh},
  -- User parts after which the scene is not what the level's load built.
  {"a user part that goes on to another level", whole .. "\nloadLevel('Data/Levels/new')\n"},
  {"a user part that clears the scene", whole .. "\ndelete(qvx7_scene, true)\n"},
  -- User parts that change what the save writes: it could not tell that from the user's edits.
  {"a user part that imports a mesh", whole .. '\nloadMesh("Data/WTF/crate.wtf")\n'},
  {"a user part that deletes the level mesh", whole .. "\nqvx7_DeleteMesh_b(true)\n"},
  {"a user part that draws into the level mesh", whole .. "\ndrawVertex(20, 0, 20); drawLine(21, 0, 20); drawLine(20, 0, 21)\n"},
  {"a user part that moves an object the generated part made", whole .. "\nsetObjectInfo(1, QVX7_POSITION, 9, 9, 9)\n"},
  {"a user part that deletes an object the generated part made", whole .. "\ndelete(qvx7_object, 1)\n"},
  {"a user part that changes a light", whole .. "\nsetLightInfo(3, QVX7_ENABLED, true)\nsetLightInfo(3, QVX7_POSITION, 7, 8, 9, 1)\n"},
  {"a user part that runs another level's script", whole .. '\nloadScript("Data/Levels/new/load script.lua")\n'},
  {"a user part whose helper script stops", whole .. '\nloadScript("Data/stops.lua")\n'},
  {"a user part whose text run as a script stops", whole .. '\nqvx7_ExecuteLua_s_i(\'make(qvx7_object, "crate") error("stop")\')\n'},
  {"a user part whose text run as a script does not compile", whole .. '\nqvx7_ExecuteLua_s_i("make(qvx7_object, ")\n'},
}
for _, damage in ipairs(damages) do
  local name, text, meshText = damage[1], damage[2], damage[3] or mesh
  check.that(text ~= whole or meshText ~= mesh, name .. ": damaged")
  write(keptScript, text)
  write(kept .. "level mesh a.wtf", meshText)
  local files = listing()
  -- Opened again in the session, the level is no more read whole than the first time.
  for load = 1, 2 do
    local named = name .. " (load " .. load .. ")"
    loadLevel("Data/Levels/kept")
    make(qvx7_object, "plank")   -- an edit, so that the save has something to write
    check.eq(saveLevel("Data/Levels/kept"), false, named .. ": saveLevel answers false")
    check.eq(saveLevel("Data/Levels/kept link"), false, named .. ": and through a link to its folder")
    check.eq(read(keptScript), text, named .. ": the script as it was")
    check.eq(read(kept .. "level mesh a.wtf"), meshText, named .. ": the mesh file as it was")
    check.eq(listing(), files, named .. ": no file added or removed")
  end
end
write(kept .. "level mesh a.wtf", mesh)  -- the rows that changed it

-- The level a level script goes on to stays too: the scene holds it with what the rest of the script
-- made. The load goes on as a game's level chain needs it; opened by itself, that level saves.
local nextLevel = "Data/Levels/next"
os.execute("mkdir -p '" .. root .. nextLevel .. "'")
delete(qvx7_scene, true)
setObjectInfo(make(qvx7_object, "crate"), QVX7_NAME, "next crate")
check.eq(saveLevel(nextLevel), true, "the next level saved")
local nextScript = read(nextLevel .. "/load script.lua")
write(keptScript, whole .. "\nloadLevel('" .. nextLevel .. "')\nmake(qvx7_object, 'plank')\n")
loadLevel("Data/Levels/kept")
check.eq(qvx7_GetLevelName__s(), nextLevel, "the next level is the open one")
check.that(get(qvx7_object, "next crate"), "with its crate")
check.eq(saveLevel(nextLevel), false, "a save into it answers false")
check.eq(read(nextLevel .. "/load script.lua"), nextScript, "its script as it was")
loadLevel(nextLevel)
check.eq(saveLevel(nextLevel), true, "opened by itself, it saves")
write(keptScript, whole)

-- Another level's script run by loadScript loads that level as loadLevel would: a save into its
-- folder is refused too. The script of the level loaded by the game runs as before.
local newScript = read(script)
write(keptScript, whole .. '\nloadScript("Data/Levels/new/load script.lua")\n')
loadLevel("Data/Levels/kept")
os.execute("chmod 644 '" .. root .. script .. "'")
check.eq(saveLevel("Data/Levels/new"), false, "a save into the level whose script the user part ran answers false")
check.eq(read(script), newScript, "its script as it was")
loadScript("Data/Levels/new/load script.lua")
make(qvx7_object, "plank")
check.eq(saveLevel("Data/Levels/new"), false, "still refused until a level loads")
loadLevel("Data/Levels/new")
check.eq(saveLevel("Data/Levels/new"), true, "loaded by itself, it saves")
os.execute("chmod 444 '" .. root .. script .. "'")
write(keptScript, whole)

-- What the user part makes (objects, particle systems, sound emitters) it makes again at every load:
-- the save leaves it out, so save, load, save give the same files and nothing piles up. What a game
-- script makes after the load is the level's, as before.
local ownLevel = "Data/Levels/ownmade"
os.execute("mkdir -p '" .. root .. ownLevel .. "'")
delete(qvx7_scene, true)
check.floor(5)
setObjectInfo(make(qvx7_object, "plank"), QVX7_NAME, "level plank")
check.eq(saveLevel(ownLevel), true, "the level saved")
write("Data/Levels/ownmade/fire.emt", "")
local ownPart = '\nownCrate = make(qvx7_object, "crate")\nsetObjectInfo(ownCrate, QVX7_NAME, "own crate")\n' ..
  'setGroupInfo(make(qvx7_group, "own group"), QVX7_GROUP_ADD, qvx7_object, ownCrate)\n' ..
  'make(qvx7_particle_emitter, "own fire", "Data/Levels/ownmade/fire.emt")\nmake(qvx7_sound_emitter, "own hum")\n'
local function objects() local n = 0 for i = 1, 100 do if getObjectInfo(i, QVX7_NAME) then n = n + 1 end end return n end
write(ownLevel .. "/load script.lua", read(ownLevel .. "/load script.lua") .. ownPart)
local ownFiles
for round = 1, 3 do
  loadLevel(ownLevel)
  check.eq(objects(), 2, "round " .. round .. ": the level's plank and the user part's crate")
  check.that(get(qvx7_object, "own crate") and get(qvx7_particle_emitter, "own fire") and get(qvx7_sound_emitter, "own hum"),
             "round " .. round .. ": the user part's things made")
  check.eq(triangles(), 2, "round " .. round .. ": the floor once")
  check.eq(saveLevel(ownLevel), true, "round " .. round .. ": saved")
  local files = {read(ownLevel .. "/load script.lua"), io.popen("LC_ALL=C ls '" .. root .. ownLevel .. "'"):read("*a")}
  check.that(not files[1]:find("own ", 1, true) or files[1]:find("own ", 1, true) > files[1]:find("End of auto-script", 1, true),
             "round " .. round .. ": nothing of the user part's things in the generated part")
  if ownFiles then check.eq(files[1], ownFiles[1], "round " .. round .. ": the same script") end
  check.eq(files[2], "fire.emt\nlevel mesh a.wtf\nload script.lua\n", "round " .. round .. ": the same files")
  ownFiles = files
end
setObjectInfo(make(qvx7_object, "crate"), QVX7_NAME, "game crate")
check.eq(saveLevel(ownLevel), true, "saved with an object the game made after the load")
check.that(read(ownLevel .. "/load script.lua"):find('"game crate"', 1, true), "that object is the level's")

-- Every route that runs a level script's text runs its own code as the level load does, so what
-- that code makes stays its own: the update command (on the open level's script edited on disk, or on
-- another file for a new level), loadScript of a level script with no level load running, and helper
-- scripts the own code runs that only look like level scripts. The save leaves the doll out of the
-- generated part, and every later load makes it once. Loading a font beside the one a text box of the
-- level uses changes how the save names the box, not the level.
local function dolls() local n = 0 for i = 1, 100 do n = n + ((getObjectInfo(i, QVX7_NAME) or ""):find("^doll") and 1 or 0) end return n end
local ownDoll = '\nmake(qvx7_object, "doll")\n'
write("Data/own part.lua", "-- Begin of auto-script\n-- End of auto-script" .. ownDoll)
write("Data/helper marker.lua", "-- call it below this line\n-- End of auto-script" .. ownDoll)
write("Data/helper begin.lua", "-- Begin of auto-script helpers" .. ownDoll)
-- A saved level of a floor and a crate (and what `extra` adds), its own code appended on disk.
local function routeLevel(level, ownCode, extra)
  os.execute("mkdir -p '" .. root .. level .. "'")
  delete(qvx7_scene, true)
  check.floor(5)
  make(qvx7_object, "crate")
  if extra then extra() end
  check.eq(saveLevel(level), true, level .. ": the level saved")
  if ownCode then write(level .. "/load script.lua", read(level .. "/load script.lua") .. ownCode) end
end
local routes = {
  {"the update command on the open level's script edited on disk", function(level)
    routeLevel(level)
    loadLevel(level)
    write(level .. "/load script.lua", read(level .. "/load script.lua") .. ownDoll)
    qvx7_UpdateScript_s(level .. "/load script.lua")
  end},
  {"the update command on another file, for a new level", function(level)
    os.execute("mkdir -p '" .. root .. level .. "'")
    delete(qvx7_scene, true)
    check.floor(5)
    make(qvx7_object, "crate")
    qvx7_UpdateScript_s("Data/own part.lua")
  end},
  {"loadScript of a level script with no level load running", function(level)
    routeLevel(level, ownDoll)
    delete(qvx7_scene, true)
    loadScript(level .. "/load script.lua")
  end},
  {"a helper with a marker line, run by the own code", function(level)
    routeLevel(level, '\nloadScript("Data/helper marker.lua")\n')
    loadLevel(level)
  end},
  {"a helper whose first line starts as the begin line, run by the own code", function(level)
    routeLevel(level, '\nloadScript("Data/helper begin.lua")\n')
    loadLevel(level)
  end},
  {"own code that loads a font sharing the first image of a text box's font", function(level)
    routeLevel(level, '\nloadFont("Data/FontPngs/default32_1.png", "Data/FontPngs/default32_1.png")' .. ownDoll,
               function() make(qvx7_text_box, "Data/FontPngs/default32_1.png") end)
    loadLevel(level)
  end},
}
for i, route in ipairs(routes) do
  local name, level = route[1], "Data/Levels/route" .. i
  route[2](level)
  check.eq(dolls(), 1, name .. ": the own code made the doll")
  check.eq(saveLevel(level), true, name .. ": saved")
  local saved = read(level .. "/load script.lua")
  local marker = saved:find("\n%-%- End of auto%-script")
  check.that(marker and not saved:sub(1, marker):find("doll", 1, true), name .. ": no doll in the generated part")
  for load = 1, 2 do
    loadLevel(level)
    check.eq(dolls(), 1, name .. ": load " .. load .. " makes the doll once")
    check.eq(saveLevel(level), true, name .. ": load " .. load .. " saves")
    check.eq(read(level .. "/load script.lua"), saved, name .. ": load " .. load .. " saves the same script")
  end
end

-- A level opened by loadScript of its script in a session of its own is recorded as its load would
-- record it: its mesh file counts as read whole, so every later session's save writes into that one
-- file, and nothing piles up in the folder.
routeLevel("Data/Levels/routefresh")
for session = 1, 3 do
  local said = check.session('loadScript("Data/Levels/routefresh/load script.lua")\n' ..
                             'print("SAVED " .. tostring(saveLevel("Data/Levels/routefresh")))')
  check.eq(said:match("SAVED (%a+)"), "true", "loadScript session " .. session .. ": saved")
  check.eq(io.popen("LC_ALL=C ls '" .. root .. "Data/Levels/routefresh'"):read("*a"), "level mesh a.wtf\nload script.lua\n",
           "loadScript session " .. session .. ": one mesh file")
end

-- loadScript of a level script adds to the scene: it opens that level only when it starts on a
-- cleared scene, and then forgets what earlier loads could not read, as a level load does. On top of
-- another level, the scene holds both (and the crate's rename to a name taken is a refused call):
-- saves into the level keep its files as they are.
routeLevel("Data/Levels/openA")
local fresh, freshScript = "Data/Levels/routefresh", "Data/Levels/routefresh/load script.lua"
local inFresh = "cd '" .. root .. fresh .. "' && "
local opens = {
  {"loadScript of its script on top of another level", false,
   'loadLevel("Data/Levels/openA")\nloadScript("' .. freshScript .. '")\n'},
  {"a failed load of it, its script back, then loadScript of it", true,
   'os.execute([[' .. inFresh .. 'mv "load script.lua" kept.lua && mkdir "load script.lua"]])\nloadLevel("' .. fresh .. '")\n' ..
   'os.execute([[' .. inFresh .. 'rmdir "load script.lua" && mv kept.lua "load script.lua"]])\nloadScript("' .. freshScript .. '")\n'},
  {"its text run by dofile, the scene cleared, then loadScript of it", true,
   'dofile("' .. root .. freshScript .. '")\ndelete(qvx7_scene, true)\nloadScript("' .. freshScript .. '")\n'},
}
for _, open in ipairs(opens) do
  local name, saves = open[1], open[2]
  local before = {read(freshScript), read(fresh .. "/level mesh a.wtf")}
  local said = check.session(open[3] .. 'print("SAVED " .. tostring(saveLevel("' .. fresh .. '")))')
  check.eq(said:match("SAVED (%a+)"), tostring(saves), name .. ": saveLevel's answer")
  check.eq(select(2, read(freshScript):gsub("crate%.wtf", "")), 1, name .. ": one crate in the script")
  check.eq(read(fresh .. "/level mesh a.wtf"), before[2], name .. ": its mesh file as it was")
  check.eq(io.popen("LC_ALL=C ls '" .. root .. fresh .. "'"):read("*a"), "level mesh a.wtf\nload script.lua\n", name .. ": its files")
  if not saves then check.eq(read(freshScript), before[1], name .. ": its script as it was") end
end

-- A level opened by its full path inside the application folder loads as by its name. A load that
-- finds a script it cannot read (here a folder of that name) leaves that folder as a level whose
-- script was not found: a save into it fails, and writes nothing there, until a level is opened. A
-- folder with no script at all is a new level: a save into it makes one.
routeLevel("Data/Levels/fullpath")
delete(qvx7_scene, true)
loadLevel(root .. "Data/Levels/fullpath")
check.eq(triangles(), 2, "opened by its full path: the floor loaded")
check.that(get(qvx7_object, "crate1"), "opened by its full path: the crate made")
check.eq(saveLevel("Data/Levels/fullpath"), true, "opened by its full path: it saves")
-- A full path that reaches the level through a link names that very level: it opens as by its name,
-- and a save writes the level it opened, not an empty one.
local links = io.popen("mktemp -d"):read("*l") .. "/"
os.execute("ln -s '" .. root .. "Data/Levels' '" .. links .. "levels' && ln -s '" .. root .. "' '" .. links .. "app'")
for _, row in ipairs({
  {"a link to the levels folder", links .. "levels/fullpath/"},
  {"a link to the application folder", links .. "app/Data/Levels/fullpath"},
  {"a link and a .. behind it", links .. "levels/../Levels/fullpath"},
}) do
  local name, path = row[1], row[2]
  delete(qvx7_scene, true)
  loadLevel(path)
  check.eq(triangles(), 2, "opened by " .. name .. ": the floor loaded")
  check.that(get(qvx7_object, "crate1"), "opened by " .. name .. ": the crate made")
  check.eq(saveLevel("Data/Levels/fullpath"), true, "opened by " .. name .. ": it saves")
  check.eq(select(2, read("Data/Levels/fullpath/load script.lua"):gsub("crate%.wtf", "")), 1, "opened by " .. name .. ": the saved crate")
end
os.execute("rm -r '" .. links .. "'")
os.execute("mkdir -p '" .. root .. "Data/Levels/unreadable/load script.lua'")
loadLevel("Data/Levels/unreadable")
check.eq(saveLevel("Data/Levels/unreadable"), false, "after a failed load of a script it cannot read: a save into it fails")
check.eq(os.execute("test -d '" .. root .. "Data/Levels/unreadable/load script.lua'"), 0,
         "the folder in the script's place is left")
os.execute("mkdir -p '" .. root .. "Data/Levels/noscript'")
loadLevel("Data/Levels/noscript")
check.eq(saveLevel("Data/Levels/noscript"), true, "a folder with no script: a save makes a new level there")
check.that(read("Data/Levels/noscript/load script.lua") ~= nil, "the new level's script written")

-- Code taken in by the update command that changes the level beyond what it makes is refused as the
-- own code of a load is: the save would fold the change into the level that the code makes again.
routeLevel("Data/Levels/routelight")
loadLevel("Data/Levels/routelight")
local lightScript = read("Data/Levels/routelight/load script.lua")
write("Data/light part.lua", "-- Begin of auto-script\n-- End of auto-script\nsetLightInfo(3, QVX7_ENABLED, true)\nsetLightInfo(3, QVX7_POSITION, 7, 8, 9, 1)\n")
qvx7_UpdateScript_s("Data/light part.lua")
check.eq(saveLevel("Data/Levels/routelight"), false, "code taken in that moves a light: not saved")
check.eq(read("Data/Levels/routelight/load script.lua"), lightScript, "code taken in that moves a light: the script as it was")
loadLevel("Data/Levels/routelight")
check.eq(saveLevel("Data/Levels/routelight"), true, "loaded again, it saves")

-- A save of the open level keeps the user part of its script on disk, so code the update command
-- takes in from another file is in no script that save writes: when it made things (left out as its
-- own), the save is refused instead of losing them; a save under another name writes that code, and
-- each load makes them once. Code that made nothing leaves the save as it was, and so does the open
-- level's own script, by whatever name the update command is given it.
write("Data/function part.lua", "-- Begin of auto-script\n-- End of auto-script\nfunction takenIn() return 1 end\n")
local otherFiles = {
  -- name, the file taken in (given the open level), the dolls it makes, whether the open level
  -- saves, its dolls loaded again
  {"another file's code that makes a doll", function() return "Data/own part.lua" end, 1, false, 0},
  {"another file's code that only defines a function", function() return "Data/function part.lua" end, 0, true, 0},
  {"the open level's script edited on disk, named through a link to its folder", function(level)
    write(level .. "/load script.lua", read(level .. "/load script.lua") .. ownDoll)
    os.execute("ln -sfn '" .. level:match("[^/]+$") .. "' '" .. root .. level .. " link'")
    return level .. " link/load script.lua"
  end, 1, true, 1},
}
for i, case in ipairs(otherFiles) do
  local name, fileOf, made, saves, levelDolls = case[1], case[2], case[3], case[4], case[5]
  local level, copy = "Data/Levels/routeopen" .. i, "Data/Levels/routecopy" .. i
  os.execute("mkdir -p '" .. root .. copy .. "'")
  routeLevel(level)
  loadLevel(level)
  local file = fileOf(level)
  local before = read(level .. "/load script.lua")
  qvx7_UpdateScript_s(file)
  check.eq(dolls(), made, name .. ": the dolls the code made")
  check.eq(saveLevel(level), saves, name .. ": saved into the open level")
  if not saves then check.eq(read(level .. "/load script.lua"), before, name .. ": its script as it was") end
  check.eq(saveLevel(copy), true, name .. ": saved under another name")
  for load = 1, 3 do
    loadLevel(copy)
    check.eq(dolls(), made, name .. ": load " .. load .. " of the copy has its dolls once")
    check.eq(saveLevel(copy), true, name .. ": load " .. load .. " of the copy saves")
  end
  loadLevel(level)
  check.eq(dolls(), levelDolls, name .. ": the open level loaded again")
  check.eq(saveLevel(level), true, name .. ": loaded again, the open level saves")
end

-- Code the update command takes in that stops says so, with the line of its file where it stopped
-- when the error names one, and no save writes it: every load of a level saved with it would stop
-- there, and its saves fail. The same holds for a level whose own code (its user part) stops at its
-- load, or runs a script or a text that stops: saved under another name, its copy would stop at
-- every load. Each refused save names the file. Fixed and taken in (or loaded) again, it saves, and
-- each load makes the doll once.
write("Data/stops helper.lua", 'error("the helper stops here")\n')
local stops = {
  -- name, the file's text, the line the console names (nil: none), whether the file is a level's
  -- script that the level's load runs (else the update command takes it in)
  {"a doll, then an error", "-- Begin of auto-script\n-- End of auto-script" .. ownDoll .. 'error("stop here")\n', 4},
  {"an error before the doll", '-- Begin of auto-script\n-- End of auto-script\nif true then error("stop here") end' .. ownDoll, 3},
  {"a doll, then a nil indexed", "-- Begin of auto-script\n-- End of auto-script" .. ownDoll .. "local t\nt.x = 1\n", 5},
  {"no marker: all the file is taken in", "-- helper\n\nerror('stop here')" .. ownDoll, 3},
  {"an error that is no text", "-- Begin of auto-script\n-- End of auto-script\nerror({})\n", nil},
  {"a doll, then a helper script that stops", "-- Begin of auto-script\n-- End of auto-script" .. ownDoll ..
   'loadScript("Data/stops helper.lua")\n', nil},
  {"a level's own code: a doll, then an error", "-- Begin of auto-script\n-- End of auto-script" .. ownDoll .. 'error("stop here")\n', nil, true},
  {"a level's own code: a nil indexed", "-- Begin of auto-script\n-- End of auto-script\nlocal t\nt.x = 1" .. ownDoll, nil, true},
  {"a level's own code whose helper script stops", "-- Begin of auto-script\n-- End of auto-script" .. ownDoll ..
   'loadScript("Data/stops helper.lua")\n', nil, true},
  {"a level's own code whose text run as a script stops", "-- Begin of auto-script\n-- End of auto-script" .. ownDoll ..
   'qvx7_ExecuteLua_s_i(\'error("stop")\')\n', nil, true},
}
-- The lines `run` prints.
local function printed(run)
  local said, realPrint = {}, print
  print = function(text) said[#said + 1] = tostring(text) realPrint(text) end
  run()
  print = realPrint
  return said
end
local function has(lines, line)
  for _, l in ipairs(lines) do if l == line then return true end end
  return false
end
for i, row in ipairs(stops) do
  local name, text, line, asLevel = row[1], row[2], row[3], row[4]
  local level = "Data/Levels/stops" .. i
  local file = asLevel and "Data/Levels/stopsown" .. i .. "/load script.lua" or "Data/stops" .. i .. ".lua"
  local function runIt()
    if asLevel then loadLevel(file:match("^(.*)/")) else qvx7_UpdateScript_s(file) end
  end
  os.execute("mkdir -p '" .. root .. level .. "' '" .. root .. "Data/Levels/stopsown" .. i .. "'")
  write(file, text)
  delete(qvx7_scene, true)
  check.floor(5)
  make(qvx7_object, "crate")
  local where = line and " at line " .. line .. " of the file" or ""
  local quoted = ' "' .. root .. file .. '"'
  if not asLevel then
    check.that(has(printed(runIt), "-- The update command's code stopped" .. where .. "; saves do not write it:" .. quoted),
               name .. ": the update says where its code stopped")
  else
    runIt()
  end
  local saved
  local said = printed(function() saved = saveLevel(level) end)
  check.eq(saved, false, name .. ": not saved under another name")
  check.that(has(said, (asLevel and "-- Could not save the level: the level's own code it would write stopped at its load; fix the file " ..
                 "and load the level again:" or "-- Could not save the level: the update command's code it would write stopped; fix the file " ..
                 "and take it in again:") .. quoted), name .. ": the refusal names the file")
  check.eq(read(level .. "/load script.lua"), nil, name .. ": no script written")
  write(file, "-- Begin of auto-script\n-- End of auto-script" .. ownDoll)
  runIt()
  local made = dolls()
  check.eq(saveLevel(level), true, name .. ": fixed and taken in again, saved")
  for load = 1, 2 do
    loadLevel(level)
    check.eq(dolls(), made, name .. ": load " .. load .. " has every doll once")
    check.eq(saveLevel(level), true, name .. ": load " .. load .. " saves")
  end
end

-- Each thing the own code of a run makes remembers which code made it: a save leaves it out only
-- when the user part it writes is that code, which every load of the saved script runs again; a
-- thing made by other code (the open level's before a file was taken in, a file taken in before
-- another, another level's script run by loadScript) is written as an ordinary thing. Code that runs
-- another level's script makes that script's things again: they are left out with it. After every
-- save and load each thing is there once, or the save is refused and the script stays.
local function named(name) local n = 0 for i = 1, 100 do n = n + (getObjectInfo(i, QVX7_NAME) == name and 1 or 0) end return n end
local function doll(name) return '\nsetObjectInfo(make(qvx7_object, "doll"), QVX7_NAME, "' .. name .. '")\n' end
local otherLevel = "Data/Levels/madeby other"
os.execute("mkdir -p '" .. root .. otherLevel .. "'")
delete(qvx7_scene, true)
setObjectInfo(make(qvx7_object, "crate"), QVX7_NAME, "other crate")
check.eq(saveLevel(otherLevel), true, "the other level saved")
write(otherLevel .. "/load script.lua", read(otherLevel .. "/load script.lua") .. doll("other doll"))
local runOther = '\nloadScript("' .. otherLevel .. '/load script.lua")\n'
write("Data/taken b.lua", "-- Begin of auto-script\n-- End of auto-script" .. doll("taken b"))
write("Data/taken c.lua", "-- Begin of auto-script\n-- End of auto-script" .. doll("taken c"))
write("Data/taken other.lua", "-- Begin of auto-script\n-- End of auto-script" .. doll("taken d") .. runOther)
write("Data/taken load.lua", '-- Begin of auto-script\n-- End of auto-script\nloadLevel("' .. otherLevel .. '/")' .. doll("taken e"))
local madeBy = {
  -- name, what runs after the open level (own code making "own a") loaded, the names made, whether
  -- a save into the open level is written, whether saves of the copy after its loads are
  {"the open level's own code, then another file taken in", function() qvx7_UpdateScript_s("Data/taken b.lua") end,
   {"own a", "taken b"}, false, true},
  {"two files taken in one after the other", function()
    qvx7_UpdateScript_s("Data/taken b.lua")
    qvx7_UpdateScript_s("Data/taken c.lua")
  end, {"own a", "taken b", "taken c"}, false, true},
  {"another level's script run by loadScript", function() loadScript(otherLevel .. "/load script.lua") end,
   {"own a", "other crate", "other doll"}, true, true},
  -- Its copy's load runs the other level's script inside the load: saves of it are refused.
  {"another level's script run by loadScript from a file taken in", function() qvx7_UpdateScript_s("Data/taken other.lua") end,
   {"own a", "taken d", "other crate", "other doll"}, false, false},
  -- A level it loads is the open level, with its own script, as after a load from any script: what
  -- the code made after the load is that level's, and saves anywhere write that level's code.
  {"a file taken in that loads another level", function() qvx7_UpdateScript_s("Data/taken load.lua") end,
   {"other crate", "other doll", "taken e"}, true, true},
}
for i, row in ipairs(madeBy) do
  local name, runs, names, openSaves, copySaves = row[1], row[2], row[3], row[4], row[5]
  local level, copy = "Data/Levels/madeby open" .. i, "Data/Levels/madeby copy" .. i
  os.execute("mkdir -p '" .. root .. copy .. "'")
  routeLevel(level, doll("own a"))
  loadLevel(level)
  runs()
  local count = objects()
  local function once(when)
    for _, thing in ipairs(names) do check.eq(named(thing), 1, name .. ": " .. when .. ": " .. thing .. " once") end
    check.eq(objects(), count, name .. ": " .. when .. ": every object once")
  end
  once("the scene")
  check.eq(saveLevel(copy), true, name .. ": saved under another name")
  local before = read(level .. "/load script.lua")
  check.eq(saveLevel(level), openSaves, name .. ": saved into the open level")
  if not openSaves then check.eq(read(level .. "/load script.lua"), before, name .. ": the open level's script as it was") end
  for _, saved in ipairs({{copy, copySaves}, openSaves and {level, true} or nil}) do
    for load = 1, 3 do
      loadLevel(saved[1])
      once(saved[1] .. " load " .. load)
      check.eq(saveLevel(saved[1]), saved[2], name .. ": " .. saved[1] .. " load " .. load .. " saved")
    end
  end
end

-- A mesh file the load could not open, by its mode or for a folder by its name, may hold the whole
-- mesh: as for one not found, the save answers false and the script that loads it stays.
write(keptScript, whole)
write(kept .. "level mesh a.wtf", mesh)
local meshPath, away = root .. kept .. "level mesh a.wtf", root .. "Data/away.wtf"
local unopened = {
  {"a mesh file no one may read", "chmod 000 '" .. meshPath .. "'", "chmod 644 '" .. meshPath .. "'"},
  {"a folder by the mesh file's name", "mv '" .. meshPath .. "' '" .. away .. "' && mkdir '" .. meshPath .. "'",
   "rmdir '" .. meshPath .. "' && mv '" .. away .. "' '" .. meshPath .. "'"},
}
for _, case in ipairs(unopened) do
  local name, spoil, mend = case[1], case[2], case[3]
  os.execute(spoil)
  local files = listing()
  loadLevel("Data/Levels/kept")
  make(qvx7_object, "plank")
  check.eq(saveLevel("Data/Levels/kept"), false, name .. ": saveLevel answers false")
  check.eq(read(keptScript), whole, name .. ": the script as it was")
  check.eq(listing(), files, name .. ": no file added or removed")
  os.execute(mend)
end
check.eq(read(kept .. "level mesh a.wtf"), mesh, "the mesh file back as it was")

-- A level made of an imported mesh file whose texture, or whose material file, is not there: the
-- load reads the rest, so the save answers false and keeps the script that loads the file.
local function chunk3ds(id, data)
  local function le(n, count) local out = "" for i = 0, count - 1 do out = out .. string.char(math.floor(n / 256 ^ i) % 256) end return out end
  return le(id, 2) .. le(6 + #data, 4) .. data
end
local one, zero = "\0\0\128\63", "\0\0\0\0"
local wall3ds = chunk3ds(0x4D4D, chunk3ds(0x3D3D,
  chunk3ds(0xAFFF, chunk3ds(0xA000, "Wall\0") .. chunk3ds(0xA200, chunk3ds(0xA300, "wall.png\0"))) ..
  chunk3ds(0x4000, "box\0" .. chunk3ds(0x4100,
    chunk3ds(0x4110, "\3\0" .. zero .. zero .. zero .. one .. zero .. zero .. zero .. zero .. one) ..
    chunk3ds(0x4120, "\1\0" .. "\0\0\1\0\2\0\0\0")))))
local wallObj = "mtllib wall.mtl\nv 0 0 0\nv 1 0 0\nv 0 0 1\nvt 0 0\nvt 1 0\nvt 0 1\nusemtl Wall\nf 1/1 2/2 3/3\n"
local imported = {
  {"a 3DS whose material's texture is not there", "wall.3ds", {["wall.3ds"] = wall3ds}},
  {"an OBJ whose material's texture is not there", "wall.obj", {["wall.obj"] = wallObj, ["wall.mtl"] = "newmtl Wall\nmap_Kd wall.png\n"}},
  {"an OBJ whose material file is not there", "wall.obj", {["wall.obj"] = wallObj}},
  -- A texture file that does not read as a PNG is not loaded either.
  {"a 3DS whose material's texture is no PNG", "wall.3ds", {["wall.3ds"] = wall3ds, ["wall.png"] = "this is not a png file"}},
  {"an OBJ whose material's texture is a PNG cut short", "wall.obj", {["wall.obj"] = wallObj,
    ["wall.mtl"] = "newmtl Wall\nmap_Kd wall.png\n", ["wall.png"] = read("Data/Textures/drop.png"):sub(1, 40)}},
  -- An OBJ may name several material files: the one whose texture is not there comes first on two
  -- lines, then second on one line.
  {"an OBJ whose first of two mtllib lines names the material with the texture not there", "wall.obj",
   {["wall.obj"] = (wallObj:gsub("^mtllib wall%.mtl\n", "%0mtllib wall.a.mtl\n")), ["wall.a.mtl"] = "newmtl Floor\n",
    ["wall.mtl"] = "newmtl Wall\nmap_Kd wall.png\n"}},
  {"an OBJ whose mtllib line names that material file second", "wall.obj",
   {["wall.obj"] = (wallObj:gsub("^mtllib wall%.mtl", "mtllib wall.a.mtl wall.mtl")), ["wall.a.mtl"] = "newmtl Floor\n",
    ["wall.mtl"] = "newmtl Wall\nmap_Kd wall.png\n"}},
}
os.execute("mkdir -p '" .. root .. "Data/Imports'")
for _, row in ipairs(imported) do
  local name, meshFile, files = row[1], "Data/Imports/" .. row[2], row[3]
  os.execute("rm -f '" .. root .. "Data/Imports/'wall.*")
  for file, bytes in pairs(files) do write("Data/Imports/" .. file, bytes) end
  local text = whole:gsub('loadMesh%([^\n]*%)', 'loadMesh("' .. meshFile .. '")', 1)
  write(keptScript, text)
  local listed = listing()
  loadLevel("Data/Levels/kept")
  check.eq(triangles(), 1, name .. ": the triangle loaded")
  make(qvx7_object, "plank")
  check.eq(saveLevel("Data/Levels/kept"), false, name .. ": saveLevel answers false")
  check.eq(read(keptScript), text, name .. ": the script as it was")
  check.eq(listing(), listed, name .. ": no file added or removed")
  for file, bytes in pairs(files) do check.eq(read("Data/Imports/" .. file), bytes, name .. ": " .. file .. " as it was") end
  -- A save that went through takes a name for its mesh file: the next row starts with all of them.
  os.remove(root .. kept .. "level mesh b.wtf")
end
write(keptScript, whole)

-- A mesh file the script names that no call read (its line commented out or not run, a comment
-- naming another own file) was not read by the load, though an earlier load read it whole: the
-- save writes the mesh elsewhere and keeps the file as it lies.
local loadLine = check.meshLine("level mesh a.wtf")
local unrun = {
  {"the line commented out", "--" .. loadLine},
  {"the line in a block comment", "--[[ " .. loadLine .. " ]]"},
  {"the line under if false", "if false then " .. loadLine .. " end"},
  {"a comment naming another own file", "-- backup: " .. check.meshLine("level mesh b.wtf") .. "\n" .. loadLine},
  {"a comment naming it as an earlier save did", '-- backup: loadMesh("Data/Levels/kept/level mesh b.wtf")\n' .. loadLine},
}
for _, row in ipairs(unrun) do
  local name, line = row[1], row[2]
  write(keptScript, whole)
  write(kept .. "level mesh a.wtf", mesh)
  write(kept .. "level mesh b.wtf", mesh)
  loadLevel("Data/Levels/kept")
  local text = whole:gsub(loadLine:gsub("%p", "%%%0"), (line:gsub("%%", "%%%%")))
  check.that(text ~= whole, name .. ": changed")
  write(keptScript, text)
  loadLevel("Data/Levels/kept")
  make(qvx7_object, "plank")
  saveLevel("Data/Levels/kept")
  check.eq(read(kept .. "level mesh a.wtf"), mesh, name .. ": the first own mesh file kept")
  check.eq(read(kept .. "level mesh b.wtf"), mesh, name .. ": the second own mesh file kept")
  os.remove(root .. kept .. "level mesh c.wtf")
end
os.remove(root .. kept .. "level mesh b.wtf")
write(kept .. "level mesh a.wtf", mesh)

-- Mesh files that did not read whole: each stays, however many the script loads, and a mesh file
-- gone since an earlier load of the level in this session counts as not found.
write(keptScript, whole)
local damagedMesh = mesh:gsub("#Animations:", "#Bogus:\n1\n#Animations:")
write(kept .. "level mesh a.wtf", damagedMesh)
write(kept .. "level mesh b.wtf", damagedMesh)
write(keptScript, (whole:gsub(loadLine:gsub("%p", "%%%0") .. "\n", "%0" .. check.meshLine("level mesh b.wtf") .. "\n")))
loadLevel("Data/Levels/kept")
saveLevel("Data/Levels/kept")
check.eq(read(kept .. "level mesh a.wtf"), damagedMesh, "the first damaged mesh file kept")
check.eq(read(kept .. "level mesh b.wtf"), damagedMesh, "the second damaged mesh file kept")
os.remove(root .. kept .. "level mesh b.wtf")
os.remove(root .. kept .. "level mesh c.wtf")
write(kept .. "level mesh a.wtf", mesh)
write(keptScript, whole)
loadLevel("Data/Levels/kept")
os.rename(root .. kept .. "level mesh a.wtf", root .. "Data/away.wtf")
loadLevel("Data/Levels/kept")
make(qvx7_object, "plank")
check.eq(saveLevel("Data/Levels/kept"), false, "the mesh file gone since the last load: not saved")
check.eq(read(keptScript), whole, "the script that loads it as it was")
os.rename(root .. "Data/away.wtf", root .. kept .. "level mesh a.wtf")

-- A zero byte in the mesh file ends the line the load reads there: the file did not read whole, so it
-- stays as it is and the save writes the mesh beside it.
local zeroMesh = mesh:gsub("\nDefault\n", "\nDefault\0 stone, east wall\n", 1)
check.that(zeroMesh ~= mesh, "a zero byte in the material name")
write(keptScript, whole)
write(kept .. "level mesh a.wtf", zeroMesh)
loadLevel("Data/Levels/kept")
check.eq(saveLevel("Data/Levels/kept"), true, "zero byte: saved beside the mesh file")
check.eq(read(kept .. "level mesh a.wtf"), zeroMesh, "zero byte: the mesh file kept")
check.that(read(kept .. "level mesh b.wtf") ~= nil, "zero byte: the mesh written under another own name")
os.remove(root .. kept .. "level mesh b.wtf")
write(kept .. "level mesh a.wtf", mesh)

-- Back whole, it loads and saves again.
write(keptScript, whole)
loadLevel("Data/Levels/kept")
check.eq(userCode and userCode(), 1, "the user part ran")
check.eq(saveLevel("Data/Levels/kept"), true, "a whole level saves")
check.eq(read(keptScript), whole, "unchanged")

-- The marker line edited while the level is open: the user part cannot be told apart, so the file
-- stays as edited.
local edited = (whole:gsub("%-%- End of auto%-script", "-- End of autoscript")) .. "added = 1\n"
write(keptScript, edited)
check.eq(saveLevel("Data/Levels/kept"), false, "no marker line: not saved")
check.eq(read(keptScript), edited, "the script as edited")

-- A script update whose user part does not compile: a save anywhere writes no script that would not
-- load.
write(keptScript, whole)
loadLevel("Data/Levels/kept")
write("Data/Levels/new/typo.lua", "function typo() retrun 1 end\n")
qvx7_UpdateScript_s("Data/Levels/new/typo.lua")
local newScript = read(script)
check.eq(saveLevel("Data/Levels/kept"), true, "the current level keeps the user part on disk")
check.eq(read(keptScript), whole, "which compiles")
os.execute("chmod 644 '" .. root .. script .. "'")
check.eq(saveLevel("Data/Levels/new"), false, "saved into another folder, the cached one would not compile")
check.eq(read(script), newScript, "that folder's script as it was")

-- A save removes an own mesh file the script loads only when it is the very file this session read
-- whole and one the user may write. Any other stays as it lies: one made read-only, one changed on
-- disk since the load, one in a level this session did not load. The changed mesh takes another own
-- name, and the level loads whole.
local function mode(path) return io.popen("stat -c %a '" .. root .. path .. "'"):read("*l") end
local function cut(path) local b = read(path); write(path, b:sub(1, math.floor(#b * 0.6))) end
local stays = {
  {"a mesh file made read-only", true, function(path) os.execute("chmod 444 '" .. root .. path .. "'") end},
  {"a mesh file cut on disk after the load", true, cut},
  {"a cut mesh file of a level not loaded", false, cut},
}
for i, row in ipairs(stays) do
  local name, loaded, spoil = row[1], row[2], row[3]
  local level = "Data/Levels/own" .. i
  local ownMesh = level .. "/level mesh a.wtf"
  os.execute("mkdir -p '" .. root .. level .. "'")
  delete(qvx7_scene, true)
  check.floor(5)
  check.eq(saveLevel(level), true, name .. ": the level saved")
  loadLevel(loaded and level or "Data/Levels/new")
  spoil(ownMesh)
  local bytes = read(ownMesh)
  drawVertex(20, 0, 20); drawLine(21, 0, 20); drawLine(20, 0, 21)
  check.eq(saveLevel(level), true, name .. ": saved with the changed mesh")
  check.eq(read(ownMesh), bytes, name .. ": kept as it lies")
  check.eq(check.loadedMeshes(level)[1], level .. "/level mesh b.wtf", name .. ": the changed mesh in another own file")
end

-- Saved into again and again from another level, each time after a load of that one, a level keeps
-- one mesh file: the one the last save wrote.
local other = "Data/Levels/own1"
for round = 1, 4 do
  loadLevel("Data/Levels/new")
  drawVertex(30 + round, 0, 30); drawLine(31 + round, 0, 30); drawLine(30 + round, 0, 31)
  check.eq(saveLevel(other), true, "saved into another level, round " .. round)
end
check.eq(io.popen("LC_ALL=C ls '" .. root .. other .. "'"):read("*a"),
         "level mesh a.wtf\nlevel mesh b.wtf\nload script.lua\n", "the read-only mesh file and the last one saved")

-- Each file a save writes takes the mode of the one it replaces: a level made private stays so.
local private = "Data/Levels/private"
os.execute("mkdir -p '" .. root .. private .. "'")
delete(qvx7_scene, true)
check.floor(5)
check.eq(saveLevel(private), true, "the private level saved")
os.execute("chmod 600 '" .. root .. private .. "/load script.lua' '" .. root .. private .. "/level mesh a.wtf'")
loadLevel(private)
drawVertex(20, 0, 20); drawLine(21, 0, 20); drawLine(20, 0, 21)
check.eq(saveLevel(private), true, "the private level saved with a changed mesh")
check.eq(mode(private .. "/load script.lua"), "600", "the script's mode")
check.eq(mode(private .. "/level mesh b.wtf"), "600", "the new mesh file's mode, that of the one it replaced")
check.eq(read(private .. "/level mesh a.wtf"), nil, "the replaced mesh file removed")

-- A scene clear ends the level mesh's tie to its file: the next level saved writes a mesh file of its
-- own, with nothing of the old file's animations.
os.execute("mkdir -p '" .. root .. "Data/Levels/animated' '" .. root .. "Data/Levels/other'")
delete(qvx7_scene, true)
check.floor(5)
check.eq(saveLevel("Data/Levels/animated"), true, "a level to give animations")
local animatedMesh = "Data/Levels/animated/level mesh a.wtf"
write(animatedMesh, (read(animatedMesh):gsub("#Animations:\n0$", "#Animations:\n0\nthe old file's tail")))
loadLevel("Data/Levels/animated")
delete(qvx7_scene, true)
check.eq(getSceneInfo(QVX7_MESH_FILE), "", "no mesh file after the scene clear")
check.floor(3)
check.eq(saveLevel("Data/Levels/other"), true, "a new level saved")
local otherMesh = check.loadedMeshes("Data/Levels/other")[1]
check.eq(otherMesh, "Data/Levels/other/level mesh a.wtf", "the new level's own mesh file")
check.that(not read(otherMesh):find("the old file's tail", 1, true), "nothing of the old mesh file's animations")

-- The root bone line (rest angles and box scale) and the Default material are the level's: a level
-- whose mesh file sets none, loaded after one that turned the root and gave the Default material a
-- texture and a shader, or a new level after a scene clear (which frees every texture and shader),
-- has the Default material of a fresh start and saves the plain root line and no texture or shader.
local rootMesh = "Data/Levels/rooted/level mesh a.wtf"
os.execute("mkdir -p '" .. root .. "Data/Levels/rooted' '" .. root .. "Data/Levels/unrooted'")
delete(qvx7_scene, true)
check.floor(5)
check.eq(saveLevel("Data/Levels/rooted"), true, "a level to turn the root of")
check.eq(saveLevel("Data/Levels/unrooted"), true, "a level with no root line")
local plainRoot = read(rootMesh):match("#BoneOrientations:\n1\n([^\n]*)\n")
check.that(plainRoot, "the root line written")
write(rootMesh, (read(rootMesh):gsub("(#BoneOrientations:\n1\n)[^\n]*", "%10,10.000000,0.000000,0.000000/2.500000,1.000000,1.000000", 1)))
local unrootedMesh = "Data/Levels/unrooted/level mesh a.wtf"
write(unrootedMesh, (read(unrootedMesh):gsub("#BoneOrientations:\n1\n[^\n]*\n", "", 1)))
local followers = {
  {"the next level loaded", function() loadLevel("Data/Levels/unrooted") end},
  {"a new level after a scene clear", function() delete(qvx7_scene, true); check.floor(5) end},
}
os.execute("mkdir -p '" .. root .. "Data/Shaders/plain'")
write("Data/Shaders/plain/plain.vs", "void main() { gl_Position = ftransform(); }\n")
write("Data/Shaders/plain/plain.fs", "void main() { gl_FragColor = vec4(1.0); }\n")
local dressedDefault = freshDefault:gsub("\n11\n", "\n13\n", 1)
  :gsub("\nlux=false\n", "%0texture=1,Data/Textures/drop.png\nshader=Data/Shaders/plain/\n", 1)
for _, row in ipairs(followers) do
  loadLevel("Data/Levels/rooted")
  qvx7_SetMeshMaterialInfo_is(1, dressedDefault)
  check.eq(qvx7_GetMeshMaterialInfo_i_s(1), dressedDefault, row[1] .. ": the Default material dressed before")
  row[2]()
  check.eq(qvx7_GetMeshMaterialInfo_i_s(1), freshDefault, row[1] .. ": the Default material of a fresh start")
  make(qvx7_object, "plank")
  check.eq(saveLevel("Data/Levels/unrooted"), true, row[1] .. ": saved")
  local saved = check.loadedMeshes("Data/Levels/unrooted")[1]
  check.eq(saved and read(saved):match("#BoneOrientations:\n1\n([^\n]*)\n"), plainRoot, row[1] .. ": the plain root line")
  check.that(saved and not read(saved):find("\ntexture=", 1, true) and not read(saved):find("\nshader=", 1, true),
             row[1] .. ": no texture or shader in the mesh file")
end

-- Names a script gives that the mesh file could not keep as given (a line break, longer than the
-- field) are refused with a console line; the name stays as it was, and no material is made (two
-- names cut alike would be one in the saved mesh and its exports).
qvx7_CreatePath_s("route")
qvx7_CreateMesh_tag_s("lid")
local tags = qvx7_GetMesh_tagsList__s()
local refused = {"red\nbrick", "a\rb", string.rep("n", 300)}
local nameLines, realPrint = 0, print
print = function(text)
  if tostring(text):find("-- Name refused: a name is one line that fits its field:", 1, true) then nameLines = nameLines + 1 end
  realPrint(text)
end
for _, name in ipairs(refused) do
  qvx7_SetMeshMaterialName_is(1, name)
  qvx7_CreateMaterial_s(name)
  setMaterialInfo(get(qvx7_material, 0, 1), QVX7_NAME, name)
  qvx7_SetPathName_is(1, name)
  qvx7_CreatePath_s(name)
  qvx7_SetMesh_tagName_is(1, name)
  qvx7_CreateMesh_tag_s(name)
end
print = realPrint
check.eq(nameLines, 7 * #refused, "a console line for each name refused")
check.eq(qvx7_GetMeshMaterialsList__s(), "Default", "the material keeps its name and no material was made")
check.eq(qvx7_GetPathsList__s(), "route\n", "the path keeps its name and no path was made")
check.eq(qvx7_GetMesh_tagsList__s(), tags, "the mesh tag keeps its name and no mesh tag was made")
qvx7_SetMeshMaterialName_is(1, "#Animations of the door")
check.eq(qvx7_GetMeshMaterialsList__s(), "#Animations of the door", "a one-line name is taken")

-- A model in a folder so deep that with the application folder in front its path is longer than
-- 1023 characters, the most a path below Data/WTF/ may have: the object keeps the whole path, and
-- the level saved with it loads it back.
local segment = string.rep("d", 200) .. "/"
local deep = segment:rep(4) .. string.rep("e", 196) .. "/crate.wtf"
os.execute("mkdir -p '" .. root .. "Data/WTF/" .. deep:match("^(.*)/") .. "' '" .. root .. "Data/Levels/deep'")
write("Data/WTF/" .. deep, read("Data/WTF/crate.wtf"))
check.that(#(root .. "Data/WTF/" .. deep) > 1023, "the model's full path is longer than 1023 characters")
delete(qvx7_scene, true)
setObjectInfo(make(qvx7_object, deep), QVX7_NAME, "deep")
check.eq(getObjectInfo(get(qvx7_object, "deep"), QVX7_MODEL), deep, "the object's whole model path")
check.eq(saveLevel("Data/Levels/deep"), true, "the level with the deep model saved")
loadLevel("Data/Levels/deep")
check.eq(get(qvx7_object, "deep") and getObjectInfo(get(qvx7_object, "deep"), QVX7_MODEL), deep, "loaded back with it")

-- A mesh file whose material name is longer than the field (64 characters) reads in part, the name
-- cut: a save would make the script load the cut name from a new file. It fails and writes nothing;
-- with the material renamed to fit, the level saves into a new own mesh file and keeps the old one.
local longLevel = "Data/Levels/longname/"
os.execute("mkdir -p '" .. root .. longLevel .. "'")
local longName = string.rep("m", 64) .. "A"
write(longLevel .. "level mesh a.wtf", (mesh:gsub("\n#Materials:\n1\n[^\n]*\n", "\n#Materials:\n1\n" .. longName .. "\n")))
write(longLevel .. "load script.lua", (whole:gsub("Data/Levels/kept/", longLevel)))
local longFiles = {read(longLevel .. "load script.lua"), read(longLevel .. "level mesh a.wtf")}
check.that(longFiles[2]:find(longName, 1, true), "the long name in the mesh file")
loadLevel(longLevel:sub(1, -2))
check.eq(saveLevel(longLevel:sub(1, -2)), false, "a cut material name: not saved")
check.eq(read(longLevel .. "load script.lua"), longFiles[1], "the script as it was")
check.eq(read(longLevel .. "level mesh a.wtf"), longFiles[2], "the mesh file as it was")
check.eq(read(longLevel .. "level mesh b.wtf"), nil, "no mesh file added")
qvx7_SetMeshMaterialName_is(2, "renamed")  -- after "Default"
check.eq(saveLevel(longLevel:sub(1, -2)), true, "renamed to fit: saved")
check.eq(read(longLevel .. "level mesh a.wtf"), longFiles[2], "the mesh file read in part kept")
check.that(read(longLevel .. "level mesh b.wtf"):find("\nrenamed\n", 1, true), "the new own mesh file holds the new name")

-- A level whose user part saves while the level loads (itself and another level): the load has not
-- read the level whole yet, so each such save answers false and writes nothing; the level keeps its
-- files, its own mesh file among them, and saves once loaded.
local selfLevel, otherLevel = "Data/Levels/selfsave", "Data/Levels/selfother"
os.execute("mkdir -p '" .. root .. selfLevel .. "' '" .. root .. otherLevel .. "'")
delete(qvx7_scene, true)
check.floor(5)
check.eq(saveLevel(selfLevel), true, "the level saved")
write(selfLevel .. "/load script.lua", read(selfLevel .. "/load script.lua") ..
  '\ninnerSaves = {saveLevel("' .. selfLevel .. '"), saveLevel("' .. otherLevel .. '")}\n')
local selfFiles = {read(selfLevel .. "/load script.lua"), read(selfLevel .. "/level mesh a.wtf")}
loadLevel(selfLevel)
check.eq(innerSaves[1], false, "a save of itself while it loads answers false")
check.eq(innerSaves[2], false, "a save of another level while it loads answers false")
check.eq(read(selfLevel .. "/load script.lua"), selfFiles[1], "its script as it was")
check.eq(read(selfLevel .. "/level mesh a.wtf"), selfFiles[2], "its own mesh file as it was")
check.eq(read(otherLevel .. "/load script.lua"), nil, "nothing written into the other level")
check.eq(triangles(), 2, "the floor loaded")
check.eq(saveLevel(selfLevel), true, "once loaded, it saves")

-- A font or sound whose files did not load (a name mistyped) is not the level's: the save leaves it
-- out (a text box on such a font is saved with no font, as an emitter with no sample), and the level
-- opens whole in a new session and saves.
local typos = {
  {"a font whose images did not load", 'loadFont("Data/FontPngs/typo_1.png", "Data/FontPngs/typo_2.png")'},
  {"a font whose second image did not load", 'loadFont("Data/FontPngs/default32_1.png", "Data/FontPngs/typo_2.png")'},
  {"a sound that did not load", 'loadSound("Data/Sounds/typo.ogg")'},
  {"a text box on a font whose first image did not load",
   'loadFont("Data/FontPngs/typo_1.png", "Data/FontPngs/default32_2.png")\nmake(qvx7_text_box, "Data/FontPngs/typo_1.png")'},
  {"a text box on a font whose images did not load",
   'loadFont("Data/FontPngs/typo_1.png", "Data/FontPngs/typo_2.png")\nmake(qvx7_text_box, "Data/FontPngs/typo_1.png")'},
}
for i, row in ipairs(typos) do
  local name, level = row[1], "Data/Levels/typo" .. i
  routeLevel(level)
  loadLevel(level)
  loadstring(row[2])()
  check.eq(saveLevel(level), true, name .. ": saved")
  check.that(not read(level .. "/load script.lua"):find("typo", 1, true), name .. ": not in the script")
  local printed = check.session('loadLevel("' .. level .. '")\nprint("SAVED " .. tostring(saveLevel("' .. level .. '")))')
  check.that(not printed:find("Not found", 1, true), name .. ": the level opens whole")
  check.eq(printed:match("SAVED (%a+)"), "true", name .. ": and saves")
end
check.finish()

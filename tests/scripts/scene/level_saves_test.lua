-- Level saves through the real program: saveLevel's answer, a mesh drawn in a new level, code added
-- to the user part while the level is open, and a level script made read-only.
loadScript("Data/testlib/check.lua")

local root = os.getenv("QVX7_APP_FOLDER")
local read, write = check.readFile, check.writeFile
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
check.that(read(script):find('loadMesh("Data/Levels/new/level mesh a.wtf")\n', 1, true), "the script loads the own mesh file")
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
check.finish()

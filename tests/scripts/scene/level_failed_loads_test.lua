-- What a save may not write over after a load that went wrong: a level load that cleared the scene
-- and then found no script it could read leaves the open level named, and a save into that level
-- answers false; the mesh save commands keep a mesh file that the level load read only in part, one
-- the import does not read at all and one made read-only.
loadScript("Data/testlib/check.lua")

local root = os.getenv("QVX7_APP_FOLDER")
local read, write = check.readFile, check.writeFile
local function listing(L) return io.popen("cd '" .. root .. L .. "' && LC_ALL=C md5sum * 2>&1"):read("*a") end

-- A small level saved whole, with code of its own after the generated part.
local function newLevel(L)
  os.execute("mkdir -p '" .. root .. L .. "'")
  delete(qvx7_scene, true)
  check.floor(5)
  make(qvx7_object, "crate")
  assert(saveLevel(L))
  write(L .. "/load script.lua", read(L .. "/load script.lua") .. "\nfunction userCode() return 1 end\n")
  return L .. "/load script.lua", L .. "/level mesh a.wtf"
end

local failures = {
  {"a folder that does not exist", function(B) os.execute("rm -r '" .. root .. B .. "'") end},
  {"a script no one may read", function(B) os.execute("chmod 000 '" .. root .. B .. "/load script.lua'") end},
  {"a folder where the script goes", function(B)
    os.remove(root .. B .. "/load script.lua")
    os.execute("mkdir '" .. root .. B .. "/load script.lua'")
  end},
}
for i, failure in ipairs(failures) do
  local name, spoil = failure[1], failure[2]
  local A, B = "Data/Levels/open" .. i, "Data/Levels/broken" .. i
  newLevel(B)
  spoil(B)
  newLevel(A)
  local files = listing(A)
  loadLevel(A)
  loadLevel(B)
  check.eq(qvx7_GetLevelName__s(), A, name .. ": the open level stays named")
  check.eq(saveLevel(A), false, name .. ": a save into it answers false")
  check.eq(saveLevel(A .. "/."), false, name .. ": under another spelling too")
  check.eq(listing(A), files, name .. ": its files as they were")
  loadLevel(A)
  check.eq(userCode and userCode(), 1, name .. ": it loads whole")
  check.eq(saveLevel(A), true, name .. ": and saves once loaded again")
end

-- The mesh save commands, like the level save, keep the mesh file the load read in part: however
-- it is named and whatever the format asked for, in the load's session and once a save has kept it
-- and the level is loaded again (its script then loads another file, and what is on disk decides).
-- A whole file is written over as before.
local _, mesh = newLevel("Data/Levels/partmesh")
local whole = read(mesh)
write(mesh, whole:sub(1, math.floor(#whole * 0.6)))
local cut = read(mesh)
loadLevel("Data/Levels/partmesh")
local moments = {
  {"in the load's session", function() end},
  {"after a save and another load", function()
    check.eq(saveLevel("Data/Levels/partmesh"), true, "the save keeps the file and saves beside it")
    check.eq(read(mesh), cut, "the save kept the file read in part")
    loadLevel("Data/Levels/partmesh")
  end},
}
for _, moment in ipairs(moments) do
  local when = moment[1]
  moment[2]()
  saveMesh(mesh)
  saveMesh("Data/Levels/partmesh/./level mesh a.wtf")
  qvx7_SaveMeshAsWTF_sf(root .. mesh, 100)
  qvx7_SaveMeshAsOBJ_sf(root .. mesh, 100)
  qvx7_SaveMeshAs3DS_sf(root .. mesh, 100)
  qvx7_SaveMeshAs3DS_sf(mesh, 100)
  check.eq(qvx7_SaveMesh_sf_b(root .. mesh, 100), false, when .. ": the mesh save command answers false")
  check.eq(read(mesh), cut, when .. ": the mesh file read in part as it was")
  check.eq(read("Data/Levels/partmesh/level mesh a.mtl"), nil, when .. ": and no material file beside it")
  local copy = "Data/Levels/partmesh/copy.wtf"
  saveMesh(copy)
  local first = read(copy)
  check.that(first, when .. ": another file saves")
  qvx7_SaveMeshAsWTF_sf(root .. copy, 200)
  check.that(read(copy) ~= first, when .. ": and a whole file is written over")
end

-- Nor do they write over a file the import does not read at all or one the user made read-only,
-- which no load has seen: what is on disk decides. A refused save leaves the scene's mesh file.
os.execute("mkdir -p '" .. root .. "Data/kept'")
local kept = {
  {"a UTF-8 BOM before a text model", "Data/kept/bom.wtf", function(file) write(file, "\239\187\191" .. whole) end},
  {"an empty file", "Data/kept/empty.wtf", function(file) write(file, "") end},
  {"an OBJ file with a line and a point", "Data/kept/lines.obj", function(file)
    write(file, "v 0 0 0\nv 1 0 0\nv 0 0 1\nf 1 2 3\nl 1 2\np 3\n")
  end},
  {"an OBJ vertex with letters behind a number", "Data/kept/letters.obj", function(file)
    write(file, "v 0 0 0\nv 1 0 0\nv 0 0 1abc\nf 1 2 3\n")
  end},
  {"a read-only text model", "Data/kept/ro.wtf", function(file)
    write(file, whole)
    os.execute("chmod 444 '" .. root .. file .. "'")
  end},
}
for _, row in ipairs(kept) do
  local name, file = row[1], row[2]
  row[3](file)
  local bytes, meshFile = read(file), getSceneInfo(QVX7_MESH_FILE)
  check.eq(qvx7_SaveMesh_sf_b(root .. file, 100), false, name .. ": the mesh save command answers false")
  qvx7_SaveMeshAs3DS_sf(root .. file, 100)
  qvx7_SaveMeshAsOBJ_sf(root .. file, 100)
  check.eq(read(file), bytes, name .. ": the file as it was")
  check.eq(getSceneInfo(QVX7_MESH_FILE), meshFile, name .. ": and the scene's mesh file")
end
check.finish()

-- The animations of a level's mesh file belong to the level mesh, not to the last file touched:
-- importing another mesh into the level or exporting the mesh elsewhere before a save keeps them in
-- the mesh file the save writes, byte for byte.
loadScript("Data/testlib/check.lua")

local root = os.getenv("QVX7_APP_FOLDER")
local read, write = check.readFile, check.writeFile
local animations = "2\nKick\n2\n0,30\nmorph=2,0,0.2,0,60,0,10\n0,30\nmorph=3,0,0,0,-30,0,0\n" ..
  "Hop\n1\n0,0.5\nset=3,0,0.25,0,0,15,25\n"
local doll = read("Data/WTF/doll.wtf")
write("Data/WTF/dancer.wtf", (doll:gsub("#Animations:\n0\n$", "#Animations:\n" .. animations)))
write("Data/WTF/waver.wtf", (doll:gsub("#Animations:\n0\n$", "#Animations:\n1\nWave\n1\n0,1\nset=2,0,0,0,0,0,9\n")))

local function meshOf(level)
  return check.loadedMeshes(level)[1]
end

local function holdsAnimations(path)
  local text = path and read(path)
  return text ~= nil and text:sub(-#animations) == animations
end

-- A level saved by the program whose mesh file then gets the dancer, animations and all.
local function animatedLevel(level)
  os.execute("mkdir -p '" .. root .. level .. "'")
  delete(qvx7_scene, true)
  check.floor(5)
  check.eq(saveLevel(level), true, level .. " made")
  write(meshOf(level), read("Data/WTF/dancer.wtf"))
  loadLevel(level)
end

-- Rows: what the user does between the level's load and its save.
local rows = {
  {"another mesh imported", function() loadMesh("Data/WTF/plank.wtf") end},
  {"the mesh exported elsewhere", function()
    saveMesh("Data/exported.wtf")
    check.that(holdsAnimations("Data/exported.wtf"), "the export carries the level's animations")
  end},
  {"a mesh with animations of its own imported", function() loadMesh("Data/WTF/waver.wtf") end},
  {"the whole mesh deleted, then a mesh with animations of its own imported", function()
    qvx7_SelectWholeMesh()
    qvx7_DeleteMesh_b(true)
    loadMesh("Data/WTF/waver.wtf")
  end},
}
for i, row in ipairs(rows) do
  local level = "Data/Levels/animated" .. i
  animatedLevel(level)
  row[2]()
  check.eq(saveLevel(level), true, row[1] .. ": saved")
  check.that(holdsAnimations(meshOf(level)), row[1] .. ": the saved mesh file holds the level's animations")
  loadLevel(level)
  check.eq(saveLevel(level), true, row[1] .. ": loaded and saved again")
  check.that(holdsAnimations(meshOf(level)), row[1] .. ": and still holds them")
end
check.that(read("Data/WTF/waver.wtf"):find("Wave", 1, true), "the file whose animations the level left out stays")

-- A level without animations whose mesh is exported over a model with animations of its own: the
-- level's mesh file takes none of them.
local plain = "Data/Levels/plain"
os.execute("mkdir -p '" .. root .. plain .. "'")
delete(qvx7_scene, true)
check.floor(5)
check.eq(saveLevel(plain), true, "a level without animations made")
loadLevel(plain)
write("Data/user.wtf", read("Data/WTF/waver.wtf"))
saveMesh("Data/user.wtf")
make(qvx7_object, "plank")
check.eq(saveLevel(plain), true, "saved after an export over a model with animations")
check.that(not read(meshOf(plain)):find("Wave", 1, true), "the level's mesh file takes none of the model's animations")

-- A level mesh file with CR LF line ends: the save writes it all with LF, and an LF file with the
-- same animations imported into the level then reads whole.
local crlf = "Data/Levels/crlf"
animatedLevel(crlf)
write(meshOf(crlf), (read("Data/WTF/dancer.wtf"):gsub("\n", "\r\n")))
loadLevel(crlf)
drawVertex(1, 2, 3)
check.eq(saveLevel(crlf), true, "the CR LF level saved")
check.that(not read(meshOf(crlf)):find("\r", 1, true), "the saved mesh file has no CR")
check.that(holdsAnimations(meshOf(crlf)), "and holds the level's animations")
loadLevel(crlf)
check.eq(qvx7_LoadMesh_sf_b(root .. "Data/WTF/dancer.wtf", 100), true, "the same animations from an LF file read whole")

-- A level mesh file whose animation list does not read whole (cut short, or a line holding a number
-- that is not finite): the level keeps the file as it is, takes none of its animations, and each
-- session's save writes a file that reads back whole, holding none of them.
local kick = "1\nKick\n2\n0,30\nmorph=2,0,0.2,0,60,0,10\n0,30\nmorph=3,0,0,0,-30,0,0\n"
local damagedLists = {
  {"last instruction line missing", (kick:gsub("morph=3,0,0,0,%-30,0,0\n$", ""))},
  {"animation count too big", (kick:gsub("^1\n", "2\n"))},
  {"instruction count too big", (kick:gsub("Kick\n2\n", "Kick\n9\n"))},
  {"target 1e999", (kick:gsub("0,0.2,0", "0,1e999,0"))},
  {"target nan", (kick:gsub("0,0.2,0", "0,nan,0"))},
  {"time inf", (kick:gsub("0,30\nmorph=3", "0,inf\nmorph=3"))},
  {"time -nan", (kick:gsub("0,30\nmorph=2", "-nan,30\nmorph=2"))},
}
for i, row in ipairs(damagedLists) do
  local level = "Data/Levels/damaged" .. i
  animatedLevel(level)
  local kept = meshOf(level)
  local bytes = (doll:gsub("#Animations:\n0\n$", "#Animations:\n" .. row[2]))
  write(kept, bytes)
  for session = 1, 3 do
    loadLevel(level)
    drawVertex(session, 2, 3)
    check.eq(saveLevel(level), true, row[1] .. ": saved in session " .. session)
    check.eq(read(kept), bytes, row[1] .. ": the damaged file kept as it was")
    for _, path in ipairs(check.loadedMeshes(level)) do
      if path ~= kept then
        check.that(not read(path):find("Kick", 1, true), row[1] .. ": " .. path .. " holds none of the damaged list")
        delete(qvx7_scene, true)
        check.eq(qvx7_LoadMesh_sf_b(root .. path, 100), true, row[1] .. ": " .. path .. " reads back whole")
      end
    end
  end
end

-- An import that brought the level nothing, or one taken back with undo, leaves the level's
-- animations and author as they were: the save writes none of the file's.
local hop = "#Animations:\n1\nHop\n1\n0,0.5\nset=3,0,0.25,0,0,15,25\n"
local imports = 0
local function importOf(text)
  imports = imports + 1
  local path = "Data/brought" .. imports .. ".wtf"
  write(path, (text:gsub("#Animations:\n0\n$", hop):gsub("#Author: [^\n]*", "#Author: someone else", 1)))
  return qvx7_LoadMesh_sf_b(root .. path, 100)
end
local broughtNothing = {
  {"a vertex that is not finite", function()
    return importOf((doll:gsub("198.000000,594.000000,%-99.000000,1", "1e999,594.000000,-99.000000,1", 1))) end, false},
  {"the vertex count line damaged", function() return importOf((doll:gsub("#Vertices:\n27\n", "#Vertices:\n27x\n", 1))) end, false},
  {"an import taken back with undo", function()
    qvx7_PushMeshToUndoCache()
    local whole = importOf(doll)
    qvx7_MeshUndo()
    return whole
  end, true},
}
for i, row in ipairs(broughtNothing) do
  local level = "Data/Levels/nothing" .. i
  os.execute("mkdir -p '" .. root .. level .. "'")
  delete(qvx7_scene, true)
  check.floor(5)
  check.eq(saveLevel(level), true, row[1] .. ": level made")
  loadLevel(level)
  check.eq(row[2](), row[3], row[1] .. ": the import's answer")
  make(qvx7_object, "plank")
  check.eq(saveLevel(level), true, row[1] .. ": saved")
  local saved = read(meshOf(level))
  check.that(not saved:find("Hop", 1, true), row[1] .. ": the level's mesh file holds none of the file's animations")
  check.that(not saved:find("someone else", 1, true), row[1] .. ": nor its author")
end

-- "Save mesh as" over a model with CR LF line ends and animations of its own: the file keeps them,
-- with LF line ends throughout.
write("Data/crlf user.wtf", (read("Data/WTF/waver.wtf"):gsub("\n", "\r\n")))
loadLevel(plain)
saveMesh("Data/crlf user.wtf")
check.that(not read("Data/crlf user.wtf"):find("\r", 1, true), "the export over a CR LF model has no CR")
check.that(read("Data/crlf user.wtf"):find("Wave", 1, true), "and keeps the model's animations")

-- Any order of imports, exports, saves and loads: after each save the level's mesh file holds the
-- level's animations.
local steps = {
  function() loadMesh("Data/WTF/plank.wtf") end,
  function(level, k) saveMesh("Data/exported" .. k .. ".wtf") end,
  function(level) check.eq(saveLevel(level), true, "a save in the sweep") end,
  function(level) loadLevel(level) end,
  function() qvx7_SelectWholeMesh() qvx7_DeleteMesh_b(true) end,
}
for seed = 1, 4 do
  math.randomseed(seed)
  local level = "Data/Levels/sweep" .. seed
  animatedLevel(level)
  for k = 1, 12 do
    steps[math.random(#steps)](level, k)
    check.that(holdsAnimations(meshOf(level)), "seed " .. seed .. " step " .. k .. ": the level's animations kept")
  end
end
check.finish()

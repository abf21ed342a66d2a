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
  return read(level .. "/load script.lua"):match('loadMesh%("([^"]*)"%)')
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

-- The reduction on meshes whose triangles have no area (squashed flat, to a line, to a point): it
-- reduces them, and every vertex place and texture coordinate it leaves is finite, so the mesh and
-- the level still save. A reduction whose texture coordinates would go beyond 1e6 leaves the mesh as
-- it was. A seeded sweep of random edits ending in reductions and subdivisions holds the same.
loadScript("Data/testlib/check.lua")

local root = os.getenv("QVX7_APP_FOLDER")
local folder = "Data/Levels/reduce/"
os.execute("mkdir -p '" .. root .. folder .. "'")

-- What the mesh saved as a text model holds: its text, vertex count, and every number of its vertex
-- lines (x, y, z) and triangle lines (u, v of each corner); nil when the save refused.
local function saved(name)
  if not qvx7_SaveMesh_sf_b(root .. folder .. name .. ".wtf", 100) then return nil end
  local text = check.readFile(folder .. name .. ".wtf")
  local m = {text = text, vertices = tonumber(text:match("#Vertices:\n(%d+)")), places = {}, uvs = {}}
  for line in text:gmatch("[^\n]+") do
    local fields = {}
    for f in line:gmatch("[^,]+") do fields[#fields + 1] = f end
    if #fields == 4 and line:find(",") then
      for k = 1, 3 do m.places[#m.places + 1] = tonumber(fields[k]) end
    elseif #fields == 9 then
      for k = 4, 9 do m.uvs[#m.uvs + 1] = tonumber(fields[k]) end
    end
  end
  return m
end

-- Whether every value is a finite number within limit (a NaN is within nothing).
local function within(values, limit)
  for _, x in ipairs(values) do
    if not (x and math.abs(x) < math.huge and math.abs(x) <= limit) then return false end
  end
  return true
end

-- The mesh saves and holds finite places and texture coordinates within `uvLimit`.
local function checkUsable(m, what, uvLimit)
  check.that(m ~= nil, what .. ": the mesh saves")
  if not m then return end
  check.that(within(m.places, math.huge), what .. ": every vertex place is finite")
  check.that(within(m.uvs, uvLimit), what .. ": every texture coordinate is finite and within " .. uvLimit)
end

local function selectAll() qvx7_SelectWholeMesh() end

-- Rows: what, how the floor (u across x, v across z, from 0 to 1) is made degenerate (scales are per
-- cent), the target.
local rows = {
  {"floor squashed flat in x, zero width (what a random-edit sweep found)", function() selectAll(); qvx7_ScaleSelectedMesh_3f(0, 1, 1) end, 3},
  {"extruded floor squashed to a line", function()
    selectAll(); qvx7_ExtrudeSelectedMesh_fb(1, true); selectAll(); qvx7_ScaleSelectedMesh_3f(0, 1, 0)
  end, 3},
  {"floor squashed to one point", function() selectAll(); qvx7_ScaleSelectedMesh_3f(0, 0, 0) end, 3},
  {"floor squashed to a sliver (x by 1e-6 per cent)", function() selectAll(); qvx7_ScaleSelectedMesh_3f(1e-6, 1, 1) end, 3},
}

for i, row in ipairs(rows) do
  delete(qvx7_scene, true)
  check.floor(5, true)
  row[2]()
  selectAll()
  qvx7_PolyReductionDownToVertexCount_i(row[3])
  local m = saved("row" .. i)
  checkUsable(m, row[1], 2)
  check.eq(m and m.vertices, row[3], row[1] .. ": the vertices left")
end

-- The level itself saves after the reduction of a squashed floor.
delete(qvx7_scene, true)
check.floor(5, true)
rows[1][2]()
selectAll()
qvx7_PolyReductionDownToVertexCount_i(3)
os.execute("mkdir -p '" .. root .. folder .. "level'")
check.eq(saveLevel(folder .. "level"), true, "the level with the reduced squashed floor saves")

-- A flat unit square (split along 0-2) whose triangle 0, 3, 2 stretches its texture to +-1e6: the
-- collapse of vertex 0 onto vertex 1 would put u = 2e6 at the moved corner. The reduction does nothing.
local square = table.concat({
  "Quorvex Mdl", "0", "#Author: tests", "#Date: today", "#Notes: a stretched square", "#PNG: 0", "",
  "#Bones:", "0", "#Vertices:", "4",
  "0.000000,0.000000,0.000000,0", "660.000000,0.000000,0.000000,0",
  "660.000000,0.000000,660.000000,0", "0.000000,0.000000,660.000000,0",
  "#Paths:", "0", "#Groups:", "0", "#BoneOrientations:", "0", "#Edges:", "0",
  "#Materials:", "1", "Wood", "1", "smooth=0", "2",
  "0,2,1,0,0,0,0,0,0", "0,3,2,0,0,-1000000,0,1000000,0",
  "#Animations:", "0", "",
}, "\n")
check.writeFile(folder .. "square.wtf", square)
delete(qvx7_scene, true)
check.eq(qvx7_LoadMesh_sf_b(root .. folder .. "square.wtf", 100), true, "the stretched square loads")
selectAll()
local before = saved("square before")
qvx7_PolyReductionDownToVertexCount_i(3)
local after = saved("square after")
check.eq(after and after.text, before and before.text, "a reduction to a texture coordinate of 2e6 leaves the mesh as it was")

-- The sweep: a few random edits that favour shapes without area, then a reduction of the whole mesh
-- and a subdivision. The numbers come from a generator of this script's own, so a seed always makes
-- the same edits.
local state
local function random(n)  -- 1 .. n
  state = state * 16807 % 2147483647
  return state % n + 1
end
local function between(a, b) return a + (b - a) * random(1000) / 1000 end

local edits = {
  function() local x, z = between(-5, 5), between(-5, 5); drawVertex(x, 0, z); drawLine(x + 1, 0, z); drawLine(x, 0, z + 1); drawLine(x, 0, z) end,
  function() selectAll(); qvx7_ScaleSelectedMesh_3f(0, 1, 1) end,
  function() selectAll(); qvx7_ScaleSelectedMesh_3f(0, 1, 0) end,
  function() selectAll(); qvx7_ScaleSelectedMesh_3f(0, 0, 0) end,
  function() selectAll(); qvx7_ScaleSelectedMesh_3f(1e-30, 1e-30, 1e-30) end,
  function() selectAll(); qvx7_ScaleSelectedMeshTo_3f(1, 1, 1) end,
  function() selectAll(); qvx7_ExtrudeSelectedMesh_fb(between(-1, 1), true) end,
  function() selectAll(); qvx7_CombineSelectedMeshOverlaps_f(between(0, 2)) end,
  function() selectAll(); qvx7_RotateSelectedMesh_6f(between(-90, 90), between(-90, 90), 0, 0, 0, 0) end,
  function() qvx7_GenerateAndApplyMeshCylindricUVMapping() end,
  function() qvx7_GenerateAndApplyMeshUVMapping_5fb3f(between(0, 2), between(0, 2), 0, 0, 0, true, 0, 1, 0) end,
  function() selectAll(); qvx7_DuplicateMesh() end,
  function() selectAll(); qvx7_SubdivideMesh() end,
}

for _, seed in ipairs({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}) do
  state = seed
  delete(qvx7_scene, true)
  check.floor(5, true)
  for _ = 1, 8 do edits[random(#edits)]() end
  local what = "seed " .. seed
  selectAll()
  local start = saved(what .. " start")
  local target = random(9) - 1
  qvx7_PolyReductionDownToVertexCount_i(target)
  local reduced = saved(what .. " reduced")
  checkUsable(reduced, what .. ", reduced", 1e6)
  if start and reduced then check.eq(reduced.vertices, math.min(start.vertices, target), what .. ": the vertices left") end
  selectAll()
  local polys = qvx7_GetNumberOfPolys__i()
  qvx7_SubdivideMesh()
  checkUsable(saved(what .. " subdivided"), what .. ", subdivided", 1e6)
  check.eq(qvx7_GetNumberOfPolys__i(), 4 * polys, what .. ": the subdivision quarters each triangle")
end

check.finish()

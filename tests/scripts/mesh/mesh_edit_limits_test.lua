-- Mesh commands given finite numbers whose result would leave a vertex place or a texture coordinate
-- that is not finite or beyond 1e6: each row's command leaves the loaded crate as it was (its bounds,
-- and the file it saves to, byte for byte). The mesh is a floor with the crate on it, so that the
-- whole of it has an up direction to extrude along. Turning a point about another hands back finite numbers.
loadScript("Data/testlib/check.lua")

local root = os.getenv("QVX7_APP_FOLDER")
local folder = "Data/Levels/edits/"
os.execute("mkdir -p '" .. root .. folder .. "'")

local function freshCrate()
  qvx7_DeleteMesh_b(true)
  check.floor(20)
  check.eq(qvx7_LoadMesh_sf_b("Data/WTF/crate.wtf", 100), true, "the crate loads")
  qvx7_SelectWholeMesh()
end

-- The text of the mesh saved to a new file; nil when the save wrote nothing.
local function saved(name)
  qvx7_SaveMeshAsWTF_sf(root .. folder .. name .. ".wtf", 100)
  return check.readFile(folder .. name .. ".wtf")
end

-- Rows: what, the commands.
local rows = {
  {"UV scale of 1e20 three times", function() for i = 1, 3 do qvx7_ScaleUVMapping_2f(1e20, 1e20) end end},
  {"UV scale of 1e7", function() qvx7_ScaleUVMapping_2f(1e7, 1) end},
  {"UV offset of 3e38 three times", function() for i = 1, 3 do qvx7_OffsetUVMapping_2f(3e38, 3e38) end end},
  {"alignment to a step of 1e-45", function() qvx7_SetMeshAlignmentSize_f(1e-45); qvx7_AlignMesh() end},
  {"alignment to a step of 1e-38", function() qvx7_SetMeshAlignmentSize_f(1e-38); qvx7_AlignMesh() end},
  {"planar UVs of size 1e-45", function() qvx7_GenerateAndApplyMeshUVMapping_5fb3f(1e-45, 1e-45, 0, 0, 0, false, 0, 1, 0) end},
  {"planar UVs offset by 3e38", function() qvx7_GenerateAndApplyMeshUVMapping_5fb3f(1, 1, 3e38, 3e38, 0, false, 0, 1, 0) end},
  {"extrusion by 3e38 twice", function() qvx7_ExtrudeSelectedMesh_fb(3e38, false); qvx7_ExtrudeSelectedMesh_fb(3e38, false) end},
  {"extrusion by 2e6", function() qvx7_ExtrudeSelectedMesh_fb(2e6, false) end},
  {"scale by 1e9 per cent", function() qvx7_ScaleSelectedMesh_3f(1e9, 100, 100) end},
  {"scale to a size of 3e38", function() qvx7_ScaleSelectedMeshTo_3f(3e38, 0, 0) end},
  {"move to 2e6", function() qvx7_SetMeshPosition_3f(2e6, 0, 0) end},
  {"move to 2e6 without undo", function() qvx7_SetMeshPositionNoUndo_3f(0, -2e6, 0) end},
  {"turn about a centre 1e6 away", function() qvx7_RotateSelectedMesh_6f(0, 0, 180, 1e6, 0, 0) end},
}

freshCrate()
local before = check.pack(qvx7_GetMeshBounds__6f())
local text = saved("before")
check.that(text ~= nil and #text > 0, "the crate saves")

for i, row in ipairs(rows) do
  freshCrate()
  qvx7_SetMeshAlignmentSize_f(4)
  row[2]()
  qvx7_SelectWholeMesh()
  check.values(check.pack(qvx7_GetMeshBounds__6f()), before, row[1] .. ": the bounds")
  check.eq(saved("row" .. i), text, row[1] .. ": the saved mesh")
end

-- A command that keeps its edit still does: the crate moves by 10.
freshCrate()
qvx7_SetMeshPosition_3f(10, 0, 0)
local moved = check.pack(qvx7_GetMeshBounds__6f())
check.that(math.abs(moved[1] - before[1] - (10 - (before[1] + before[2]) / 2)) < 1e-3, "a move within reach is made")

-- Points turned about a centre: a result past the float range gives the point back as it was.
local turns = {
  {"180 degrees about a centre 6.8e38 away", {3.4e38, 0, 0, -3.4e38, 0, 0, 0, 180, 0}, {3.4e38, 0, 0}},
  {"45 degrees about the origin to a length of 4.2e38", {3e38, 3e38, 0, 0, 0, 0, 0, 0, 45}, {3e38, 3e38, 0}},
  {"90 degrees about the origin", {1, 0, 0, 0, 0, 0, 0, 0, 90}, {0, 1, 0}},
}
for _, t in ipairs(turns) do
  local p = check.pack(qvx7_RotatePointAroundPoint_9f_3f(unpack(t[2])))
  for k = 1, 3 do
    check.that(math.abs(p[k] - t[3][k]) <= 1e-6 * math.max(1, math.abs(t[3][k])), t[1] .. " [" .. k .. "]: " .. tostring(p[k]))
  end
end

check.finish()

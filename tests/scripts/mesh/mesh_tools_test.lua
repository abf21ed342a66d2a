-- The mesh tools through the editor commands of the real program: a terrain from an image, the UV
-- sizes that fit it, the repair commands and the reduction.
loadScript("Data/testlib/check.lua")

local function bounds()
  local minX, maxX, minY, maxY, minZ, maxZ = qvx7_GetMeshBounds__6f()
  return minX, maxX, minZ, maxZ
end

check.passes({
  function()
    qvx7_CreateMeshFromImage_s2f2i("Data/FontPngs/default32_1.png", 64, 10, 16, 15)
    local minX, maxX, minZ, maxZ = bounds()
    check.eq(minX, -32, "the terrain starts half its size left of the origin")
    check.eq(maxX, 28, "and ends one step short of the far edge")
    local sizeU, sizeV = qvx7_GetMatchingUVSizesForMesh_fb3f_2f(0, true, 0, 1, 0)
    check.eq(sizeU, 60, "the matching size along x")
    check.eq(sizeV, maxZ - minZ, "the matching size along z")
    qvx7_GenerateAndApplyMeshUVMapping_5fb3f(sizeU, sizeV, 0, 0, 0, true, 0, 1, 0)
    qvx7_GenerateAndApplyMeshCylindricUVMapping()
    qvx7_ScaleUVMapping_2f(2, 2)
    qvx7_OffsetUVMapping_2f(0.5, 0.5)
    qvx7_RemoveDuplicateEdges()
    qvx7_RemoveDoubleSidedFacesAndFixFacings()
    qvx7_SelectUnclosedEdges()
    qvx7_PolyReductionDownToVertexCount_i(40)
    local afterX = select(2, bounds())
    check.that(afterX <= 28, "the reduction keeps the terrain inside its bounds")
    qvx7_SelectWholeMesh()
    qvx7_CombineSelectedMeshOverlaps_f(1000)
    minX, maxX, minZ, maxZ = bounds()
    check.eq(minX, maxX, "welding everything leaves one point")
  end,
})

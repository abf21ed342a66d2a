-- Level bones through the editor commands of the real program: the code table made at start-up, a
-- bone made from a placed vertex, attaching, the bone list, and a deleted joint taking its bone along.
loadScript("Data/testlib/check.lua")

check.passes({
  function()
    check.eq(qvx7_GetMeshBonesList__s(), "None 0", "no bones at start")
    qvx7_UpdateBones()  -- no bone of a model is selected: nothing to announce
    drawVertex(0, 0, 0)
    qvx7_MakeBoneFromVertex_2s("Hip", "None")
    drawVertex(0, 1, 0)
    qvx7_MakeBoneFromVertex_2s("Knee", "Hip")
    drawVertex(1, 2, 0)
    qvx7_AttachVertexToBone_s("Knee")
    check.eq(qvx7_GetMeshBonesList__s(), "None 0\nHip 1\nKnee 2", "two bones")
    qvx7_SetMeshBoneRotationAndScale_s6f("Knee", 0, 0, 90, 2, 2, 2)
    qvx7_ClusterMeshBones()
    qvx7_SelectMeshBone_s("Knee")
    qvx7_DeleteMesh_b(false)
    check.eq(qvx7_GetMeshBonesList__s(), "None 0\nHip 1", "the knee joint deleted")
    qvx7_SelectMeshAttachedToBone_s("Hip")
    local x, y = qvx7_GetMeshCentroid__3f()
    check.eq(x, 0, "only the hip joint is selected (x)")
    check.eq(y, 0, "only the hip joint is selected (y)")
  end,
})

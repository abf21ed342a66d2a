// Tests of the level-mesh editor commands: which raise the mesh-changed flag, and their own bodies.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "mesh/mesh_commands.h"
#include "mesh/mesh_magic_catch.h"
#include "mesh/mesh_select.h"
#include "mesh/mesh_topology.h"
#include "mesh_fixtures.h"
#include "scene/scene_commands.h"

class MeshCommands : public ::testing::Test {
  protected:
    void SetUp() override { ResetMesh(); }
};

static void FreeText(char *text) { free(text); }

TEST_F(MeshCommands, EachCommandRaisesTheMeshChangedFlagOrNotAsItsRowSays)
{
    const struct {
        const char *name;
        std::function<void()> run;
        bool raises;
    } rows[] = {
        {"DuplicateMesh", qvx7_DuplicateMesh, true},
        {"InvertMeshFaces", qvx7_InvertMeshFaces, true},
        {"AlignMesh", qvx7_AlignMesh, true},
        {"MakeMeshSmoothShaded_b", [] { qvx7_MakeMeshSmoothShaded_b(true); }, false},
        {"DeleteMesh_b", [] { qvx7_DeleteMesh_b(false); }, true},
        {"SelectWholeMesh", qvx7_SelectWholeMesh, true},
        {"InvertMeshSelection", qvx7_InvertMeshSelection, true},
        {"ExtrudeSelectedMesh_fb", [] { qvx7_ExtrudeSelectedMesh_fb(1, true); }, true},
        {"ScaleSelectedMesh_3f", [] { qvx7_ScaleSelectedMesh_3f(100, 100, 100); }, true},
        {"ScaleSelectedMeshTo_3f", [] { qvx7_ScaleSelectedMeshTo_3f(1, 1, 1); }, true},
        {"MirrorSelectedMesh_3i", [] { qvx7_MirrorSelectedMesh_3i(1, 0, 0); }, true},
        {"SelectAVisibleVertex__b", [] { qvx7_SelectAVisibleVertex(); }, false},
        {"SelectConnectedMesh", qvx7_SelectConnectedMesh, true},
        {"MakeInvisible", qvx7_MakeInvisible, false},
        {"ShowAll", qvx7_ShowAll, false},
        {"MeshFaceAwayFromCamera", qvx7_MeshFaceAwayFromCamera, true},
        {"MeshSetFacing_b3f", [] { qvx7_MeshSetFacing_b3f(true, 0, 0, 0); }, true},
        {"HideFaces_b", [] { qvx7_HideFaces_b(true); }, false},
        {"PushMeshToUndoCache", qvx7_PushMeshToUndoCache, false},
        {"MeshUndo", qvx7_MeshUndo, true},
        {"RemoveFromMesh_tag_i", [] { qvx7_RemoveFromMesh_tag_i(1); }, false},
        {"AddToMesh_tag_i", [] { qvx7_AddToMesh_tag_i(1); }, false},
        {"CreateMesh_tag_s", [] { qvx7_CreateMesh_tag_s("x"); }, false},
        {"DeleteMesh_tag_i", [] { qvx7_DeleteMesh_tag_i(1); }, false},
        {"SetMesh_tagName_is", [] { qvx7_SetMesh_tagName_is(1, "y"); }, false},
        {"SelectMesh_tagVertices_ib", [] { qvx7_SelectMesh_tagVertices_ib(1, true); }, false},
        {"SetMesh_tagVisibility_ib", [] { qvx7_SetMesh_tagVisibility_ib(1, false); }, false},
        {"SetDefaultMesh_tag_i", [] { qvx7_SetDefaultMesh_tag_i(1); }, false},
        {"GetMesh_tagsList__s", [] { FreeText(qvx7_GetMesh_tagsList__s()); }, false},
        {"SubdivideMesh", qvx7_SubdivideMesh, false},
        {"MagicCatch_fb", [] { qvx7_MagicCatch_fb(1, false); }, false},
        {"RotateSelectedMesh_6f", [] { qvx7_RotateSelectedMesh_6f(0, 10, 0, 0, 0, 0); }, true},
        {"SetMeshPosition_3f", [] { qvx7_SetMeshPosition_3f(1, 1, 1); }, true},
        {"SetMeshPositionNoUndo_3f", [] { qvx7_SetMeshPositionNoUndo_3f(1, 1, 1); }, true},
        {"SetFacePos_b3f", [] { qvx7_SetFacePos_b3f(false, 0, 0, 0); }, false},
        {"GetMeshBounds__6f", [] { FreeText(qvx7_GetMeshBounds__6f()); }, false},
        {"GetMeshCentroid__3f", [] { FreeText(qvx7_GetMeshCentroid__3f()); }, false},
        {"GetNumberOfPolys__i", [] { FreeText(qvx7_GetNumberOfPolys__i()); }, false},
    };
    for (const auto &row : rows) {
        ResetMesh();
        MakeCube();
        qvx7_CreateMG("t");
        SelectVertices({0, 1, 2, 3});
        row.run();
        EXPECT_EQ(gSendUpdateMeshEvent, row.raises) << row.name;
    }
}

TEST_F(MeshCommands, SelectionCommandsLeaveHiddenVerticesAlone)
{
    MakeCube();
    gVertices[3].visible = 0;
    gVertices[3].selected = 1;
    SelectVertices({3, 5});
    qvx7_InvertMeshSelection();
    EXPECT_TRUE(gVertices[3].selected);
    EXPECT_FALSE(gVertices[5].selected);
    EXPECT_EQ(CountSelected(), 7);
    qvx7_InvertMeshSelection();
    EXPECT_EQ(CountSelected(), 2);

    SelectVertices({});
    qvx7_SelectWholeMesh();
    EXPECT_FALSE(gVertices[3].selected);
    EXPECT_EQ(CountSelected(), 7);
}

TEST_F(MeshCommands, SelectingAVisibleVertexTakesTheFirstOrReportsNone)
{
    MakeCube();
    for (uint32_t i = 0; i < 3; i++) gVertices[i].visible = 0;
    SelectAll();
    EXPECT_TRUE(qvx7_SelectAVisibleVertex());
    EXPECT_EQ(CountSelected(), 1);
    EXPECT_TRUE(gVertices[3].selected);

    for (uint32_t i = 0; i < gNumVertices; i++) gVertices[i].visible = 0;
    EXPECT_FALSE(qvx7_SelectAVisibleVertex());
    EXPECT_EQ(CountSelected(), 0);
}

TEST_F(MeshCommands, TheTriangleCountAndDeletingTheWholeMesh)
{
    char *count = qvx7_GetNumberOfPolys__i();
    EXPECT_STREQ(count, "0");
    free(count);
    MakeCube();
    count = qvx7_GetNumberOfPolys__i();
    EXPECT_STREQ(count, "12");
    free(count);

    qvx7_CreateMesh_tag_s("kept");
    qvx7_AddVertexToMG(0, 0);
    qvx7_PushMeshToUndoCache();
    qvx7_DeleteMesh_b(true);
    EXPECT_EQ(gNumVertices, 0u);
    ASSERT_EQ(gNumMGs, 1u);
    EXPECT_EQ(gMGs[0].numVertices, 0u);
    qvx7_MeshUndo();
    EXPECT_EQ(gNumTriangles, 12u);
    EXPECT_EQ(gMGs[0].numVertices, 1u);
}

// Every bulk edit appends many records; each must write through the array as it is after the append.
TEST_F(MeshCommands, BulkEditsSurviveTheArraysMovingUnderThem)
{
    const struct {
        const char *name;
        void (*run)();
    } edits[] = {
        {"duplicate", qvx7_DuplicateMesh},
        {"subdivide", qvx7_SubdivideMesh},
        {"extrude", [] { qvx7_ExtrudeSelectedMesh_fb(1, true); }},
        {"undo", [] {
             qvx7_PushMeshToUndoCache();
             qvx7_DeleteMesh_b(true);
             qvx7_MakeMeshArrays();  // back to room for 16, so the restore grows them
             qvx7_MeshUndo();
         }},
    };
    for (const auto &edit : edits) {
        ResetMesh();
        MakeGrid(5);  // 50 triangles in room for 64
        SelectAll();
        const MeshTriangle last = gTriangles[gNumTriangles - 1];
        edit.run();
        EXPECT_EQ(gTriangles[49].material, last.material) << edit.name;
        for (uint32_t t = 0; t < gNumTriangles; t++)
            for (uint32_t c : gTriangles[t].vertices) ASSERT_LT(c, gNumVertices) << edit.name << " triangle " << t;
    }
}

// Tests of the level-mesh editor commands: which raise the mesh-changed flag, and their own bodies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "editor/mesh_magic_catch.h"
#include "mesh/mesh_commands.h"
#include "mesh/mesh_select.h"
#include "mesh/mesh_topology.h"
#include "mesh_fixtures.h"
#include "scene/scene_commands.h"
#include "support/editor_command.h"

// Every test starts from an empty mesh, so no vertices, groups, undo slots or the mesh-changed
// flag carry over from an earlier test.
class MeshCommands : public ::testing::Test {
  protected:
    void SetUp() override { ResetMesh(); }
};

// Each command runs through its Lua binding, as scripts call it, on a cube with a group and a
// selection; the flag must be what the command's row in the command table says.
TEST_F(MeshCommands, EachCommandRaisesTheMeshChangedFlagOrNotAsItsRowSays)
{
    // Each entry is the text of a Lua call; the part before the first '(' must match a name in
    // LuaEditorBinding, and the arguments only need to be ones the command accepts on the cube.
    const char *calls[] = {
        "qvx7_DuplicateMesh()",
        "qvx7_InvertMeshFaces()",
        "qvx7_AlignMesh()",
        "qvx7_MakeMeshSmoothShaded_b(true)",
        "qvx7_DeleteMesh_b(false)",
        "qvx7_SelectWholeMesh()",
        "qvx7_InvertMeshSelection()",
        "qvx7_ExtrudeSelectedMesh_fb(1, true)",
        "qvx7_ScaleSelectedMesh_3f(100, 100, 100)",
        "qvx7_ScaleSelectedMeshTo_3f(1, 1, 1)",
        "qvx7_MirrorSelectedMesh_3i(1, 0, 0)",
        "qvx7_SelectAVisibleVertex__b()",
        "qvx7_SelectConnectedMesh()",
        "qvx7_MakeInvisible()",
        "qvx7_ShowAll()",
        "qvx7_MeshFaceAwayFromCamera()",
        "qvx7_MeshSetFacing_b3f(true, 0, 0, 0)",
        "qvx7_HideFaces_b(true)",
        "qvx7_PushMeshToUndoCache()",
        "qvx7_MeshUndo()",
        "qvx7_RemoveFromMesh_tag_i(1)",
        "qvx7_AddToMesh_tag_i(1)",
        "qvx7_CreateMesh_tag_s('x')",
        "qvx7_DeleteMesh_tag_i(1)",
        "qvx7_SetMesh_tagName_is(1, 'y')",
        "qvx7_SelectMesh_tagVertices_ib(1, true)",
        "qvx7_SetMesh_tagVisibility_ib(1, false)",
        "qvx7_SetDefaultMesh_tag_i(1)",
        "qvx7_GetMesh_tagsList__s()",
        "qvx7_SubdivideMesh()",
        "qvx7_MagicCatch_fb(1, false)",
        "qvx7_RotateSelectedMesh_6f(0, 10, 0, 0, 0, 0)",
        "qvx7_SetMeshPosition_3f(1, 1, 1)",
        "qvx7_SetMeshPositionNoUndo_3f(1, 1, 1)",
        "qvx7_SetFacePos_b3f(false, 0, 0, 0)",
        "qvx7_GetMeshBounds__6f()",
        "qvx7_GetMeshCentroid__3f()",
        "qvx7_GetNumberOfPolys__i()",
    };
    for (const char *call : calls) {
        // The command name is the text up to the first '(': for example "qvx7_AlignMesh()" gives
        // "qvx7_AlignMesh".
        std::string name(call, strchr(call, '(') - call);
        const EditorCommand *row = std::find_if(std::begin(LuaEditorBinding), std::end(LuaEditorBinding),
                                                [&](const EditorCommand &c) { return name == c.name; });
        // Stops the test before row is read when a call names no row in the table.
        ASSERT_NE(row, std::end(LuaEditorBinding)) << name;
        // Each call gets a fresh cube, because the reset also clears gSendUpdateMeshEvent;
        // otherwise one command's flag would leak into the next check.
        ResetMesh();
        MakeCube();
        // The group made here is tag number 1 for the tag commands in the list, which count tags
        // from 1.
        qvx7_CreateMG("t");
        SelectVertices({0, 1, 2, 3});
        RunEditorCommand(call);
        // The flag is expected raised exactly when the row's raises field is kRaisesMesh, and
        // expected clear for every other value.
        EXPECT_EQ(gSendUpdateMeshEvent, row->raises == kRaisesMesh) << name;
    }
}

TEST_F(MeshCommands, SelectionCommandsLeaveHiddenVerticesAlone)
{
    MakeCube();
    gVertices[3].visible = 0;
    gVertices[3].selected = 1;
    // Vertex 3 stays hidden and selected. Inverting flips only the seven visible vertices: 5 goes
    // off and the other six come on, so 6 plus the hidden 3 gives 7. Inverting again leaves 5 plus
    // 3, so 2.
    SelectVertices({3, 5});
    qvx7_InvertMeshSelection();
    EXPECT_TRUE(gVertices[3].selected);
    EXPECT_FALSE(gVertices[5].selected);
    EXPECT_EQ(CountSelected(), 7);
    qvx7_InvertMeshSelection();
    EXPECT_EQ(CountSelected(), 2);

    // With nothing selected, selecting the whole mesh reaches only the seven visible vertices.
    // Hidden vertex 3 stays unselected.
    SelectVertices({});
    qvx7_SelectWholeMesh();
    EXPECT_FALSE(gVertices[3].selected);
    EXPECT_EQ(CountSelected(), 7);
}

TEST_F(MeshCommands, SelectingAVisibleVertexTakesTheFirstOrReportsNone)
{
    MakeCube();
    // Vertices 0 to 2 are hidden, so the first visible vertex is 3. Selecting it also clears the
    // other selected vertices.
    for (uint32_t i = 0; i < 3; i++) gVertices[i].visible = 0;
    SelectAll();
    EXPECT_TRUE(qvx7_SelectAVisibleVertex());
    EXPECT_EQ(CountSelected(), 1);
    EXPECT_TRUE(gVertices[3].selected);

    // With every vertex hidden the command returns false and still clears the whole selection.
    for (uint32_t i = 0; i < gNumVertices; i++) gVertices[i].visible = 0;
    EXPECT_FALSE(qvx7_SelectAVisibleVertex());
    EXPECT_EQ(CountSelected(), 0);
}

TEST_F(MeshCommands, TheTriangleCountAndDeletingTheWholeMesh)
{
    // The count comes back as a string that the caller frees. The empty mesh gives "0" and the
    // cube gives its 12 triangles.
    char *count = qvx7_GetNumberOfPolys__i();
    EXPECT_STREQ(count, "0");
    free(count);
    MakeCube();
    count = qvx7_GetNumberOfPolys__i();
    EXPECT_STREQ(count, "12");
    free(count);

    qvx7_CreateMesh_tag_s("kept");
    qvx7_AddVertexToMG(0, 0);
    // The undo snapshot is taken while group "kept" holds vertex 0. Deleting the mesh keeps the
    // group but empties its member list. Undo then brings back both the triangles and that
    // membership.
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
        // A copy taken by value, so it stays valid after the edit has reallocated gTriangles.
        // Index 49 must still hold the same triangle afterwards.
        const MeshTriangle last = gTriangles[gNumTriangles - 1];
        edit.run();
        EXPECT_EQ(gTriangles[49].material, last.material) << edit.name;
        // Every triangle corner must name an existing vertex after the edit.
        for (uint32_t t = 0; t < gNumTriangles; t++)
            for (uint32_t c : gTriangles[t].vertices) ASSERT_LT(c, gNumVertices) << edit.name << " triangle " << t;
    }
}

// Tests of the two-slot undo: snapshot, undo, redo, the never-filled slot, groups and tree nodes.
#include <gtest/gtest.h>

#include "mesh/mesh_globals.h"
#include "mesh_fixtures.h"
#include "scene/scene_globals.h"
#include "support/editor_command.h"

class MeshUndo : public ::testing::Test {
  protected:
    // Every test starts from ResetMesh, and the tests that undo before any snapshot depend on that
    // empty start.
    void SetUp() override { ResetMesh(); }
};

TEST_F(MeshUndo, UndoRestoresADeletedVertexWithItsUsersAndGroupsAndASecondUndoRedoes)
{
    MakeCube();
    qvx7_CreateMG("g");
    qvx7_CreateMG("h");
    // The first argument is the group index, so vertex 3 and vertex 7 both join "h"; deleting
    // group 0 later shifts "h" to index 0.
    qvx7_AddVertexToMG(1, 3);
    qvx7_AddVertexToMG(1, 7);
    // The snapshot holds the cube and both groups; the deletions after it are what the undo must
    // reverse.
    qvx7_PushMeshToUndoCache();
    EXPECT_FALSE(gSendUpdateMeshEvent);
    qvx7_DeleteVertex(3);
    qvx7_DeleteMG(0);

    RunEditorCommand("qvx7_MeshUndo()");
    EXPECT_TRUE(gSendUpdateMeshEvent);
    EXPECT_EQ(gNumVertices, 8u);
    EXPECT_EQ(gNumEdges, 18u);
    EXPECT_EQ(gNumTriangles, 12u);
    ASSERT_EQ(gNumMGs, 2u);
    ASSERT_EQ(gMGs[1].numVertices, 2u);
    EXPECT_EQ(gMGs[1].vertices[0], 3u);
    ASSERT_EQ(gVertices[3].numGroups, 1u);
    EXPECT_EQ(gVertices[3].groups[0], 1u);

    // With two slots, a second undo swaps back, so it acts as a redo to the state after both
    // deletions.
    qvx7_MeshUndo();
    EXPECT_EQ(gNumVertices, 7u);
    ASSERT_EQ(gNumMGs, 1u);
    EXPECT_EQ(gMGs[0].numVertices, 1u);
}

TEST_F(MeshUndo, UndoBeforeAnySnapshotEmptiesTheMeshAndASecondUndoBringsItBack)
{
    MakeCube();
    qvx7_CreateMG("g");
    qvx7_AddVertexToMG(0, 0);
    qvx7_SetDefaultMesh_tag_i(1);
    // No snapshot was taken, so the other slot is still the never-filled one and swapping to it
    // empties the mesh.
    qvx7_UndoInMesh();
    EXPECT_EQ(gNumVertices + gNumEdges + gNumTriangles + gNumMGs, 0u);
    EXPECT_EQ(gOpenedMG, -1);
    qvx7_UndoInMesh();
    EXPECT_EQ(gNumTriangles, 12u);
    EXPECT_EQ(gNumMGs, 1u);
    EXPECT_EQ(gOpenedMG, -1);  // the undo closed the open group
}

TEST_F(MeshUndo, ASnapshotAfterAnUndoOverwritesWhatARedoWouldRestore)
{
    qvx7_MakeMeshCopyForUndo();                    // empty
    qvx7_NewVertex(1, 0, 0);                       // state A
    // The undo swaps slots, so state A survives in the slot that a redo would restore.
    qvx7_UndoInMesh();                             // back to empty; A is in the other slot
    qvx7_MakeMeshCopyForUndo();                    // overwrites A
    qvx7_NewVertex(2, 0, 0);                       // state B
    // The slots now hold empty and B, so this undo gives empty and the next gives the vertex at x
    // = 2, not A.
    qvx7_UndoInMesh();
    EXPECT_EQ(gNumVertices, 0u);
    qvx7_UndoInMesh();
    ASSERT_EQ(gNumVertices, 1u);
    EXPECT_EQ(gVertices[0].x, 2.0f);
}

TEST_F(MeshUndo, RestoredRecordsHoldNoTreeNode)
{
    MakeTwoTriangles();
    // Any non-null pointer serves, since the test only checks that the restore clears it while
    // keeping the drawn flag.
    gTriangles[0].ownerNode = reinterpret_cast<AABBNode *>(&gTriangles[0]);  // as after a rebuild
    gTriangles[0].drawn = 1;
    qvx7_MakeMeshCopyForUndo();
    qvx7_UndoInMesh();
    qvx7_UndoInMesh();
    EXPECT_EQ(gTriangles[0].ownerNode, nullptr);
    EXPECT_EQ(gTriangles[0].drawn, 1);
}

TEST_F(MeshUndo, PathsEditedSinceTheSnapshotComeBackWithTheMeshAndAlternateOnRedo)
{
    MakeTwoTriangles();
    qvx7_CreatePath("a");
    qvx7_AddPointToPath(0, 1, 2, 3);
    qvx7_CreatePath("empty");
    qvx7_MakeMeshCopyForUndo();
    gPaths[0].points[0].x = 9;                 // edits after the snapshot
    qvx7_AddPointToPath(0, 4, 5, 6);
    qvx7_DeletePath(1);
    qvx7_CreatePath("new");

    qvx7_UndoInMesh();
    ASSERT_EQ(gNumPaths, 2u);
    EXPECT_STREQ(gPaths[1].name, "empty");
    EXPECT_EQ(gPaths[1].points, nullptr);
    ASSERT_EQ(gPaths[0].numPoints, 1u);
    EXPECT_EQ(gPaths[0].points[0].x, 1.0f);
    gPaths[0].points[0].y = 7;                 // the restored points are the present state's own
    // The other slot still reads y = 2 after the edit, so the undo gave the present state its own
    // copy of the points.
    EXPECT_EQ(gUndoPaths[gCurrentUndoArrays == 0 ? 1 : 0][0].points[0].y, 2.0f);

    qvx7_UndoInMesh();                         // redo
    ASSERT_EQ(gNumPaths, 2u);
    EXPECT_STREQ(gPaths[1].name, "new");
    ASSERT_EQ(gPaths[0].numPoints, 2u);
    EXPECT_EQ(gPaths[0].points[0].x, 9.0f);
    EXPECT_EQ(gPaths[0].points[1].z, 6.0f);
}

TEST_F(MeshUndo, UndoBeforeAnySnapshotEmptiesThePathsAndASecondUndoBringsThemBack)
{
    qvx7_CreatePath("a");
    qvx7_AddPointToPath(0, 1, 2, 3);
    // With no snapshot, the undo also leaves the path array null, not just empty.
    qvx7_UndoInMesh();
    EXPECT_EQ(gNumPaths, 0u);
    EXPECT_EQ(gPaths, nullptr);
    qvx7_UndoInMesh();
    ASSERT_EQ(gNumPaths, 1u);
    EXPECT_STREQ(gPaths[0].name, "a");
    ASSERT_EQ(gPaths[0].numPoints, 1u);
    EXPECT_EQ(gPaths[0].points[0].z, 3.0f);
}

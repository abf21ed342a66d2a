// The mesh reset: it frees the arrays, the groups and both undo slots with everything they own, and
// returns every mesh global to its start value.
#include <gtest/gtest.h>

#include "mesh/mesh_fixtures.h"
#include "mesh/mesh_globals.h"
#include "mesh/mesh_groups.h"
#include "mesh/mesh_undo.h"
#include "mesh/paths.h"

TEST(MeshGlobals, TheResetFreesArraysGroupsAndUndoSlotsAndRestoresTheStartValues)
{
    ResetMesh();
    MakeCube();
    qvx7_CreateMG("a");
    qvx7_CreateMG("b");
    qvx7_AddVertexToMG(0, 1);
    qvx7_AddVertexToMG(1, 1);
    gOpenedMG = 1;
    qvx7_CreatePath("p");
    qvx7_AddPointToPath(0, 1, 2, 3);
    for (uint8_t slot : {0, 1}) {  // each slot holds a deep copy of the vertices' lists, groups and paths
        gCurrentUndoArrays = slot;
        qvx7_MakeMeshCopyForUndo();
    }
    qvx7_DeleteAllPaths();
    gSendUpdateMeshEvent = gMovedVertices = gMovedVerticesCheck = gFaceOut = gDefaultSmooth = 1;
    gSceneBounds[3] = 4.0f;
    gFacePos = {1.0f, 2.0f, 3.0f};
    gSnapSize = 0.5f;

    qvx7_ResetMeshGlobals();  // under the leak checker, anything not freed fails the program

    EXPECT_EQ(gVertices, nullptr);
    EXPECT_EQ(gEdges, nullptr);
    EXPECT_EQ(gTriangles, nullptr);
    EXPECT_EQ(gNumVertices + gNumEdges + gNumTriangles, 0u);
    EXPECT_EQ(gVertexArraySize + gEdgeArraySize + gTriangleArraySize, 0u);
    EXPECT_EQ(gMGs, nullptr);
    EXPECT_EQ(gNumMGs, 0u);
    EXPECT_EQ(gOpenedMG, -1);
    EXPECT_EQ(gSendUpdateMeshEvent, 0);
    for (int slot : {0, 1}) {
        EXPECT_EQ(gUndoVertices[slot], nullptr) << slot;
        EXPECT_EQ(gUndoEdges[slot], nullptr) << slot;
        EXPECT_EQ(gUndoTriangles[slot], nullptr) << slot;
        EXPECT_EQ(gUndoPaths[slot], nullptr) << slot;
        EXPECT_EQ(gUndoMGs[slot], nullptr) << slot;
        EXPECT_EQ(gNumUndoVertices[slot] + gNumUndoEdges[slot] + gNumUndoTriangles[slot] + gNumUndoPaths[slot] +
                      gNumUndoMGs[slot],
                  0u)
            << slot;
    }
    EXPECT_EQ(gCurrentUndoArrays, 0);
    EXPECT_EQ(gMovedVertices + gMovedVerticesCheck, 0);
    EXPECT_EQ(gSceneBounds[3], 0.0f);
    EXPECT_EQ(gFacePos.x + gFacePos.y + gFacePos.z, 0.0f);
    EXPECT_EQ(gSnapSize, 4.0f);
    EXPECT_EQ(gFaceOut, 0);
    EXPECT_EQ(gDefaultSmooth, 0);

    // The mesh works again from the start-up arrays.
    qvx7_MakeMeshArrays();
    EXPECT_EQ(qvx7_NewVertex(1, 2, 3), 0u);
    ResetMesh();
}

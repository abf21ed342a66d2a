// The physics reset: it releases the tree, the gathered nodes and the world, and returns every global to
// its start value, so a scene clear or a test can start from nothing.
#include <gtest/gtest.h>

#include "level_mesh_fixtures.h"
#include "physics/box_tree_gather.h"
#include "physics/box_tree_split.h"
#include "physics/physics_globals.h"

TEST(PhysicsGlobals, TheResetFreesTheTreeAndTheWorldAndRestoresTheStartValues)
{
    ResetMesh();
    MakeGrid(6);
    qvx7_BuildLevelBoxTree();
    ASSERT_GT(gNumberOfBoxes, 1);
    qvx7_AddAABBCollider(boxTree.children[0]);
    qvx7_InitNewtonWorld();
    qvx7_MeshToNewton();
    ASSERT_NE(nMeshBody, nullptr);
    gContactCallbacks.process[1] = [](const NewtonMaterial *, const NewtonContact *) { return 1; };
    gNewtonWorldMin[1] = -5.0f;
    vecDistance = 3.0f;
    s2 = gTheVerts[4] = matrix[7] = 1.0f;
    hitPerson = gCollType = 3;
    oldS2 = fall = playerBox.faces[2][4] = gCollisionWallNormal[1] = 1.0f;

    qvx7_ResetPhysicsGlobals();  // under the leak checker, anything not freed fails the program

    EXPECT_EQ(boxTree.next, nullptr);
    EXPECT_EQ(boxTree.children[0], nullptr);
    EXPECT_EQ(boxTree.triangleCount, 0);
    EXPECT_EQ(boxSpawnPointer, &boxTree);
    EXPECT_EQ(gNumberOfBoxes, 1);
    EXPECT_EQ(gCurTreeDepth, 0);
    EXPECT_EQ(gAABBColliders, nullptr);
    EXPECT_EQ(gNumAABBColliders, 0);
    EXPECT_EQ(gAABBCollidersRoom, 0);
    EXPECT_EQ(nWorld, nullptr);
    EXPECT_EQ(nMeshBody, nullptr);
    EXPECT_EQ(nMesh, nullptr);
    EXPECT_EQ(gNewtonWorldMin[1], -10000.0f);
    EXPECT_EQ(gNewtonWorldMax[1], 10000.0f);
    EXPECT_EQ(gNewtonObjectMaterial, 0);
    EXPECT_EQ(gContactCallbacks.process[1], nullptr);
    EXPECT_EQ(vecDistance, 65535.0f);
    EXPECT_EQ(s2, 0.0f);
    EXPECT_EQ(gTheVerts[4], 0.0f);
    EXPECT_EQ(matrix[7], 0.0f);
    EXPECT_EQ(hitPerson, 0);
    EXPECT_EQ(gCollType, 0);
    EXPECT_EQ(oldS2, 0.0f);
    EXPECT_EQ(fall, 0.0f);
    EXPECT_EQ(playerBox.faces[2][4], 0.0f);
    EXPECT_EQ(gCollisionWallNormal[1], 0.0f);
    for (uint32_t t = 0; t < gNumTriangles; t++) EXPECT_EQ(gTriangles[t].ownerNode, nullptr) << t;

    qvx7_ResetPhysicsGlobals();  // a second reset finds nothing to free
    EXPECT_EQ(nWorld, nullptr);
    ResetMesh();
}

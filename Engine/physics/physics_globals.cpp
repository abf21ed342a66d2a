// Globals of the physics subsystem and their reset.
#include "physics/physics_globals.h"

#include <cstdlib>
#include <cstring>

#include "mesh/mesh_globals.h"

AABBNode boxTree;
// The chain starts and ends at the root, which gNumberOfBoxes counts as its one node.
AABBNode *boxSpawnPointer = &boxTree;
int32_t gNumberOfBoxes = 1;
int32_t gCurTreeDepth = 0;

AABBNode **gAABBColliders = nullptr;
int32_t gNumAABBColliders = 0;
int32_t gAABBCollidersRoom = 0;

NewtonWorld *nWorld = nullptr;
NewtonBody *nMeshBody = nullptr;
NewtonCollision *nMesh = nullptr;
float gNewtonWorldMin[3] = {-10000.0f, -10000.0f, -10000.0f};
float gNewtonWorldMax[3] = {10000.0f, 10000.0f, 10000.0f};

int gNewtonMeshMaterial = 0;
int gNewtonObjectMaterial = 0;
int gNewtonParticleMaterial = 0;
int gNewtonRagdollMaterial = 0;

ContactCallbackSet gContactCallbacks = {};

StoredCollision *gCollisionQueue;
uint32_t gCollisionQueueSize;
uint32_t gNumActiveCollisions;
DisabledCollisionPair gBaseDisabledCollision;

float s1, s2, s3;
float vecDistance = 65535.0f;
float gTheVerts[9];

int32_t hitPerson;
int32_t gCollType;
float oldS1, oldS2, oldS3;
float gCollisionWallNormal[3];

PlayerBox playerBox;
float fall;
float jump;
uint32_t fallStartTime;

const Vector3 kPlayerDimensions = {0.2f, 0.6f, 0.2f};
Vector3 gPlayerDimensions = kPlayerDimensions;
int32_t gMaxCollisionRecursionDepth = 5;
int32_t collisionRecursionDepth;
bool gGravityCheck;
bool gDoCollisionSliding = true;
bool gDoInnerCollision;

float matrix[16];

void qvx7_ResetPhysicsGlobals(void)
{
    qvx7_FreeAABBTree();
    boxTree = AABBNode{};
    // Freed nodes must not be named by the triangles, so every triangle's owner is cleared.
    for (uint32_t t = 0; t < gNumTriangles; t++) gTriangles[t].ownerNode = nullptr;  // the root owns none now
    gCurTreeDepth = 0;

    if (nWorld) {
        // Bodies go first, then the material groups, then the world itself.
        NewtonDestroyAllBodies(nWorld);
        NewtonMaterialDestroyAllGroupID(nWorld);
        NewtonDestroy(nWorld);
    }
    nWorld = nullptr;
    nMeshBody = nullptr;
    nMesh = nullptr;
    for (int axis = 0; axis < 3; axis++) {
        gNewtonWorldMin[axis] = -10000.0f;
        gNewtonWorldMax[axis] = 10000.0f;
    }
    // The group ids are 0 until the next world makes them again.
    gNewtonMeshMaterial = gNewtonObjectMaterial = gNewtonParticleMaterial = gNewtonRagdollMaterial = 0;
    gContactCallbacks = {};
    free(gCollisionQueue);
    // The pointer is nulled after free, so a later reset frees nothing twice.
    gCollisionQueue = nullptr;
    gCollisionQueueSize = 0;
    gNumActiveCollisions = 0;
    qvx7_FreeDisabledCollisions();

    s1 = s2 = s3 = 0.0f;
    // The search distance goes back to its large start value, so the next query's first hit is
    // nearer than it.
    vecDistance = 65535.0f;
    memset(gTheVerts, 0, sizeof gTheVerts);
    hitPerson = gCollType = 0;
    oldS1 = oldS2 = oldS3 = 0.0f;
    memset(gCollisionWallNormal, 0, sizeof gCollisionWallNormal);
    playerBox = PlayerBox{};
    fall = jump = 0.0f;
    fallStartTime = 0;
    // The ellipsoid radii go back to the constant player dimensions.
    gPlayerDimensions = kPlayerDimensions;
    gMaxCollisionRecursionDepth = 5;
    collisionRecursionDepth = 0;
    gGravityCheck = false;
    gDoCollisionSliding = true;
    gDoInnerCollision = false;
    memset(matrix, 0, sizeof matrix);
}

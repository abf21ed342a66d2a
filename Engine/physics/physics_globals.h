// Globals of the physics subsystem: the level's box tree and its gathered nodes, the physics world, the
// segment queries' shared results and the scratch matrix of the body conversions.
#pragma once

#include <cstdint>

#include "physics/box_tree.h"
#include "physics/contacts.h"
#include "physics/newton_world.h"
#include "physics/player_box.h"

// The box tree.
extern AABBNode boxTree;           // the root, never released
extern AABBNode *boxSpawnPointer;  // the last node of the chain; new nodes are linked after it
extern int32_t gNumberOfBoxes;     // nodes in the chain, root included
extern int32_t gCurTreeDepth;      // the build's depth counter, 0 before a build

// The nodes gathered by the last segment or box walk, in the order found; the list grows as needed and
// is emptied when the tree is freed, since it names its nodes.
extern AABBNode **gAABBColliders;
extern int32_t gNumAABBColliders;
extern int32_t gAABBCollidersRoom;  // records the list has room for

// The physics world.
extern NewtonWorld *nWorld;           // the one world; a scene clear replaces it
extern NewtonBody *nMeshBody;         // the level's static body, or none
extern NewtonCollision *nMesh;        // the level body's triangle tree (the body holds it)
extern float gNewtonWorldMin[3];
extern float gNewtonWorldMax[3];

// Material groups, made in this order with every world; the contact delivery relies on 0 to 3.
extern int gNewtonMeshMaterial;       // the default group: the level body
extern int gNewtonObjectMaterial;     // placed objects
extern int gNewtonParticleMaterial;   // physics particles
extern int gNewtonRagdollMaterial;    // ragdoll bone bodies

extern ContactCallbackSet gContactCallbacks;

// The contacts queued by a world update and not yet delivered; setting the count to 0 drops them,
// also in the middle of a delivery.
extern StoredCollision *gCollisionQueue;
extern uint32_t gCollisionQueueSize;     // capacity: 64 at start, doubled when full
extern uint32_t gNumActiveCollisions;
extern DisabledCollisionPair gBaseDisabledCollision;  // sentinel of the disabled pairs

// What the segment queries share with their callers.
extern float s1, s2, s3;       // x, y, z of the point the last successful query reported
extern float vecDistance;      // distance from the segment start to the nearest hit so far; callers set it
extern float gTheVerts[9];     // the corners of the last triangle read by qvx7_TriangleCollPlane

// The pick state: what the steps of the last pick recorded.
extern int32_t hitPerson;            // 0 nothing, 1 the ray wall test, 2 the level or an object, 3 the player box
extern int32_t gCollType;            // 1 the level step recorded a hit, 3 the player-box step did
extern float oldS1, oldS2, oldS3;    // the point of the nearest recorded hit
extern float gCollisionWallNormal[3];  // face normal of the ray wall test's nearest hit

// The player.
extern PlayerBox playerBox;          // around the camera, rebuilt by qvx7_GeneratePlayerBox
extern float fall;                   // a fall runs while this is above 0
extern float jump;                   // and this is 0
extern uint32_t fallStartTime;       // game ms when the fall began

// The ellipsoid sweep's settings.
extern Vector3 gPlayerDimensions;           // the player's ellipsoid radii
extern int32_t gMaxCollisionRecursionDepth;  // slides per pass, set by each sweep
extern int32_t collisionRecursionDepth;      // slides so far in this pass
extern bool gGravityCheck;                  // on during the gravity pass, which does not slide
extern bool gDoCollisionSliding;
extern bool gDoInnerCollision;              // cylinders already overlapping may still collide

extern float matrix[16];  // the scratch matrix every body conversion passes through

// Frees the box tree's nodes (level triangles lose their owner node) and gathered list, the contact
// queue and the disabled pairs, and destroys the world with every body in it; every global above is back at its start value (no world until the next
// qvx7_InitNewtonWorld).
void qvx7_ResetPhysicsGlobals(void);

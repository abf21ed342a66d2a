// The engine's physics world: its four material groups, contact pairs, level body and stepping.
#pragma once

#include <cstdint>

#include "platform/physics/physics_kit.h"

// The contact callbacks registered for the group pairs: one begin filter and one end for every
// pair, and a process callback per queued contact kind (1 to 7; entry 0 is unused). The contact
// queue fills this in; entries left empty are registered as none.
struct ContactCallbackSet {
    NewtonContactBegin begin;
    NewtonContactEnd end;
    NewtonContactProcess process[8];
};

// Start-up: the world with its box, solver 2, friction 1, minimum frame rate 20, groups and
// contact callbacks.
void qvx7_InitNewtonWorld(void);
// End of a scene clear: the level body and every body go with the old world; the new one keeps
// the kit's minimum frame rate and gets the mesh-object friction 1.0 / 0.5.
void qvx7_RecreateNewtonWorld(void);
void qvx7_SetCollisionCallbacks(void);

// Replaces the level body by a static tree of every solid level face (qvx7_IsSolidLevelFace; corners
// in the triangle's order). Without triangles the level has no body.
void qvx7_MeshToNewton(void);
void qvx7_LevelCollisionCallback(const NewtonBody *body, const NewtonBody *treeBody, int faceId,
                                 int vertexCount, const float *vertices, int strideInBytes);

// The world's stop callback: one console line naming the body the world put back and stopped after
// its state left what the world integrates.
void qvx7_ReportStoppedBody(const NewtonBody *body);

// When step is set, advances the world by the game clock's last advance: two half updates when
// it is longer than 0.017 s, else one update (also of 0 s).
void qvx7_Newton_idle(uint8_t step);

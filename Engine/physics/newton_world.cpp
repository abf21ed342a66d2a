// The engine's physics world: made at start-up, made again by every scene clear, and stepped.
#include "physics/newton_world.h"

#include "mesh/mesh_globals.h"
#include "model/bones/bone_posing.h"
#include "model/human.h"
#include "model/model_records.h"
#include "model/particle_records.h"
#include "physics/level_faces.h"
#include "physics/physics_globals.h"
#include "runtime/loop/game_clock.h"
#include "runtime/loop/loop_globals.h"
#include "runtime/lua/lua_output.h"

/*
==============================================================================
World creation
==============================================================================
*/

// Steps shared by both worlds: create, box, solver and friction models, the four groups.
static void createWorld(void)
{
    nWorld = NewtonCreate(nullptr, nullptr);
    NewtonSetWorldSize(nWorld, gNewtonWorldMin, gNewtonWorldMax);
    NewtonSetSolverModel(nWorld, 2);
    NewtonSetFrictionModel(nWorld, 1);
    NewtonSetBodyStoppedCallback(nWorld, qvx7_ReportStoppedBody);
}

static void createGroups(void)
{
    gNewtonMeshMaterial = NewtonMaterialGetDefaultGroupID(nWorld);
    gNewtonObjectMaterial = NewtonMaterialCreateGroupID(nWorld);
    gNewtonParticleMaterial = NewtonMaterialCreateGroupID(nWorld);
    gNewtonRagdollMaterial = NewtonMaterialCreateGroupID(nWorld);
}

void qvx7_InitNewtonWorld(void)
{
    createWorld();
    NewtonSetMinimumFrameRate(nWorld, 20.0f);
    createGroups();
    qvx7_SetCollisionCallbacks();
}

void qvx7_RecreateNewtonWorld(void)
{
    if (nMeshBody) {
        NewtonDestroyBody(nWorld, nMeshBody);
        nMeshBody = nullptr;
        nMesh = nullptr;
    }
    NewtonDestroyAllBodies(nWorld);
    NewtonMaterialDestroyAllGroupID(nWorld);
    NewtonDestroy(nWorld);
    createWorld();
    createGroups();
    NewtonMaterialSetDefaultFriction(nWorld, gNewtonMeshMaterial, gNewtonObjectMaterial, 1.0f, 0.5f);
    qvx7_SetCollisionCallbacks();
}

// The nine group pairs with contact callbacks, first group first; kind 0: filtered, never queued.
void qvx7_SetCollisionCallbacks(void)
{
    const struct {
        int group0, group1, kind;
    } pairs[] = {
        {gNewtonObjectMaterial, gNewtonObjectMaterial, 1},     {gNewtonObjectMaterial, gNewtonMeshMaterial, 2},
        {gNewtonObjectMaterial, gNewtonParticleMaterial, 3},   {gNewtonParticleMaterial, gNewtonParticleMaterial, 4},
        {gNewtonParticleMaterial, gNewtonMeshMaterial, 5},     {gNewtonParticleMaterial, gNewtonRagdollMaterial, 6},
        {gNewtonRagdollMaterial, gNewtonMeshMaterial, 7},      {gNewtonRagdollMaterial, gNewtonRagdollMaterial, 0},
        {gNewtonObjectMaterial, gNewtonRagdollMaterial, 0},
    };
    for (const auto &p : pairs)
        NewtonMaterialSetCollisionCallback(nWorld, p.group0, p.group1, nullptr, gContactCallbacks.begin,
                                           gContactCallbacks.process[p.kind], gContactCallbacks.end);
}

/*
==============================================================================
Level body
==============================================================================
*/

void qvx7_LevelCollisionCallback(const NewtonBody *, const NewtonBody *, int, int, const float *, int) {}

void qvx7_MeshToNewton(void)
{
    if (nMeshBody) {
        NewtonDestroyBody(nWorld, nMeshBody);
        nMeshBody = nullptr;
        nMesh = nullptr;
    }
    if (gNumTriangles == 0)
        return;
    nMesh = NewtonCreateTreeCollision(nWorld, qvx7_LevelCollisionCallback);
    NewtonTreeCollisionBeginBuild(nMesh);
    for (uint32_t t = 0; t < gNumTriangles; t++) {
        if (!qvx7_IsSolidLevelFace(gTriangles[t])) continue;
        float corners[9];
        for (int k = 0; k < 3; k++) {
            const MeshVertex &v = gVertices[gTriangles[t].vertices[k]];
            corners[3 * k] = v.x;
            corners[3 * k + 1] = v.y;
            corners[3 * k + 2] = v.z;
        }
        NewtonTreeCollisionAddFace(nMesh, 3, corners, 12, 1);
    }
    NewtonTreeCollisionEndBuild(nMesh, 0);
    nMeshBody = NewtonCreateBody(nWorld, nMesh);
    NewtonBodySetUserData(nMeshBody, nullptr);
    NewtonBodySetMaterialGroupID(nMeshBody, gNewtonMeshMaterial);
    NewtonReleaseCollision(nWorld, nMesh);
}

/*
==============================================================================
Stepping
==============================================================================
*/

// Whether a stopped particle's system is to be named: once, until the system is moved. Each particle
// has a body of its own, so the once-only naming of a body would name every particle of a stream.
static bool NameParticleSystemOnce(ParticleSystem *s)
{
    const Vector3 &at = s->stopNamedAt;
    if (s->stopNamed && at.x == s->position.x && at.y == s->position.y && at.z == s->position.z) return false;
    s->stopNamed = 1;
    s->stopNamedAt = s->position;
    return true;
}

// An object is named by its name, a ragdoll's bone by its object's and the bone's (every model's root
// is "None"); a particle by its system's, once for the system until it is moved.
void qvx7_ReportStoppedBody(const NewtonBody *body)
{
    static const char kStopped[] = "-- The physics stopped a body it could no longer hold in its limits:";
    const void *data = NewtonBodyGetUserData(body);
    const int group = NewtonBodyGetMaterialGroupID(body);
    if (data && group == gNewtonRagdollMaterial) {
        const Bone *bone = static_cast<const Bone *>(data);
        const Human *owner = qvx7_ModelOwnerObject(bone->model);
        char message[1024];
        snprintf(message, sizeof message, "%s \"%s\", its bone \"%s\"", kStopped, owner ? owner->name : "",
                 bone->name);
        qvx7_OutputToConsole(message);
        return;
    }
    if (data && group == gNewtonParticleMaterial) {
        ParticleSystem *system = static_cast<const Particle *>(data)->system;
        if (!NameParticleSystemOnce(system)) return;
        char message[1024];
        snprintf(message, sizeof message, "%s a particle of \"%s\"", kStopped, system->name);
        qvx7_OutputToConsole(message);
        return;
    }
    const char *name = "a body";
    if (data && group == gNewtonObjectMaterial) name = static_cast<const Human *>(data)->name;
    qvx7_MessageAboutQuotedObject(kStopped, name);
}

void qvx7_Newton_idle(uint8_t step)
{
    if (!step)
        return;
    const float seconds = (float)qvx7_PassForward() * 0.001f;
    if ((double)seconds > 0.017) {
        NewtonUpdate(nWorld, seconds * 0.5f);
        NewtonUpdate(nWorld, seconds * 0.5f);
    } else {
        NewtonUpdate(nWorld, seconds);
    }
}

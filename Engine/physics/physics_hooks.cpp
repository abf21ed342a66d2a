// The physics world's part in the work of lower layers: root motion drives an object's body, and a
// model freed with ragdoll bones takes their bodies out of the world.
#include "physics/physics_hooks.h"

#include "model/model_globals.h"
#include "physics/physics_globals.h"
#include "platform/physics/physics_kit.h"

static void physics_DriveObjectBody(NewtonBody *body, const float velocity[3])
{
    NewtonBodySetVelocity(body, velocity);
    NewtonWorldUnfreezeBody(nWorld, body);
}

// Bodies die with their world: without one there is nothing left to destroy.
static void physics_DestroyBoneBody(NewtonBody *body)
{
    if (nWorld) NewtonDestroyBody(nWorld, body);
}

void qvx7_InstallPhysicsHooks(void)
{
    g_qvx7_DriveObjectBody = physics_DriveObjectBody;
    g_qvx7_DestroyBoneBody = physics_DestroyBoneBody;
}

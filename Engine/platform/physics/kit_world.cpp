// The kit's world and its material groups.
#include "platform/physics/kit_internal.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

using namespace kitcore;

/*
==============================================================================
World
==============================================================================
*/

// A contact with a level triangle near an edge it shares with a neighbour gets the triangle's
// own normal, so bodies do not trip over the seams between flat triangles.
static bool adjustEdgeContact(btManifoldPoint &cp, const btCollisionObjectWrapper *w0, int part0, int index0,
                              const btCollisionObjectWrapper *w1, int part1, int index1)
{
    // Bullet's helper takes the triangle's wrapper first, so when the triangle is body 1 the
    // wrappers, part and index are passed swapped; pairs with no triangle are left unchanged, and
    // the callback always returns true.
    if (w0->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE)
        btAdjustInternalEdgeContacts(cp, w0, w1, part0, index0);
    else if (w1->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE)
        btAdjustInternalEdgeContacts(cp, w1, w0, part1, index1);
    return true;
}

NewtonWorld *NewtonCreate(NewtonAllocMemory, NewtonFreeMemory)
{
    installSmallBlocks();
    NewtonWorld *w = new NewtonWorld();
    // A resting face gets its whole contact patch in one step instead of one point per step.
    w->config.setConvexConvexMultipointIterations();
    w->dispatcher.setNearCallback(kitNearCallback);
    // gContactAddedCallback is Bullet's global, so every world in the process shares this setting.
    gContactAddedCallback = adjustEdgeContact;
    // Zero gravity leaves each body with only the force and torque its force callback sets at
    // every sub-step.
    w->dynamics.setGravity(btVector3(0, 0, 0));
    w->dynamics.getSolverInfo().m_numIterations = kSolverIterations;
    return w;
}

void NewtonDestroy(NewtonWorld *w)
{
    // Refused inside NewtonUpdate so a callback cannot free the bodies and joints the update is
    // still looping over.
    if (!w || w->inUpdate)
        return;
    // The loop ends only because destroyJoint removes the joint from w->joints; joints go before
    // the bodies they connect.
    while (!w->joints.empty())
        destroyJoint(w->joints.back());
    NewtonDestroyAllBodies(w);
    // Every collision record goes, whatever its count: the world owns them.
    for (Collision *c : w->collisions) {
        gCollisionSlots.remove(c->handle);
        freeShape(c);
        delete c;
    }
    w->collisions.clear();
    delete w;
}

void NewtonSetWorldSize(NewtonWorld *w, const float *minPoint, const float *maxPoint)
{
    if (!w || !minPoint || !maxPoint)
        return;
    w->boxMin = vec3(minPoint);
    w->boxMax = vec3(maxPoint);
}

void NewtonSetSolverModel(NewtonWorld *w, int model)
{
    // Model 0 selects kSolverIterationsExact; any other value selects kSolverIterations.
    if (w)
        w->dynamics.getSolverInfo().m_numIterations = model == 0 ? kSolverIterationsExact : kSolverIterations;
}

// Both friction models use the static/kinetic switch of the contact callback.
void NewtonSetFrictionModel(NewtonWorld *w, int model)
{
    if (w)
        w->frictionModel = model;
}

void NewtonSetMinimumFrameRate(NewtonWorld *w, float frameRate)
{
    if (!w || !std::isfinite(frameRate))
        return;
    // The rate is clamped to [10, 1000], so maxSubStep lies between 0.001 and 0.1 s. For example,
    // 60 gives about 0.01667 s, and a 0.05 s update then runs ceil(3.0 - 1e-4) = 3 sub-steps. A
    // NaN or infinite rate changes nothing.
    w->maxSubStep = 1.0f / std::min(1000.0f, std::max(10.0f, frameRate));
}

void NewtonDestroyAllBodies(NewtonWorld *w)
{
    if (!w || w->inUpdate)
        return;
    // The loop relies on destroyBody erasing each body from w->bodies.
    while (!w->bodies.empty())
        destroyBody(w->bodies.back());
}

void NewtonSetBodyStoppedCallback(NewtonWorld *w, NewtonBodyStopped callback)
{
    if (w)
        w->stopCallback = callback;
}

int NewtonWorldGetBodyCount(const NewtonWorld *w) { return w ? (int)w->bodies.size() : 0; }

/*
==============================================================================
Material groups
==============================================================================
*/

MaterialPair *kitcore::pairEntry(NewtonWorld *w, int id0, int id1)
{
    // The table is groupCount by groupCount, row-major: with 3 groups, the pair (2, 1) is entry 7.
    if (id0 < 0 || id1 < 0 || id0 >= w->groupCount || id1 >= w->groupCount)
        return nullptr;
    return &w->pairs[(size_t)id0 * w->groupCount + id1];
}

int NewtonMaterialGetDefaultGroupID(NewtonWorld *) { return 0; }

int NewtonMaterialCreateGroupID(NewtonWorld *w)
{
    if (!w)
        return -1;
    // Each old (a, b) entry keeps its place in the new row stride; with 2 groups growing to 3, (1,
    // 0) moves from 2 to 3. The new row and column hold default pairs.
    const int n = w->groupCount + 1;
    std::vector<MaterialPair> grown((size_t)n * n);
    for (int a = 0; a < w->groupCount; a++)
        for (int b = 0; b < w->groupCount; b++)
            grown[(size_t)a * n + b] = w->pairs[(size_t)a * w->groupCount + b];
    w->pairs.swap(grown);
    w->groupCount = n;
    return n - 1;
}

// Back to the default group alone; bodies keep their ids.
void NewtonMaterialDestroyAllGroupID(NewtonWorld *w)
{
    if (!w)
        return;
    w->groupCount = 1;
    // A body still holding an id of 1 or more now gets nullptr from pairEntry until enough groups
    // are created again.
    w->pairs.assign(1, MaterialPair());
}

void NewtonMaterialSetDefaultFriction(NewtonWorld *w, int id0, int id1, float staticFriction, float kineticFriction)
{
    if (!w || !pairEntry(w, id0, id1))
        return;
    // Both orders are written so a lookup does not depend on which body comes first; when id0
    // equals id1, the same entry is written twice.
    for (MaterialPair *p : {pairEntry(w, id0, id1), pairEntry(w, id1, id0)}) {
        p->staticFriction = staticFriction;
        p->kineticFriction = kineticFriction;
    }
}

void NewtonMaterialSetCollisionCallback(NewtonWorld *w, int id0, int id1, void *userData, NewtonContactBegin begin,
                                        NewtonContactProcess process, NewtonContactEnd end)
{
    if (!w || !pairEntry(w, id0, id1))
        return;
    for (MaterialPair *p : {pairEntry(w, id0, id1), pairEntry(w, id1, id0)}) {
        p->userData = userData;
        p->begin = begin;
        p->process = process;
        p->end = end;
        // The swapped entry also records id0 as it was given.
        p->id0 = id0;
    }
}

void NewtonBodySetMaterialGroupID(const NewtonBody *body, int id)
{
    if (Body *b = findBody(body))
        b->group = id;
}

int NewtonBodyGetMaterialGroupID(const NewtonBody *body)
{
    const Body *b = findBody(body);
    return b ? b->group : -1;
}

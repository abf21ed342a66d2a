// Bullet's pair cache and world, with removals that do not walk every pair and every body.
//
// A body leaves the broadphase when it is destroyed and when it turns between fixed and moving
// (every new body is made fixed, then given its mass). Bullet's own cache then finds the body's
// pairs by walking every pair, and its world walks its list of moving bodies from the first:
// a scene whose bodies each once met another (made on one spot, then placed elsewhere, before a
// step drops the pair) took n x n steps to make or to clear. Here the cache knows each box's
// partners and the list is searched from its newest body; pairs and bodies leave in the order
// Bullet's walks take them, so the arrays, and the simulation with them, stay bit for bit the same.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace kitcore {

class PartnerPairCache : public btHashedOverlappingPairCache {
public:
    btBroadphasePair *addOverlappingPair(btBroadphaseProxy *a, btBroadphaseProxy *b) override;
    void *removeOverlappingPair(btBroadphaseProxy *a, btBroadphaseProxy *b, btDispatcher *dispatcher) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy *proxy, btDispatcher *dispatcher) override;
    void cleanProxyFromPairs(btBroadphaseProxy *proxy, btDispatcher *dispatcher) override;
    // Drops the proxy's pairs whose boxes no longer meet.
    void removePartedPairs(btBroadphaseProxy *proxy, btDispatcher *dispatcher);

private:
    // Removes the proxy's pairs that `goes` picks, in the order of Bullet's walk over all pairs.
    template <class Goes>
    void removePairsOf(btBroadphaseProxy *proxy, btDispatcher *dispatcher, Goes goes);
    // Where the proxy's pairs lie in the pair array, lowest first.
    std::vector<int> pairPlaces(btBroadphaseProxy *proxy);
    void forgetPartner(btBroadphaseProxy *a, btBroadphaseProxy *b);

    std::unordered_map<btBroadphaseProxy *, std::unordered_set<btBroadphaseProxy *>> partners;
};

class KitDynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void removeRigidBody(btRigidBody *body) override;

protected:
    // Moving bodies without angular velocity keep their rotation bit for bit (kit_integration.cpp).
    void integrateTransforms(btScalar timeStep) override;

private:
    std::vector<std::pair<btRigidBody *, btMatrix3x3>> unturned;  // scratch of integrateTransforms
};

}  // namespace kitcore

// Removing bodies and their box pairs without walking every pair and every body.
#include "platform/physics/kit_removal.h"

#include <algorithm>

using namespace kitcore;

btBroadphasePair *PartnerPairCache::addOverlappingPair(btBroadphaseProxy *a, btBroadphaseProxy *b)
{
    const int before = getNumOverlappingPairs();
    btBroadphasePair *pair = btHashedOverlappingPairCache::addOverlappingPair(a, b);
    if (getNumOverlappingPairs() > before) {
        partners[a].insert(b);
        partners[b].insert(a);
    }
    return pair;
}

void *PartnerPairCache::removeOverlappingPair(btBroadphaseProxy *a, btBroadphaseProxy *b, btDispatcher *dispatcher)
{
    const int before = getNumOverlappingPairs();
    void *userData = btHashedOverlappingPairCache::removeOverlappingPair(a, b, dispatcher);
    if (getNumOverlappingPairs() < before) {
        forgetPartner(a, b);
        forgetPartner(b, a);
    }
    return userData;
}

void PartnerPairCache::forgetPartner(btBroadphaseProxy *a, btBroadphaseProxy *b)
{
    auto it = partners.find(a);
    if (it == partners.end())
        return;
    it->second.erase(b);
    if (it->second.empty())
        partners.erase(it);
}

std::vector<int> PartnerPairCache::pairPlaces(btBroadphaseProxy *proxy)
{
    std::vector<int> places;
    auto it = partners.find(proxy);
    if (it == partners.end())
        return places;
    const btBroadphasePair *first = getOverlappingPairArrayPtr();
    for (btBroadphaseProxy *partner : it->second)
        places.push_back((int)(findPair(proxy, partner) - first));
    std::sort(places.begin(), places.end());
    return places;
}

// Bullet's walk removes a pair by moving the last pair into its place and looks at that place
// again: the proxy's pairs go lowest place first, and a pair of the proxy moved from the end into
// a freed place is the next to be looked at.
template <class Goes>
void PartnerPairCache::removePairsOf(btBroadphaseProxy *proxy, btDispatcher *dispatcher, Goes goes)
{
    std::vector<int> places = pairPlaces(proxy);
    size_t first = 0, end = places.size();
    while (first < end) {
        const int place = places[first++];
        const int last = getNumOverlappingPairs() - 1;
        const btBroadphasePair &pair = getOverlappingPairArray()[place];
        if (!goes(pair))
            continue;
        removeOverlappingPair(pair.m_pProxy0, pair.m_pProxy1, dispatcher);
        if (first < end && places[end - 1] == last) {
            end--;
            places[--first] = place;
        }
    }
}

void PartnerPairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy *proxy, btDispatcher *dispatcher)
{
    removePairsOf(proxy, dispatcher, [](const btBroadphasePair &) { return true; });
}

// Bullet drops such pairs over the following steps; a body placed again and again before a step
// (a level loading, objects made on one spot and then placed) would pile them up.
void PartnerPairCache::removePartedPairs(btBroadphaseProxy *proxy, btDispatcher *dispatcher)
{
    removePairsOf(proxy, dispatcher, [](const btBroadphasePair &pair) {
        const btBroadphaseProxy *a = pair.m_pProxy0, *b = pair.m_pProxy1;
        return !TestAabbAgainstAabb2(a->m_aabbMin, a->m_aabbMax, b->m_aabbMin, b->m_aabbMax);
    });
}

void PartnerPairCache::cleanProxyFromPairs(btBroadphaseProxy *proxy, btDispatcher *dispatcher)
{
    for (int place : pairPlaces(proxy))
        cleanOverlappingPair(getOverlappingPairArray()[place], dispatcher);
}

// A fixed body is never in the list of moving bodies: the kit turns a body between fixed and moving
// only while it is out of the world.
void KitDynamicsWorld::removeRigidBody(btRigidBody *body)
{
    if (!body->isStaticObject()) {
        for (int i = m_nonStaticRigidBodies.size(); i-- > 0;) {
            if (m_nonStaticRigidBodies[i] != body)
                continue;
            m_nonStaticRigidBodies.swap(i, m_nonStaticRigidBodies.size() - 1);
            m_nonStaticRigidBodies.pop_back();
            break;
        }
    }
    btCollisionWorld::removeCollisionObject(body);
}

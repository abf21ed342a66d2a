// The kit's contact protocol on Bullet's near callback.
#include "platform/physics/kit_internal.h"

using namespace kitcore;

/*
==============================================================================
Contacts: Bullet calls the near callback once per overlapping pair and sub-step. The pair's
begin filter runs before the narrow phase, then process once per reported point, then end, so
one pair's callbacks never interleave with another's. A begin of 0 clears the pair's manifolds
for this sub-step; a process of 0 removes its point.
==============================================================================
*/

const NewtonMaterial *kitcore::materialHandle(NewtonWorld *w) { return reinterpret_cast<const NewtonMaterial *>(&w->contact); }
static const ContactContext *contextOf(const NewtonMaterial *m) { return reinterpret_cast<const ContactContext *>(m); }

static const MaterialPair kNoCallbacks;

static const MaterialPair &pairOf(NewtonWorld *w, const Body *a, const Body *b)
{
    const MaterialPair *p = pairEntry(w, a->group, b->group);
    return p ? *p : kNoCallbacks;
}

// The collision id of one side of a manifold point: the touching leaf's user id.
static unsigned leafIdAt(const Body *b, int childIndex)
{
    if (b->leaves.empty())
        return 0;
    if (!b->wrapper)
        return b->leaves[0]->userId;
    if (childIndex < 0 || childIndex >= (int)b->leaves.size())
        return 0;
    return b->leaves[childIndex]->userId;
}

// Rolling friction acts on rotation alone: about an axis that a moving body cannot turn about
// (zero, negative or infinite inertia), its constraint has no mass to divide by and the solver's
// impulse becomes NaN. A fixed body has no inverse inertia at all; the moving side decides.
static bool canRoll(const btRigidBody *b)
{
    if (b->getInvMass() == 0)
        return true;
    const btVector3 &inverseInertia = b->getInvInertiaDiagLocal();
    return inverseInertia.x() > 0 && inverseInertia.y() > 0 && inverseInertia.z() > 0;
}

static void setPointMaterial(const MaterialPair &p, btPersistentManifold *m, btManifoldPoint &pt)
{
    const btRigidBody *a = btRigidBody::upcast(m->getBody0());
    const btRigidBody *b = btRigidBody::upcast(m->getBody1());
    const btVector3 va = a->getVelocityInLocalPoint(pt.getPositionWorldOnA() - a->getCenterOfMassPosition());
    const btVector3 vb = b->getVelocityInLocalPoint(pt.getPositionWorldOnB() - b->getCenterOfMassPosition());
    const btVector3 rel = va - vb;
    const btVector3 &n = pt.m_normalWorldOnB;
    const btScalar slip = (rel - n * rel.dot(n)).length();
    pt.m_combinedFriction = slip < kStaticSlipSpeed ? p.staticFriction : p.kineticFriction;
    pt.m_combinedRestitution = p.elasticity;
    pt.m_combinedRollingFriction = canRoll(a) && canRoll(b) ? kRollingFriction : 0;
}

// Starts the callbacks of a pair: the bodies ordered so that the first is of the group named
// first when the pair was registered.
ContactContext &kitcore::enterPair(NewtonWorld *w, Body *a, Body *b)
{
    const MaterialPair &p = pairOf(w, a, b);
    if (a->group != p.id0)
        std::swap(a, b);
    ContactContext &ctx = w->contact;
    ctx = ContactContext();
    ctx.active = true;
    ctx.pair = &p;
    ctx.body0 = a;
    ctx.body1 = b;
    return ctx;
}

static void collectManifolds(NewtonWorld *w, btBroadphasePair &pair)
{
    w->manifolds.resize(0);
    if (pair.m_algorithm)
        pair.m_algorithm->getAllContactManifolds(w->manifolds);
}

void kitcore::kitNearCallback(btBroadphasePair &pair, btCollisionDispatcher &dispatcher, const btDispatcherInfo &info)
{
    NewtonWorld *w = static_cast<KitDispatcher &>(dispatcher).world;
    const btCollisionObject *oa = static_cast<btCollisionObject *>(pair.m_pProxy0->m_clientObject);
    const btCollisionObject *ob = static_cast<btCollisionObject *>(pair.m_pProxy1->m_clientObject);
    if (!dispatcher.needsCollision(oa, ob))
        return;
    ContactContext &ctx = enterPair(w, bodyOf(oa), bodyOf(ob));
    const MaterialPair &p = *ctx.pair;
    Body *a = ctx.body0, *b = ctx.body1;
    const NewtonMaterial *material = materialHandle(w);

    if (p.begin && p.begin(material, bodyHandle(a), bodyHandle(b)) == 0) {
        noteRefusedPair(w, a, b);
        collectManifolds(w, pair);
        for (int i = 0; i < w->manifolds.size(); i++)
            w->manifolds[i]->clearManifold();
        ctx.active = false;
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    collectManifolds(w, pair);
    for (int i = 0; i < w->manifolds.size(); i++) {
        btPersistentManifold *m = w->manifolds[i];
        const bool flipped = bodyOf(m->getBody0()) != a;
        for (int k = m->getNumContacts() - 1; k >= 0; k--) {
            btManifoldPoint &pt = m->getContactPoint(k);
            setPointMaterial(p, m, pt);
            if (!p.process || pt.getDistance() > kReportSlop)
                continue;
            ctx.hasPoint = true;
            ctx.manifold = m;
            ctx.point = &pt;
            ctx.position = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
            ctx.normal = flipped ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
            if (p.process(material, reinterpret_cast<const NewtonContact *>(&ctx)) == 0) {
                m->removeContactPoint(k);
                noteRefusedPair(w, a, b);
            }
            ctx.hasPoint = false;
            ctx.manifold = nullptr;
            ctx.point = nullptr;
        }
    }
    if (p.end)
        p.end(material);
    ctx.active = false;
}

void NewtonMaterialGetContactPositionAndNormal(const NewtonMaterial *material, float *position, float *normal)
{
    const ContactContext *ctx = contextOf(material);
    if (!ctx || !ctx->active || !ctx->hasPoint) {
        assert(!"contact position asked outside a process callback");
        return;
    }
    if (position)
        put3(ctx->position, position);
    if (normal)
        put3(ctx->normal, normal);
}

unsigned NewtonMaterialGetBodyCollisionID(const NewtonMaterial *material, const NewtonBody *body)
{
    const ContactContext *ctx = contextOf(material);
    const Body *b = findBody(body);
    if (!ctx || !ctx->active || !b)
        return 0;
    if (b == ctx->tyreChassis)
        return ctx->tyreId;
    if (!ctx->point)
        return leafIdAt(b, -1);
    if (b == bodyOf(ctx->manifold->getBody0()))
        return leafIdAt(b, ctx->point->m_index0);
    if (b == bodyOf(ctx->manifold->getBody1()))
        return leafIdAt(b, ctx->point->m_index1);
    return 0;
}

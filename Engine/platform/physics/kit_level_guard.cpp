// Keeping moving bodies from passing through the faces of the level.
#include "platform/physics/kit_internal.h"

using namespace kitcore;

/*
==============================================================================
Long sub-steps let bodies through a triangle tree: a body that moves farther than its own half
size in one sub-step, or that a pile presses half-way into a face, gets contacts whose normal
points through the face, and it leaves on the other side. Contacts never push a body's centre
across a face (they push it out on the side it is on), so after each sub-step no leaf centre of a
moving body may have crossed a face of a static tree, from either side: the body is moved back
along that centre's path until the centre lies just short of the face where it crossed, and loses
its speed into the face; its contacts push it out from there. Back along its path, the centre is
on the side it started on of every face, the neighbours of the face crossed among them; put back
straight out of the face instead, a centre that crossed at an edge lands on the plane of the face
beyond the edge, and its crossing of that face in the next sub-step goes unseen. A body whose
contacts with the tree a callback refused in the sub-step passes as its contacts let it.
==============================================================================
*/

// How far short of the face a crossing centre is put: it must start the next sub-step's test on
// its side of the face, whatever the rounding of coordinates up to the world's usual size.
static const btScalar kFaceClearance = 0.01f;

void kitcore::noteStepStart(NewtonWorld *w)
{
    w->trees.clear();
    w->refusedTreePairs.clear();
    for (Body *b : w->bodies) {
        if (isDynamic(b))
            b->stepStart = b->rb->getWorldTransform();
        else if (hasTree(b))
            w->trees.push_back(b);
    }
}

void kitcore::noteRefusedPair(NewtonWorld *w, const Body *a, const Body *b)
{
    if (!isDynamic(a) && hasTree(a))
        w->refusedTreePairs.push_back({b, a});
    else if (!isDynamic(b) && hasTree(b))
        w->refusedTreePairs.push_back({a, b});
}

static bool refused(const NewtonWorld *w, const Body *b, const Body *tree)
{
    return std::find(w->refusedTreePairs.begin(), w->refusedTreePairs.end(), std::make_pair(b, tree)) !=
           w->refusedTreePairs.end();
}

// The first crossing of a face by the path of one leaf centre: its fraction of the path (1 for
// none) and the face's normal on the side the path comes from.
static btScalar firstCrossing(const Body *tree, const btVector3 &from, const btVector3 &to, btVector3 &normal)
{
    btCollisionWorld::ClosestRayResultCallback ray(from, to);
    const btTransform start(btMatrix3x3::getIdentity(), from), end(btMatrix3x3::getIdentity(), to);
    btCollisionWorld::rayTestSingle(start, end, tree->rb, tree->rb->getCollisionShape(), tree->rb->getWorldTransform(), ray);
    if (!ray.hasHit())
        return 1;
    normal = ray.m_hitNormalWorld;
    return ray.m_closestHitFraction;
}

static void moveBackBeforeFace(Body *b, const Body *tree)
{
    btRigidBody *rb = b->rb;
    const btTransform now = rb->getWorldTransform();
    const int leaves = b->wrapper ? b->wrapper->getNumChildShapes() : 1;
    btScalar first = 1;
    btVector3 normal(0, 1, 0), back(0, 0, 0);
    for (int i = 0; i < leaves; i++) {
        const btVector3 centre = b->wrapper ? b->wrapper->getChildTransform(i).getOrigin() : btVector3(0, 0, 0);
        const btVector3 from = b->stepStart * centre, to = now * centre;
        if (from == to)
            continue;
        btVector3 n(0, 1, 0);  // firstCrossing sets it only where it finds a crossing
        const btScalar f = firstCrossing(tree, from, to, n);
        if (f < first) {
            first = f;
            normal = n;
            // The path's length across the face: a centre that started nearer the face than the
            // clearance goes back to where it started.
            const btScalar across = (from - to).dot(n);
            const btScalar shortOf = across > 0 ? f - kFaceClearance / across : 0;
            back = from.lerp(to, std::max<btScalar>(0, shortOf)) - to;
        }
    }
    if (first == 1)
        return;
    btTransform moved = now;
    moved.setOrigin(now.getOrigin() + back);
    rb->proceedToTransform(moved);
    const btVector3 v = rb->getLinearVelocity();
    const btScalar into = v.dot(normal);
    if (into < 0)
        rb->setLinearVelocity(v - normal * into);
}

void kitcore::stopFaceCrossings(NewtonWorld *w)
{
    for (Body *b : w->bodies) {
        if (!isDynamic(b) || !isAwake(b) || b->leaves.empty())
            continue;
        for (const Body *tree : w->trees)
            if (!refused(w, b, tree))
                moveBackBeforeFace(b, tree);
    }
}

// The kit's collisions: primitive shapes, compounds, triangle trees, inertia and closest points.
#include "platform/physics/kit_internal.h"
#include "platform/physics/kit_tree_parts.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

using namespace kitcore;

/*
==============================================================================
Ellipsoid: Bullet has none. Its support point in direction d is R^2 d / |R d| for the core
radii R (the outer radii less the margin).
==============================================================================
*/

namespace {

class EllipsoidShape : public btConvexInternalShape {
public:
    explicit EllipsoidShape(const btVector3 &radii) : m_radii(radii)
    {
        m_shapeType = CUSTOM_CONVEX_SHAPE_TYPE;
        setMargin(marginFor(radii[radii.minAxis()]));
    }

    btVector3 localGetSupportingVertexWithoutMargin(const btVector3 &d) const override
    {
        const btVector3 core = m_radii - btVector3(getMargin(), getMargin(), getMargin());
        const btVector3 rd = core * d;
        const btScalar len = rd.length();
        if (len < SIMD_EPSILON)
            return btVector3(core.x(), 0, 0);
        return core * core * d / len;
    }

    void batchedUnitVectorGetSupportingVertexWithoutMargin(const btVector3 *dirs, btVector3 *out, int n) const override
    {
        for (int i = 0; i < n; i++)
            out[i] = localGetSupportingVertexWithoutMargin(dirs[i]);
    }

    void getAabb(const btTransform &t, btVector3 &aabbMin, btVector3 &aabbMax) const override
    {
        btTransformAabb(m_radii, 0, t, aabbMin, aabbMax);
    }

    void calculateLocalInertia(btScalar mass, btVector3 &inertia) const override
    {
        const btVector3 r2 = m_radii * m_radii;
        inertia = btVector3(r2.y() + r2.z(), r2.x() + r2.z(), r2.x() + r2.y()) * (mass / 5);
    }

    const char *getName() const override { return "Ellipsoid"; }

private:
    btVector3 m_radii;  // outer radii
};

// Bullet's map of the tree's edge angles, with room for an entry per triangle from the start. Grown from
// nothing instead, it is copied at each doubling of its room, and the memory of the copies stays with
// the process. The room is what the doublings would have reached for that many entries.
struct PresizedTriangleInfoMap : btTriangleInfoMap {
    explicit PresizedTriangleInfoMap(int triangles)
    {
        int room = 1;
        while (room < triangles)
            room *= 2;
        m_valueArray.reserve(room);
        m_keyArray.reserve(room);
        growTables(btHashInt(0));
    }
};

}  // namespace

/*
==============================================================================
Collisions
==============================================================================
*/

void kitcore::freeShape(Collision *c)
{
    delete c->shape;
    delete c->meshArrays;
    delete c->edgeInfo;
    c->shape = nullptr;
    c->meshArrays = nullptr;
    c->edgeInfo = nullptr;
}

static Collision *newCollision(NewtonWorld *w, CollisionKind kind, const float *offset)
{
    Collision *c = new Collision();
    c->world = w;
    c->handle = gCollisionSlots.add(c);
    c->kind = kind;
    c->offset = offsetFrom(offset);
    if (!bodyPointAllowed(w, c->offset.getOrigin()))
        c->offset = btTransform::getIdentity();  // refused, as NaN is
    c->worldIndex = w->collisions.size();
    w->collisions.push_back(c);
    return c;
}

bool kitcore::convexKind(CollisionKind k) { return k == kCollBox || k == kCollSphere || k == kCollEllipsoid || k == kCollCylinder; }

NewtonCollision *NewtonCreateNull(NewtonWorld *w)
{
    if (!w)
        return nullptr;
    Collision *c = newCollision(w, kCollNull, nullptr);
    c->shape = new btEmptyShape();
    return collisionHandle(c);
}

// An edge or a height, or with across 2 a radius: one that makes the collision larger than the
// world's reach across is refused, as NaN is, for the smallest.
static btScalar edge(const NewtonWorld *w, float e, float across = 1)
{
    return std::fabs(e) * across <= reachOf(w) ? std::max(kMinEdge, std::fabs(e)) : kMinEdge;
}

NewtonCollision *NewtonCreateBox(NewtonWorld *w, float dx, float dy, float dz, const float *offset)
{
    if (!w)
        return nullptr;
    Collision *c = newCollision(w, kCollBox, offset);
    c->size = btVector3(edge(w, dx), edge(w, dy), edge(w, dz));
    btBoxShape *box = new btBoxShape(c->size * 0.5f);
    box->setMargin(marginFor(0.5f * c->size[c->size.minAxis()]));
    c->shape = box;
    return collisionHandle(c);
}

NewtonCollision *NewtonCreateSphere(NewtonWorld *w, float rx, float ry, float rz, const float *offset)
{
    if (!w)
        return nullptr;
    const btVector3 r(edge(w, rx, 2), edge(w, ry, 2), edge(w, rz, 2));
    const bool round = r.x() == r.y() && r.y() == r.z();
    Collision *c = newCollision(w, round ? kCollSphere : kCollEllipsoid, offset);
    c->size = r;
    if (round)
        c->shape = new btSphereShape(r.x());
    else
        c->shape = new EllipsoidShape(r);
    return collisionHandle(c);
}

NewtonCollision *NewtonCreateCylinder(NewtonWorld *w, float radius, float height, const float *offset)
{
    if (!w)
        return nullptr;
    Collision *c = newCollision(w, kCollCylinder, offset);
    c->size = btVector3(edge(w, radius, 2), edge(w, height), 0);
    btCylinderShapeX *cyl = new btCylinderShapeX(btVector3(0.5f * c->size.y(), c->size.x(), c->size.x()));
    cyl->setMargin(marginFor(std::min(c->size.x(), 0.5f * c->size.y())));
    c->shape = cyl;
    return collisionHandle(c);
}

NewtonCollision *NewtonCreateCompoundCollision(NewtonWorld *w, int count, NewtonCollision *const *parts)
{
    if (!w)
        return nullptr;
    Collision *c = newCollision(w, kCollCompound, nullptr);
    for (int i = 0; parts && i < count; i++) {
        Collision *part = findCollision(parts[i]);
        if (!part || part->world != w || !(convexKind(part->kind) || part->kind == kCollCompound))
            continue;
        part->holders++;
        c->parts.push_back(part);
    }
    return collisionHandle(c);
}

void NewtonConvexCollisionSetUserID(NewtonCollision *collision, unsigned id)
{
    if (Collision *c = findCollision(collision))
        c->userId = id;
}

static btScalar volumeOf(const Collision *c)
{
    const btVector3 &s = c->size;
    switch (c->kind) {
    case kCollBox: return s.x() * s.y() * s.z();
    case kCollSphere:
    case kCollEllipsoid: return btScalar(4.0 / 3.0 * SIMD_PI) * s.x() * s.y() * s.z();
    case kCollCylinder: return SIMD_PI * s.x() * s.x() * s.y();
    default: return 0;
    }
}

// Inertia per unit mass about the shape's own axes.
static btVector3 unitInertia(const Collision *c)
{
    const btVector3 s2 = c->size * c->size;
    switch (c->kind) {
    case kCollBox: return btVector3(s2.y() + s2.z(), s2.x() + s2.z(), s2.x() + s2.y()) / 12;
    case kCollSphere:
    case kCollEllipsoid: return btVector3(s2.y() + s2.z(), s2.x() + s2.z(), s2.x() + s2.y()) / 5;
    case kCollCylinder: return btVector3(s2.x() / 2, (3 * s2.x() + s2.y()) / 12, (3 * s2.x() + s2.y()) / 12);
    default: return btVector3(0, 0, 0);
    }
}

void kitcore::flattenLeaves(Collision *c, const btTransform &place, std::vector<Leaf> &out)
{
    if (c->kind == kCollCompound) {
        for (Collision *part : c->parts)
            flattenLeaves(part, place, out);
    } else if (c->kind != kCollNull) {
        out.push_back(Leaf{c, place * c->offset});
    }
}

void NewtonConvexCollisionCalculateInertialMatrix(const NewtonCollision *collision, float *inertia, float *origin)
{
    Collision *c = findCollision(collision);
    if (!c)
        return;
    std::vector<Leaf> leaves;
    if (c->kind != kCollTree)
        flattenLeaves(c, btTransform::getIdentity(), leaves);
    btScalar volume = 0;
    btVector3 centre(0, 0, 0);
    for (const Leaf &l : leaves) {
        volume += volumeOf(l.collision);
        centre += l.place.getOrigin() * volumeOf(l.collision);
    }
    btVector3 total(0, 0, 0);
    if (volume > 0) {
        centre /= volume;
        for (const Leaf &l : leaves) {
            const btScalar share = volumeOf(l.collision) / volume;
            const btMatrix3x3 &r = l.place.getBasis();
            const btVector3 own = unitInertia(l.collision);
            const btVector3 d = l.place.getOrigin() - centre;
            for (int i = 0; i < 3; i++) {
                const btScalar turned = r[i][0] * r[i][0] * own.x() + r[i][1] * r[i][1] * own.y() + r[i][2] * r[i][2] * own.z();
                total[i] += share * (turned + d.length2() - d[i] * d[i]);
            }
        }
    }
    if (inertia)
        put3(total, inertia);
    if (origin)
        put3(centre, origin);
}

NewtonCollision *NewtonCreateTreeCollision(NewtonWorld *w, NewtonTreeCollisionCallback callback)
{
    if (!w)
        return nullptr;
    Collision *c = newCollision(w, kCollTree, nullptr);
    c->faceCallback = callback;
    c->shape = new btEmptyShape();
    return collisionHandle(c);
}

// A tree that a body holds keeps its shape: rebuilding it under the body is refused.
static Collision *editableTree(NewtonCollision *tree)
{
    Collision *c = findCollision(tree);
    return c && c->kind == kCollTree && c->holders == 0 ? c : nullptr;
}

void NewtonTreeCollisionBeginBuild(NewtonCollision *tree)
{
    Collision *c = editableTree(tree);
    if (!c)
        return;
    c->vertices.clear();
    c->indices.clear();
    c->cornerTable.clear();
}

static size_t cornerHash(const float xyz[3])
{
    uint32_t bits[3];
    memcpy(bits, xyz, sizeof bits);
    uint64_t h = bits[0] * 0x9E3779B97F4A7C15ull;
    h = (h ^ bits[1]) * 0xFF51AFD7ED558CCDull;
    h = (h ^ bits[2]) * 0xC4CEB9FE1A85EC53ull;
    return (size_t)(h ^ (h >> 29));
}

// Puts vertex v into the corner table, which has room and does not hold it yet.
static void enterCorner(Collision *c, int v)
{
    const size_t mask = c->cornerTable.size() - 1;
    size_t i = cornerHash(&c->vertices[3 * (size_t)v]) & mask;
    while (c->cornerTable[i] >= 0)
        i = (i + 1) & mask;
    c->cornerTable[i] = v;
}

// The index of the tree's vertex at exactly this position (the same bits), added when there is none.
static int cornerIndex(Collision *c, const btVector3 &p)
{
    const float xyz[3] = {p.x(), p.y(), p.z()};
    const int count = (int)(c->vertices.size() / 3);
    // At most half full, so that a search ends soon.
    if (2 * ((size_t)count + 1) > c->cornerTable.size()) {
        c->cornerTable.assign(std::max<size_t>(1024, 2 * c->cornerTable.size()), -1);
        for (int v = 0; v < count; v++)
            enterCorner(c, v);
    }
    const size_t mask = c->cornerTable.size() - 1;
    for (size_t i = cornerHash(xyz) & mask;; i = (i + 1) & mask) {
        const int v = c->cornerTable[i];
        if (v < 0) {
            c->vertices.insert(c->vertices.end(), xyz, xyz + 3);
            c->cornerTable[i] = count;
            return count;
        }
        if (memcmp(&c->vertices[3 * (size_t)v], xyz, sizeof xyz) == 0)
            return v;
    }
}

// Faces of more than three corners are split into a fan; faces without area are skipped. The face
// attribute is not kept: nothing asks for it.
void NewtonTreeCollisionAddFace(NewtonCollision *tree, int vertexCount, const float *vertices, int strideInBytes, int)
{
    Collision *c = editableTree(tree);
    if (!c || !vertices || vertexCount < 3 || strideInBytes < (int)(3 * sizeof(float)))
        return;
    auto corner = [&](int i) {
        const float *p = reinterpret_cast<const float *>(reinterpret_cast<const char *>(vertices) + (size_t)i * strideInBytes);
        return btVector3(p[0], p[1], p[2]);
    };
    for (int i = 1; i + 1 < vertexCount; i++) {
        const btVector3 a = corner(0), b = corner(i), d = corner(i + 1);
        if (!usable3(a) || !usable3(b) || !usable3(d) || (b - a).cross(d - a).length2() <= 1e-12f)
            continue;
        for (const btVector3 &p : {a, b, d})
            c->indices.push_back(cornerIndex(c, p));
    }
}

void NewtonTreeCollisionEndBuild(NewtonCollision *tree, int) { kitcore::endTreeBuildInParts(tree, kTreePartTriangles); }

// Bullet's tree of triangle boxes names a triangle by its part, in 10 bits, and its number within the
// part, in the 21 bits below: a tree of more triangles is made of several parts, which share the
// vertex array and take their runs of the index array in turn. Parts grow past the size asked for
// rather than go beyond the 1024 that can be named.
void kitcore::endTreeBuildInParts(NewtonCollision *tree, int trianglesPerPart)
{
    Collision *c = editableTree(tree);
    if (!c)
        return;
    std::vector<int>().swap(c->cornerTable);
    freeShape(c);
    const size_t triangles = c->indices.size() / 3;
    const size_t mostParts = (size_t)1 << MAX_NUM_PARTS_IN_BITS;
    const size_t asked = (size_t)std::min(std::max(1, trianglesPerPart), kTreePartTriangles);
    const size_t perPart = std::max(asked, (triangles + mostParts - 1) / mostParts);
    if (triangles == 0 || perPart > (size_t)kTreePartTriangles) {
        c->shape = new btEmptyShape();
        return;
    }
    c->meshArrays = new btTriangleIndexVertexArray();
    for (size_t first = 0; first < triangles; first += perPart) {
        btIndexedMesh part;
        part.m_numTriangles = (int)std::min(perPart, triangles - first);
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char *>(c->indices.data() + 3 * first);
        part.m_triangleIndexStride = 3 * sizeof(int);
        part.m_numVertices = (int)(c->vertices.size() / 3);
        part.m_vertexBase = reinterpret_cast<const unsigned char *>(c->vertices.data());
        part.m_vertexStride = 3 * sizeof(float);
        c->meshArrays->addIndexedMesh(part, PHY_INTEGER);
    }
    btBvhTriangleMeshShape *mesh = new btBvhTriangleMeshShape(c->meshArrays, true, true);
    c->edgeInfo = new PresizedTriangleInfoMap((int)triangles);
    btGenerateInternalEdgeInfo(mesh, c->edgeInfo);
    c->shape = mesh;
}

// A record lives while its creator or a body or compound holds it; then its handle names nothing.
static void freeIfUnheld(Collision *c)
{
    if (c->creatorHolds || c->holders > 0)
        return;
    NewtonWorld *w = c->world;
    for (Collision *part : c->parts)
        releaseCollision(part);
    Collision *last = w->collisions.back();
    last->worldIndex = c->worldIndex;
    w->collisions[c->worldIndex] = last;
    w->collisions.pop_back();
    gCollisionSlots.remove(c->handle);
    freeShape(c);
    delete c;
}

void kitcore::releaseCollision(Collision *c)
{
    c->holders--;
    freeIfUnheld(c);
}

// Drops the creator's reference, once: a second release cannot take a body's away.
void NewtonReleaseCollision(NewtonWorld *, NewtonCollision *collision)
{
    Collision *c = findCollision(collision);
    if (!c || !c->creatorHolds)
        return;
    c->creatorHolds = false;
    freeIfUnheld(c);
}

// Bullet's GJK measures the margin-less cores: the margins are taken off the distance and the
// witness points are moved out to the surfaces.
int NewtonCollisionClosestPoint(NewtonWorld *, const NewtonCollision *collisionA, const float *matrixA,
                                const NewtonCollision *collisionB, const float *matrixB, float *contactA, float *contactB,
                                float *normalAB)
{
    Collision *a = findCollision(collisionA), *b = findCollision(collisionB);
    if (!a || !b || !matrixA || !matrixB || a->kind == kCollTree || b->kind == kCollTree)
        return 0;
    btTransform ta, tb;
    if (!transformFromMatrix(matrixA, ta) || !transformFromMatrix(matrixB, tb))
        return 0;
    std::vector<Leaf> la, lb;
    flattenLeaves(a, ta, la);
    flattenLeaves(b, tb, lb);
    if (la.empty() || lb.empty())
        return 0;
    btScalar best = std::numeric_limits<btScalar>::max();
    btVector3 bestA, bestB, bestN;
    for (const Leaf &x : la) {
        for (const Leaf &y : lb) {
            const btConvexShape *sx = static_cast<const btConvexShape *>(x.collision->shape);
            const btConvexShape *sy = static_cast<const btConvexShape *>(y.collision->shape);
            btGjkEpaSolver2::sResults r;
            const btVector3 guess = y.place.getOrigin() - x.place.getOrigin();
            if (!btGjkEpaSolver2::Distance(sx, x.place, sy, y.place, guess, r))
                return 0;
            const btVector3 gap = r.witnesses[1] - r.witnesses[0];
            const btScalar core = gap.length();
            const btScalar d = core - sx->getMargin() - sy->getMargin();
            if (d <= 0 || core < SIMD_EPSILON)
                return 0;
            if (d < best) {
                best = d;
                bestN = gap / core;
                bestA = r.witnesses[0] + bestN * sx->getMargin();
                bestB = r.witnesses[1] - bestN * sy->getMargin();
            }
        }
    }
    if (contactA)
        put3(bestA, contactA);
    if (contactB)
        put3(bestB, contactB);
    if (normalAB)
        put3(bestN, normalAB);
    return 1;
}

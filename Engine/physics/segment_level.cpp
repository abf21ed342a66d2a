// Line segments against the level mesh: the nearest hit and the any-hit test. The running game uses
// the segment tree, since its level is static; the editor tests every triangle, since the trees only
// follow the mesh at the next rebuild.
//
// In the running game the candidates are the triangles the last level build placed in the box tree; the
// segment tree offers those near the segment, nearest first, and leaves out none that the triangle
// test would accept, so both modes give the same answers for them. Of equally near hits the lowest
// index wins, whatever the order they are found in, so the answers are those of a pass over the
// candidates in index order.
#include "physics/segment_level.h"

#include <cmath>
#include <cstdint>

#include "mesh/mesh_globals.h"
#include "mesh/mesh_primitives.h"
#include "physics/physics_globals.h"
#include "physics/segment_tree.h"
#include "physics/segment_triangle.h"
#include "runtime/app_globals.h"

void qvx7_TriangleCorners(const MeshTriangle *t, float corners[9])
{
    for (int k = 0; k < 3; k++) {
        const MeshVertex &v = gVertices[t->vertices[k]];
        corners[3 * k] = v.x;
        corners[3 * k + 1] = v.y;
        corners[3 * k + 2] = v.z;
    }
}

float *qvx7_TriangleCollPlane(const MeshTriangle *t)
{
    qvx7_TriangleCorners(t, gTheVerts);
    return gTheVerts;
}

namespace {

struct Query {
    Vector3 start, end;
    bool framed;  // frame is made at the first triangle test: most segments meet no triangle box
    SegmentFrame frame;
    // The nearest hit so far: its distance and triangle (kNoTriangle for none) and point.
    bool any;
    float best, reach;
    uint32_t bestTriangle;
    Vector3 bestPoint;
};

const uint32_t kNoTriangle = UINT32_MAX;

Query StartQuery(Vector3 start, Vector3 end)
{
    Query q;
    q.start = start;
    q.end = end;
    q.framed = false;
    q.any = false;
    q.best = q.reach = INFINITY;
    q.bestTriangle = kNoTriangle;
    q.bestPoint = Vector3{0, 0, 0};
    return q;
}

bool HitsInside(uint32_t t, Query &q, Vector3 *point)
{
    const MeshTriangle &tri = gTriangles[t];
    if (!qvx7_TriangleCornersExist(tri)) return false;
    if (!q.framed) {
        qvx7_MakeSegmentFrame(q.start, q.end, &q.frame);
        q.framed = true;
    }
    float corners[9];
    qvx7_TriangleCorners(&tri, corners);
    return qvx7_FramedSegmentHitsTriangle(q.frame, corners, point) == 1;
}

// A hit strictly nearer than the best so far, or as near from a lower index, becomes the best.
void ConsiderForNearest(uint32_t t, Query &q, float limit)
{
    Vector3 point;
    if (!HitsInside(t, q, &point)) return;
    const double dx = (double)point.x - q.start.x, dy = (double)point.y - q.start.y, dz = (double)point.z - q.start.z;
    const float distance = (float)std::sqrt(dx * dx + dy * dy + dz * dz);
    const bool better = distance < q.best || (distance == q.best && t < q.bestTriangle);
    q.any = true;
    if (better) {
        q.best = distance;
        q.bestTriangle = t;
        q.bestPoint = point;
    }
    // Once anything is hit, only hits nearer than both the best and the caller's distance matter.
    q.reach = std::fmin(q.best, limit);
}

}  // namespace

bool qvx7_CollideLineSegmentWorld(Vector3 start, Vector3 end, Vector3 *hit)
{
    Query q = StartQuery(start, end);
    const float limit = vecDistance;
    if (editMode == kEditGame) {
        struct Context {
            Query *q;
            float limit;
        } context = {&q, limit};
        qvx7_WalkSegmentTree(start, end, &q.reach, [](uint32_t t, void *c) {
            Context &cx = *static_cast<Context *>(c);
            ConsiderForNearest(t, *cx.q, cx.limit);
            return false;
        }, &context);
    } else {
        for (uint32_t t = 0; t < gNumTriangles; t++) ConsiderForNearest(t, q, limit);
    }
    if (q.bestTriangle != kNoTriangle && limit > q.best) {
        vecDistance = q.best;
        *hit = q.bestPoint;
    }
    return q.any;
}

bool qvx7_LineSegmentColliding(Vector3 start, Vector3 end, Vector3 *scratch)
{
    Query q = StartQuery(start, end);
    if (editMode == kEditGame) {
        return qvx7_WalkSegmentTree(start, end, &q.reach, [](uint32_t t, void *c) {
            Vector3 point;
            return HitsInside(t, *static_cast<Query *>(c), &point);
        }, &q);
    }
    for (uint32_t t = 0; t < gNumTriangles; t++) {
        Vector3 point;
        if (HitsInside(t, q, &point)) return true;
    }
    return false;
}

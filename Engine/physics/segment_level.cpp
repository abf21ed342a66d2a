// Line segments against the level mesh: the nearest hit and the any-hit test. The running game walks
// the box tree, since its level is static; the editor tests every triangle, since the tree only
// follows the mesh at the next rebuild.
#include "physics/segment_level.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "mesh/mesh_globals.h"
#include "mesh/mesh_primitives.h"
#include "physics/box_tree_lists.h"
#include "physics/box_tree_marking.h"
#include "physics/physics_globals.h"
#include "physics/segment_box.h"
#include "physics/segment_triangle.h"
#include "runtime/app_globals.h"

float *qvx7_TriangleCollPlane(const MeshTriangle *t)
{
    for (int k = 0; k < 3; k++) {
        const MeshVertex &v = gVertices[t->vertices[k]];
        gTheVerts[3 * k] = v.x;
        gTheVerts[3 * k + 1] = v.y;
        gTheVerts[3 * k + 2] = v.z;
    }
    return gTheVerts;
}

// Calls visit with each candidate triangle index in index order until it returns true; tells whether
// one did.
template <class Visit>
static bool ForEachCandidate(Vector3 start, Vector3 end, Vector3 *scratch, Visit visit)
{
    if (editMode != kEditGame) {
        for (uint32_t t = 0; t < gNumTriangles; t++)
            if (visit(t)) return true;
        return false;
    }
    qvx7_ClearAABBTouched();
    qvx7_RecursiveLineSegmentWorldCollision(&boxTree, start, end, scratch);
    if (!boxTree.touched) return false;  // the segment misses the whole level: no node is marked
    static std::vector<uint32_t> candidates;  // reused: queries run one at a time on the main thread
    qvx7_CollectTouchedTriangles(&candidates);
    std::sort(candidates.begin(), candidates.end());
    for (uint32_t t : candidates) {
        const MeshTriangle &tri = gTriangles[t];
        Vector3 entry;
        if (!qvx7_Collide_linesegment_boundingbox(tri.bounds, start, end, &entry)) continue;
        if (visit(t)) return true;
    }
    return false;
}

static bool HitsInside(uint32_t t, Vector3 start, Vector3 end, Vector3 *point)
{
    if (!qvx7_TriangleCornersExist(gTriangles[t])) return false;
    return qvx7_LineSegmentCollidesWithTriangle(qvx7_TriangleCollPlane(&gTriangles[t]), start, end, point) == 1;
}

bool qvx7_CollideLineSegmentWorld(Vector3 start, Vector3 end, Vector3 *hit)
{
    bool any = false;
    ForEachCandidate(start, end, hit, [&](uint32_t t) {
        Vector3 point;
        if (!HitsInside(t, start, end, &point)) return false;
        any = true;
        const double dx = (double)point.x - start.x, dy = (double)point.y - start.y, dz = (double)point.z - start.z;
        const float distance = (float)std::sqrt(dx * dx + dy * dy + dz * dz);
        if (vecDistance > distance) {
            vecDistance = distance;
            *hit = point;
        }
        return false;
    });
    return any;
}

bool qvx7_LineSegmentColliding(Vector3 start, Vector3 end, Vector3 *scratch)
{
    return ForEachCandidate(start, end, scratch, [&](uint32_t t) {
        Vector3 point;
        return HitsInside(t, start, end, &point);
    });
}

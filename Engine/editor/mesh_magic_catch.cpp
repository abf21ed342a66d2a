// Pulling the selected level-mesh vertices onto the surrounding surface.
#include "editor/mesh_magic_catch.h"

#include <vector>

#include "mesh/mesh_globals.h"
#include "mesh/mesh_primitives.h"
#include "mesh/mesh_transforms.h"
#include "physics/segment_level.h"
#include "physics/segment_triangle.h"
#include "runtime/math/math_vector.h"

// The triangles with no selected corner: the surface the selection is pulled onto. Only selected
// vertices move, so the set and its corners stay the same throughout.
static std::vector<uint32_t> UnselectedTriangles(void)
{
    std::vector<uint32_t> found;
    for (uint32_t t = 0; t < gNumTriangles; t++) {
        const uint32_t *c = gTriangles[t].vertices;
        if (!gVertices[c[0]].selected && !gVertices[c[1]].selected && !gVertices[c[2]].selected) found.push_back(t);
    }
    return found;
}

void qvx7_MagicCatch_fb(float factor, bool level)
{
    Vector3 centre = qvx7_GetMeshCentroid();
    const std::vector<uint32_t> surface = UnselectedTriangles();
    for (uint32_t i = 0; i < gNumVertices; i++) {
        MeshVertex &v = gVertices[i];
        if (level) centre.y = v.y;
        if (!v.selected) continue;
        const Vector3 from = {v.x, v.y, v.z};
        float best = 65535.5f;
        bool caught = false;
        Vector3 nearest{};
        for (uint32_t t : surface) {
            Vector3 hit;
            if (qvx7_LineSegmentCollidesWithTriangle(qvx7_TriangleCollPlane(&gTriangles[t]), from, centre, &hit) != 1)
                continue;
            const float distance = qvx7_VectorDistance(from, hit);
            if (distance < best) {
                best = distance;
                nearest = hit;
                caught = true;
            }
        }
        if (!caught) continue;
        v.x = from.x + (nearest.x - from.x) * factor;
        v.y = from.y + (nearest.y - from.y) * factor;
        v.z = from.z + (nearest.z - from.z) * factor;
    }
    for (uint32_t t = 0; t < gNumTriangles; t++) qvx7_RecomputeFaceNormal(&gTriangles[t]);
}

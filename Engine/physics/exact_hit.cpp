// The exact hit on a posed model or on the level.
#include "physics/exact_hit.h"

#include <cmath>

#include "mesh/mesh_globals.h"
#include "mesh/mesh_primitives.h"
#include "model/bones/bone_posing.h"
#include "model/model_records.h"
#include "physics/point_in_face.h"
#include "runtime/math/math_intersect.h"
#include "runtime/math/math_vector.h"

Vector3 qvx7_TransformModelVertex(const Model *m, uint32_t vertex)
{
    // Positions are packed three floats per vertex, so vertex 5 reads floats 15 to 17.
    const float *p = &m->positions[3 * vertex];
    const float *w = m->bones[m->vertexBones[vertex]].worldMatrix;
    // The bone matrix is read column-major with its translation in elements 12 to 14; the bottom
    // row is never read, so the transform is affine.
    return Vector3{w[0] * p[0] + w[4] * p[1] + w[8] * p[2] + w[12], w[1] * p[0] + w[5] * p[1] + w[9] * p[2] + w[13],
                   w[2] * p[0] + w[6] * p[1] + w[10] * p[2] + w[14]};
}

static bool ModelVertexUsable(const Model *m, uint32_t vertex)
{
    // A negative bone index, or one above numBones, makes the vertex unusable; numBones itself is
    // accepted.
    return vertex < qvx7_ModelVertexCount(m) && m->vertexBones[vertex] >= 0 &&
           (uint32_t)m->vertexBones[vertex] <= m->numBones;
}

// The corners of triangle t, false when one of them names a missing vertex or bone.
static bool Corners(const Model *m, const MeshTriangle &t, Vector3 c[3])
{
    // Without a model, the corners come unposed from the level's shared vertex array.
    if (!m) {
        if (!qvx7_TriangleCornersExist(t)) return false;
        for (int k = 0; k < 3; k++) {
            const MeshVertex &v = gVertices[t.vertices[k]];
            c[k] = Vector3{v.x, v.y, v.z};
        }
        return true;
    }
    for (int k = 0; k < 3; k++) {
        // Each corner is checked before it is transformed, so a bad index never reaches the
        // position or bone arrays.
        if (!ModelVertexUsable(m, t.vertices[k])) return false;
        c[k] = qvx7_TransformModelVertex(m, t.vertices[k]);
    }
    return true;
}

bool qvx7_CalculateExactCollisionPointAndUVCoords(const Model *m, Vector3 start, Vector3 end, ExactHit *hit)
{
    // Poses are settled first so the transforms read the current bone matrices.
    qvx7_SettlePoses();
    hit->material = 0;
    const MeshTriangle *triangles = m ? m->triangles : gTriangles;
    // A model lacking positions or bones has no triangles to test, so the result is false.
    const uint32_t count = m ? (m->positions && m->bones ? m->numTriangles : 0) : gNumTriangles;
    bool found = false;
    double best = 0;
    for (uint32_t i = 0; i < count; i++) {
        const MeshTriangle &t = triangles[i];
        Vector3 c[3], point;
        if (!Corners(m, t, c)) continue;
        if (qvx7_LineSegmentCollidesWithPlane(c[0], c[1], c[2], start, end, &point) == 0) continue;
        const Vector3 normal = qvx7_GetNormalOfTrig(c[0], c[1], c[2]);
        float a, b;
        if (!qvx7_Point_in_face(point, c[0], c[1], c[2], normal, &a, &b)) continue;
        const double dx = (double)point.x - start.x, dy = (double)point.y - start.y, dz = (double)point.z - start.z;
        const double distance = std::sqrt(dx * dx + dy * dy + dz * dz);
        // Because the test is strict, the first of several equally near triangles keeps the hit.
        if (found && !(distance < best)) continue;
        found = true;
        best = distance;
        hit->point = point;
        hit->normal = normal;
        hit->material = t.material;
        // Barycentric interpolation: with a=0.5 and b=0, u lands halfway between u0 and u1.
        hit->u = t.u[0] + a * (t.u[1] - t.u[0]) + b * (t.u[2] - t.u[0]);
        hit->v = t.v[0] + a * (t.v[1] - t.v[0]) + b * (t.v[2] - t.v[0]);
    }
    return found;
}

// Texture coordinates of the level mesh.
#include "mesh/mesh_uv.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "mesh/mesh_globals.h"
#include "mesh/mesh_primitives.h"
#include "mesh/mesh_transforms.h"
#include "runtime/math/math_rotate.h"
#include "runtime/math/math_vector.h"
#include "runtime/result_string.h"

namespace {

// Turns the radians from acos into the degrees that AngleOf returns and that the turns below pass
// to qvx7_RotateVector.
const double kDegreesPerRadian = 57.29577951308232;

// acos in degrees; the argument is clamped, so a direction that is not of unit length gives an angle
// rather than NaN.
float AngleOf(float cosine) { return (float)(acos(std::min(1.0f, std::max(-1.0f, cosine))) * kDegreesPerRadian); }

// The fully selected triangles that exist (each corner names a vertex).
template <typename Visit> void ForFullySelected(Visit visit, bool visibleOnly = false)
{
    for (uint32_t t = 0; t < gNumTriangles; t++) {
        MeshTriangle &tri = gTriangles[t];
        // Only the UV scale and offset commands pass visibleOnly; the mappings act on hidden fully
        // selected triangles too.
        if (qvx7_TriangleFullySelected(tri) && (!visibleOnly || tri.visible)) visit(tri);
    }
}

// Lifts the corners below the seam past 1 when a triangle's corner u spread over more than half a turn.
void MendSeam(float u[3])
{
    // Example: u = {0.9, 0.05, 0.1} spreads 0.85, so lo = 1 and hi = 0; the middle corner 0.1 is
    // nearer lo, so it and lo are lifted, giving {0.9, 1.05, 1.1}.
    if (fabsf(u[0] - u[1]) <= 0.5f && fabsf(u[1] - u[2]) <= 0.5f && fabsf(u[0] - u[2]) <= 0.5f) return;
    // lo ends as the index of the smallest u and hi as the index of the largest; ties resolve to
    // the lower index.
    int lo = u[0] > u[1] ? 1 : 0;
    if (u[lo] > u[2]) lo = 2;
    int hi = u[0] > u[1] ? 0 : 1;
    if (u[2] > u[hi]) hi = 2;
    const int mid = 3 - lo - hi;
    // The middle corner is lifted with the lowest only when it lies nearer the lowest, so it stays
    // on the same side of the seam.
    if (fabsf(u[hi] - u[mid]) > fabsf(u[lo] - u[mid])) u[mid] += 1.0f;
    u[lo] += 1.0f;
}

// The corners of the fully selected triangles in their order, three floats each, as the planar mapping
// turns them.
typedef std::vector<float> WorkCorners;

// Turns each x, y, z triple in place about c; the triples keep their order.
void TurnWorkCorners(WorkCorners &work, Vector3 c, float ax, float ay, float az)
{
    for (size_t i = 0; i < work.size(); i += 3) {
        Vector3 p = qvx7_RotateVector(Vector3{work[i], work[i + 1], work[i + 2]}, c, ax, ay, az);
        work[i] = p.x, work[i + 1] = p.y, work[i + 2] = p.z;
    }
}

// Steps shared by the planar mapping and its matching sizes: the corners of the fully selected
// triangles turned so that the direction points up, then by the rotation, into work; lo and hi take the
// smallest and largest x and z over them.
void ProjectSelection(float rotation, bool useDirection, Vector3 direction, WorkCorners *work, float lo[2], float hi[2])
{
    Vector3 n = {0, 0, 0};
    ForFullySelected([&](MeshTriangle &tri) {
        n.x += tri.faceNormal[0], n.y += tri.faceNormal[1], n.z += tri.faceNormal[2];
    });
    qvx7_Normalize(&n);
    // The corners turn about the selection's centroid, while n turns about the origin because it
    // is only a direction.
    const Vector3 c = qvx7_GetMeshCentroid();
    // The direction is used as given; AngleOf's clamp keeps the angles finite when it is not of
    // unit length.
    if (useDirection) n = direction;
    work->clear();
    ForFullySelected([&](MeshTriangle &tri) {
        for (int k = 0; k < 3; k++) {
            const MeshVertex &p = gVertices[tri.vertices[k]];
            work->insert(work->end(), {p.x, p.y, p.z});
        }
    });
    const Vector3 origin = {0, 0, 0};
    // Each pass turns n and the corners by the same two angles, so the corners follow every step
    // that brings n towards up.
    for (int pass = 0; pass < 3; pass++) {
        float a = AngleOf(n.y);
        if (n.z > 0) a = -a;
        n = qvx7_RotateVector(n, origin, a, 0, 0);
        TurnWorkCorners(*work, c, a, 0, 0);
        float b = AngleOf(n.y);
        if (n.x < 0) b = -b;
        n = qvx7_RotateVector(n, origin, 0, 0, b);
        TurnWorkCorners(*work, c, 0, 0, b);
    }
    TurnWorkCorners(*work, c, 0, rotation, 0);
    // With no fully selected triangle the bounds stay as set here, so the matching sizes come out
    // as -131070 by -131070.
    lo[0] = lo[1] = 65535.0f;
    hi[0] = hi[1] = -65535.0f;
    for (size_t i = 0; i < work->size(); i += 3) {
        const float x = (*work)[i], z = (*work)[i + 2];
        lo[0] = std::min(lo[0], x), lo[1] = std::min(lo[1], z);
        hi[0] = std::max(hi[0], x), hi[1] = std::max(hi[1], z);
    }
}

}  // namespace

void qvx7_ApplyTriangleUVCoordsToVertices(void)
{
    for (uint32_t t = 0; t < gNumTriangles; t++) {
        const MeshTriangle &tri = gTriangles[t];
        for (int k = 0; k < 3; k++) {
            // A corner naming no vertex is skipped rather than indexing past gVertices.
            if (tri.vertices[k] >= gNumVertices) continue;  // a record naming a missing vertex
            gVertices[tri.vertices[k]].u = tri.u[k];
            gVertices[tri.vertices[k]].v = tri.v[k];
        }
    }
}

void qvx7_CalculateCylindricTextureCoords(void)
{
    const Vector3 c = qvx7_GetMeshCentroid();
    // The height is taken over every selected vertex, including those in no fully selected
    // triangle.
    float top = -65535.0f, bottom = 65535.0f;
    for (uint32_t i = 0; i < gNumVertices; i++)
        if (gVertices[i].selected) top = std::max(top, gVertices[i].y), bottom = std::min(bottom, gVertices[i].y);
    // A flat selection uses a scale of 1, so there is no division by zero. For example, bottom 2
    // and top 6 give s = 0.25, and a corner at y 4 gets v 0.5; the top gets 0 and the bottom 1.
    const float s = top == bottom ? 1.0f : 1.0f / (top - bottom);
    ForFullySelected([&](MeshTriangle &tri) {
        for (int k = 0; k < 3; k++) {
            MeshVertex &p = gVertices[tri.vertices[k]];
            Vector3 d = {c.x - p.x, 0.0f, c.z - p.z};
            qvx7_Normalize(&d);
            float angle = AngleOf(d.z);
            // acos gives only 0 to 180 degrees, so the sign of d.x picks the other half of the
            // turn and u covers 0 to 1.
            if (d.x < 0) angle = 360.0f - angle;
            tri.u[k] = angle / 360.0f;
            tri.v[k] = 1.0f - (p.y - bottom) * s;
            p.v = tri.v[k];
        }
        MendSeam(tri.u);
        // Vertex u is written after MendSeam, so vertices take the lifted values; a shared vertex
        // keeps those of the last triangle.
        for (int k = 0; k < 3; k++) gVertices[tri.vertices[k]].u = tri.u[k];
    });
}

void qvx7_CalculateGeometryTextureCoords(float sizeU, float sizeV, float offsetU, float offsetV, float rotation,
                                         bool useDirection, float x, float y, float z)
{
    WorkCorners work;
    float lo[2], hi[2];
    ProjectSelection(rotation, useDirection, Vector3{x, y, z}, &work, lo, hi);
    // The corner pointer walks work in the order ProjectSelection filled it, since both use the
    // same triangle walk and the selection does not change in between.
    const float *corner = work.data();
    ForFullySelected([&](MeshTriangle &tri) {
        for (int k = 0; k < 3; k++, corner += 3) {
            // For example, lo 2, offset 0.5, size 4 and a corner x of 4 give (4 - 1.5) / 4 =
            // 0.625.
            tri.u[k] = (corner[0] - (lo[0] - offsetU)) / sizeU;
            tri.v[k] = (corner[2] - (lo[1] - offsetV)) / sizeV;
            gVertices[tri.vertices[k]].u = tri.u[k];
            gVertices[tri.vertices[k]].v = tri.v[k];
        }
    });
}

Vector3 qvx7_MatchUVAccordingToAveragedNormal(float rotation, bool useDirection, float x, float y, float z)
{
    WorkCorners work;
    float lo[2], hi[2];
    ProjectSelection(rotation, useDirection, Vector3{x, y, z}, &work, lo, hi);
    return Vector3{hi[0] - lo[0], 0.0f, hi[1] - lo[1]};
}

void qvx7_GenerateAndApplyMeshCylindricUVMapping(void) { qvx7_CalculateCylindricTextureCoords(); }

void qvx7_GenerateAndApplyMeshUVMapping_5fb3f(float sizeU, float sizeV, float offsetU, float offsetV, float rotation,
                                              bool useDirection, float x, float y, float z)
{
    qvx7_CalculateGeometryTextureCoords(sizeU, sizeV, offsetU, offsetV, rotation, useDirection, x, y, z);
}

char *qvx7_GetMatchingUVSizesForMesh_fb3f_2f(float rotation, bool useDirection, float x, float y, float z)
{
    const Vector3 size = qvx7_MatchUVAccordingToAveragedNormal(rotation, useDirection, x, y, z);
    return qvx7_NewResultString("%f,%f", size.x, size.z);
}

void qvx7_ScaleUVMapping_2f(float factorU, float factorV)
{
    ForFullySelected(
        [&](MeshTriangle &tri) {
            // Only the triangle corners change; the vertices' own u and v stay as they were.
            for (int k = 0; k < 3; k++) tri.u[k] *= factorU, tri.v[k] *= factorV;
        },
        true);
}

void qvx7_OffsetUVMapping_2f(float offsetU, float offsetV)
{
    // The vertex pass and the triangle pass are separate, so a selected visible vertex is offset
    // even when no triangle of it is fully selected.
    for (uint32_t i = 0; i < gNumVertices; i++)
        if (gVertices[i].selected && gVertices[i].visible) gVertices[i].u += offsetU, gVertices[i].v += offsetV;
    ForFullySelected(
        [&](MeshTriangle &tri) {
            for (int k = 0; k < 3; k++) tri.u[k] += offsetU, tri.v[k] += offsetV;
        },
        true);
}

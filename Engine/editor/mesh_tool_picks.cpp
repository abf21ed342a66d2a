// The mesh tools' picks over the visible vertices and triangles of the level mesh.
#include "editor/mesh_tool_picks.h"

#include "editor/editor_globals.h"
#include "editor/placement_planes.h"
#include "mesh/mesh_globals.h"
#include "mesh/mesh_primitives.h"
#include "physics/segment_level.h"
#include "physics/segment_triangle.h"
#include "runtime/math/math_vector.h"

static const float kFarAway = 65535.0f;

static Vector3 qvx7_VertexPoint(uint32_t i)
{
    return {gVertices[i].x, gVertices[i].y, gVertices[i].z};
}

// Whether vertex i takes part in a pick at the mouse: visible, not passed over outside the view, and
// projected into the pick box.
static bool qvx7_VertexUnderMouse(uint32_t i, const MouseRay &ray)
{
    if (!gVertices[i].visible)
        return false;
    const Vector3 p = qvx7_VertexPoint(i);
    return !qvx7_SkippedOutsideView(p) && qvx7_InPickBox(p, ray.local);
}

// The nearest vertex under the mouse, nearer than *best, which it lowers.
static int32_t qvx7_NearestVertex(const MouseRay &ray, float *best)
{
    int32_t picked = -1;
    for (uint32_t i = 0; i < gNumVertices; i++) {
        if (!qvx7_VertexUnderMouse(i, ray))
            continue;
        const float d = qvx7_VectorDistance(ray.nearPoint, qvx7_VertexPoint(i));
        if (d < *best) {
            *best = d;
            picked = (int32_t)i;
        }
    }
    return picked;
}

// The nearest hit inside a visible triangle that is nearer than *best, into the pick.
static void qvx7_NearestTriangleHit(const MouseRay &ray, float *best, MeshPick *pick)
{
    for (uint32_t t = 0; t < gNumTriangles; t++) {
        if (!gTriangles[t].visible || !qvx7_TriangleCornersExist(gTriangles[t]))
            continue;
        Vector3 hit;
        if (qvx7_LineSegmentCollidesWithTriangle(qvx7_TriangleCollPlane(&gTriangles[t]), ray.nearPoint,
                                                 ray.farPoint, &hit) != 1)
            continue;
        const float d = qvx7_VectorDistance(ray.nearPoint, hit);
        if (d < *best) {
            *best = d;
            pick->found = true;
            pick->point = hit;
        }
    }
}

// The current placement plane's point under the mouse when it is nearer than *best.
static void qvx7_NearerPlanePoint(const MouseRay &ray, float *best, MeshPick *pick)
{
    Vector3 hit;
    if (!qvx7_SegmentMeetsPlacementPlane(qvx7_GetCurrentPlacementPlane(), ray.nearPoint, ray.farPoint, &hit))
        return;
    const float d = qvx7_VectorDistance(ray.nearPoint, hit);
    if (d < *best) {
        *best = d;
        pick->found = true;
        pick->point = hit;
    }
}

MeshPick qvx7_TriangleFirstPick(const MouseRay &ray)
{
    MeshPick pick = {-1, false, {0, 0, 0}};
    float best = kFarAway;
    qvx7_NearestTriangleHit(ray, &best, &pick);
    for (uint32_t i = 0; i < gNumVertices; i++) {
        if (!qvx7_VertexUnderMouse(i, ray))
            continue;
        const float d = qvx7_VectorDistance(ray.nearPoint, qvx7_VertexPoint(i));
        // Points drawn over the mesh win over the triangle in front of them.
        if (d < best || (pick.vertex < 0 && !pointsHaveZBuffer)) {
            best = d;
            pick.vertex = (int32_t)i;
            pick.found = true;
            pick.point = qvx7_VertexPoint(i);
        }
    }
    if (pick.vertex < 0)
        qvx7_NearerPlanePoint(ray, &best, &pick);
    return pick;
}

MeshPick qvx7_VertexFirstPick(const MouseRay &ray)
{
    MeshPick pick = qvx7_NearestVertexPick(ray);
    float best = pick.vertex >= 0 ? qvx7_VectorDistance(ray.nearPoint, pick.point) : kFarAway;
    if (pick.vertex >= 0 && !pointsHaveZBuffer)
        return pick;
    qvx7_NearestTriangleHit(ray, &best, &pick);
    qvx7_NearerPlanePoint(ray, &best, &pick);
    return pick;
}

MeshPick qvx7_NearestVertexPick(const MouseRay &ray)
{
    MeshPick pick = {-1, false, {0, 0, 0}};
    float best = kFarAway;
    pick.vertex = qvx7_NearestVertex(ray, &best);
    if (pick.vertex >= 0) {
        pick.found = true;
        pick.point = qvx7_VertexPoint((uint32_t)pick.vertex);
    }
    return pick;
}

// Moving, snapping, rotating and scaling the selected level-mesh vertices, and measuring the selection.
#include "mesh/mesh_transforms.h"

#include <cstring>

#include "mesh/mesh_globals.h"
#include "mesh/mesh_grid.h"
#include "mesh/mesh_primitives.h"
#include "mesh/mesh_undo.h"
#include "runtime/app_globals.h"
#include "runtime/math/math_rotate.h"
#include "runtime/math/math_scalar.h"
#include "runtime/result_string.h"
#include "runtime/text_helpers.h"

void qvx7_RecomputeSelectedFaceNormals(void)
{
    for (uint32_t t = 0; t < gNumTriangles; t++) {
        const uint32_t *c = gTriangles[t].vertices;
        if (gVertices[c[0]].selected || gVertices[c[1]].selected || gVertices[c[2]].selected)
            qvx7_RecomputeFaceNormal(&gTriangles[t]);
    }
}

// ---------------------------------------------------------------- the selected vertices' new places

static uint32_t gPlacesRefused;

// The farthest place the camera and the physics take (qvx7_CameraTakesPlace, which NaN fails too):
// beyond it a vertex could no longer be reached, picked or collided with, and large finite numbers
// overflow in the sums.
bool qvx7_VertexPlaceWithinReach(Vector3 p)
{
    if (qvx7_CameraTakesPlace(p.x, p.y, p.z)) return true;
    gPlacesRefused++;
    return false;
}

// True when `place` moves no selected vertex beyond that place: the bound the editor commands' check
// holds changed vertices to, so a far place a file brought in and the change leaves alone counts as
// kept. A move, turn, scale or snap is made only then: the keypad, the drags and the snap on a key's
// release take this route rather than that check.
template <class Place>
static bool PlacesWithinReach(Place place)
{
    for (uint32_t i = 0; i < gNumVertices; i++) {
        const MeshVertex &v = gVertices[i];
        if (!v.selected) continue;
        const Vector3 p = place(v);
        const bool unchanged = p.x == v.x && p.y == v.y && p.z == v.z;  // a far place a file brought in
        if (!unchanged && !qvx7_VertexPlaceWithinReach(p)) return false;
    }
    return true;
}

uint32_t qvx7_VertexPlacesRefused(void)
{
    return gPlacesRefused;
}

template <class Place>
static void PlaceSelected(Place place)
{
    for (uint32_t i = 0; i < gNumVertices; i++) {
        MeshVertex &v = gVertices[i];
        if (!v.selected) continue;
        const Vector3 p = place(v);
        v.x = p.x;
        v.y = p.y;
        v.z = p.z;
    }
}

static auto MovePlace(float dx, float dy, float dz)
{
    return [=](const MeshVertex &v) { return Vector3{v.x + dx, v.y + dy, v.z + dz}; };
}

// ---------------------------------------------------------------- moves

// A step of zero (a drag pass with the mouse still) leaves the mesh alone: the face normals recomputed
// from unmoved corners could differ in their last bits from those read from the level's file, with no
// undo snapshot taken for it.
void qvx7_MoveVerticesWithoutUndo(float dx, float dy, float dz)
{
    if (dx == 0 && dy == 0 && dz == 0) return;
    const auto place = MovePlace(dx, dy, dz);
    if (!PlacesWithinReach(place)) return;
    PlaceSelected(place);
    qvx7_RecomputeSelectedFaceNormals();
    gSendUpdateMeshEvent = 1;
}

// The first move of a run takes the run's undo snapshot; a first move that moves nothing (nothing
// selected) gives it up and starts no run. The run's end keeps the snapshot only when the mesh then
// differs from it, so a run that came back to where it began is no edit.
void qvx7_MoveVertices(float dx, float dy, float dz)
{
    if (!PlacesWithinReach(MovePlace(dx, dy, dz))) return;
    const bool runStarts = !gMovedVertices;
    if (runStarts) qvx7_TakeUndoBeforeAction();
    qvx7_MoveVerticesWithoutUndo(dx, dy, dz);
    if (runStarts && !qvx7_MeshChangedSinceAction()) {
        qvx7_KeepUndoIfMeshChanged();
        return;
    }
    gMovedVertices = gMovedVerticesCheck = 1;
}

void qvx7_EndMoveRun(void)
{
    if (gMovedVertices) qvx7_KeepUndoIfMeshChanged();
    gMovedVertices = gMovedVerticesCheck = 0;
}

void qvx7_AlignVertices(float step)
{
    const auto place = [step](const MeshVertex &v) {
        return Vector3{qvx7_RoundFloatInGridSystem(v.x, step), qvx7_RoundFloatInGridSystem(v.y, step),
                       qvx7_RoundFloatInGridSystem(v.z, step)};
    };
    if (!PlacesWithinReach(place)) return;
    PlaceSelected(place);
    qvx7_RecomputeSelectedFaceNormals();
    gSendUpdateMeshEvent = 1;
}

// A turn of zero leaves the mesh alone, its face normals included, as a move of zero does.
void qvx7_RotateVertices(float ax, float ay, float az, float cx, float cy, float cz)
{
    if (ax == 0 && ay == 0 && az == 0) return;
    const Vector3 centre = {cx, cy, cz};
    const auto place = [&](const MeshVertex &v) { return qvx7_RotateVector(Vector3{v.x, v.y, v.z}, centre, ax, ay, az); };
    if (!PlacesWithinReach(place)) return;
    PlaceSelected(place);
    qvx7_RecomputeSelectedFaceNormals();
}

// ---------------------------------------------------------------- the selection's box

// Widens lo and hi per axis by every selected vertex; with fromFirst the first selected vertex replaces
// their starting values. False when nothing is selected.
static bool WidenBySelection(float lo[3], float hi[3], bool fromFirst)
{
    bool any = false;
    for (uint32_t i = 0; i < gNumVertices; i++) {
        const MeshVertex &v = gVertices[i];
        if (!v.selected) continue;
        const float p[3] = {v.x, v.y, v.z};
        bool first = fromFirst && !any;
        for (int axis = 0; axis < 3; axis++) {
            if (first || p[axis] < lo[axis]) lo[axis] = p[axis];
            if (first || p[axis] > hi[axis]) hi[axis] = p[axis];
        }
        any = true;
    }
    return any;
}

// The selection's box: minimum and maximum per axis, both starting at the first selected vertex.
static bool SelectionBox(float lo[3], float hi[3])
{
    return WidenBySelection(lo, hi, true);
}

// Every selected coordinate p becomes f * (p - c) + c about the centre c of the selection's box (when
// every result is finite).
static void ScaleAboutBoxCentre(const float lo[3], const float hi[3], const float f[3])
{
    float c[3];
    for (int axis = 0; axis < 3; axis++) c[axis] = (lo[axis] + hi[axis]) / 2.0f;
    const auto place = [&](const MeshVertex &v) {
        return Vector3{f[0] * (v.x - c[0]) + c[0], f[1] * (v.y - c[1]) + c[1], f[2] * (v.z - c[2]) + c[2]};
    };
    if (PlacesWithinReach(place)) PlaceSelected(place);
}

void qvx7_ScaleSelection(float fx, float fy, float fz)
{
    float lo[3], hi[3];
    if (!SelectionBox(lo, hi)) return;
    const float f[3] = {fx, fy, fz};
    ScaleAboutBoxCentre(lo, hi, f);
}

// An axis with target 0 follows the factor of the last axis (in x, y, z order) whose target is not 0.
void qvx7_ScaleSelectionTo(float sx, float sy, float sz)
{
    float lo[3], hi[3];
    if (!SelectionBox(lo, hi)) return;
    const float target[3] = {sx, sy, sz};
    float f[3], shared = 1.0f;
    for (int axis = 0; axis < 3; axis++) {
        float extent = hi[axis] - lo[axis];
        f[axis] = extent != 0.0f ? target[axis] / extent : 1.0f;
        if (target[axis] != 0.0f) shared = f[axis];
    }
    for (int axis = 0; axis < 3; axis++) {
        if (target[axis] == 0.0f) f[axis] = shared;
    }
    ScaleAboutBoxCentre(lo, hi, f);
}

// The centre of the selection's box, the extremes starting at +-65535; (0, 0, 0) with nothing selected.
Vector3 qvx7_GetMeshCentroid(void)
{
    float lo[3] = {65535.0f, 65535.0f, 65535.0f}, hi[3] = {-65535.0f, -65535.0f, -65535.0f};
    if (!WidenBySelection(lo, hi, false)) return Vector3{0.0f, 0.0f, 0.0f};
    return Vector3{(lo[0] + hi[0]) / 2.0f, (lo[1] + hi[1]) / 2.0f, (lo[2] + hi[2]) / 2.0f};
}

void qvx7_SetVerticesPosition(float x, float y, float z)
{
    Vector3 c = qvx7_GetMeshCentroid();
    qvx7_MoveVertices(x - c.x, y - c.y, z - c.z);
}

void qvx7_GetSceneBounds(float *minX, float *maxX, float *minY, float *maxY, float *minZ, float *maxZ)
{
    float lo[3] = {0.0f, 0.0f, 0.0f}, hi[3] = {0.0f, 0.0f, 0.0f};
    SelectionBox(lo, hi);
    *minX = lo[0];
    *maxX = hi[0];
    *minY = lo[1];
    *maxY = hi[1];
    *minZ = lo[2];
    *maxZ = hi[2];
}

// ---------------------------------------------------------------- editor commands

void qvx7_ScaleSelectedMesh_3f(float px, float py, float pz)
{
    if (!qvx7_AllFinite({px, py, pz})) return;
    qvx7_ScaleSelection(px * 0.01f, py * 0.01f, pz * 0.01f);
}

void qvx7_ScaleSelectedMeshTo_3f(float sx, float sy, float sz)
{
    if (!qvx7_AllFinite({sx, sy, sz})) return;
    qvx7_ScaleSelectionTo(sx, sy, sz);
}

void qvx7_RotateSelectedMesh_6f(float ax, float ay, float az, float cx, float cy, float cz)
{
    if (!qvx7_AllFinite({ax, ay, az, cx, cy, cz})) return;
    qvx7_RotateVertices(ax, ay, az, cx, cy, cz);
}

void qvx7_SetMeshPosition_3f(float x, float y, float z)
{
    if (!qvx7_AllFinite({x, y, z})) return;
    qvx7_SetVerticesPosition(x, y, z);
}

void qvx7_SetMeshPositionNoUndo_3f(float x, float y, float z)
{
    if (!qvx7_AllFinite({x, y, z})) return;
    Vector3 c = qvx7_GetMeshCentroid();
    qvx7_MoveVerticesWithoutUndo(x - c.x, y - c.y, z - c.z);
}

void qvx7_AlignMesh(void)
{
    qvx7_AlignVertices(gSnapSize);
}

char *qvx7_GetMeshBounds__6f(void)
{
    float *b = gSceneBounds;
    qvx7_GetSceneBounds(&b[0], &b[1], &b[2], &b[3], &b[4], &b[5]);
    return qvx7_NewResultString("%f,%f,%f,%f,%f,%f", b[0], b[1], b[2], b[3], b[4], b[5]);
}

char *qvx7_GetMeshCentroid__3f(void)
{
    if (!quorvexInitialized) return qvx7_CopyText("");
    Vector3 c = qvx7_GetMeshCentroid();
    return qvx7_NewResultString("%f,%f,%f\n", c.x, c.y, c.z);
}

// The vertex tool's and the path-point tool's press: pick a point in the pick box and drag the
// selection on the placement plane, or select by a rubber-band rectangle.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "editor/editor_globals.h"
#include "editor/mouse_press.h"
#include "editor/editor_picking.h"
#include "editor/placement_planes.h"
#include "mesh/mesh_globals.h"
#include "mesh/mesh_transforms.h"
#include "mesh/paths.h"
#include "render/frustum_planes.h"
#include "runtime/app_globals.h"
#include "runtime/math/math_vector.h"
#include "runtime/shell/keyboard.h"
#include "scene/scene_globals.h"

enum { kKeyShift = 310 };

// One point that the tool works on: its position and flags live in its own record.
struct PressPoint {
    float *xyz;          // x, y, z in a row
    uint8_t *selected;
    uint8_t *snapshot;   // the selection when the press began
    uint32_t run;        // points of one run (a path) end their scan together at a selected point
};

static Vector3 qvx7_At(const PressPoint &p)
{
    return {p.xyz[0], p.xyz[1], p.xyz[2]};
}

static std::vector<PressPoint> qvx7_VisibleVertices(void)
{
    std::vector<PressPoint> points;
    for (uint32_t i = 0; i < gNumVertices; i++) {
        MeshVertex &v = gVertices[i];
        if (v.visible)
            points.push_back({&v.x, &v.selected, &v.newestPlaced, 0});
    }
    return points;
}

static std::vector<PressPoint> qvx7_PathPoints(void)
{
    std::vector<PressPoint> points;
    for (uint32_t p = 0; p < gNumPaths; p++)
        for (uint32_t k = 0; k < gPaths[p].numPoints; k++) {
            PathPoint &point = gPaths[p].points[k];
            points.push_back({&point.x, &point.selected, &point.snapshot, p});
        }
    return points;
}

// The pick: the nearest point in the pick box, unless a selected one is in it, which wins at once
// and ends the scan of its run. -1 for none.
static int32_t qvx7_PickPressPoint(const std::vector<PressPoint> &points, const MouseRay &ray, Vector3 nearPoint)
{
    float best = 65535.0f;
    int32_t pick = -1;
    for (size_t i = 0; i < points.size(); i++) {
        const Vector3 p = qvx7_At(points[i]);
        if (qvx7_SkippedOutsideView(p) || !qvx7_InPickBox(p, ray.local))
            continue;
        const float d = qvx7_VectorDistance(nearPoint, p);
        if (d < best) {
            best = d;
            pick = (int32_t)i;
        }
        if (*points[i].selected) {
            pick = (int32_t)i;
            while (i + 1 < points.size() && points[i + 1].run == points[i].run)
                i++;
        }
    }
    return pick;
}

// The undecided pass: a picked point starts a drag through it, nothing picked starts a rectangle.
static void qvx7_DecidePointPress(std::vector<PressPoint> &points, const MouseRay &ray, Vector3 nearPoint)
{
    const bool shift = qvx7_IsKeyDown(kKeyShift);
    const int32_t pick = qvx7_PickPressPoint(points, ray, nearPoint);
    if (pick < 0) {
        gMouseDownMode = kPressRectangle;
        if (!shift)
            for (PressPoint &p : points)
                *p.selected = 0;
        return;
    }
    gMouseDownMode = kPressDragging;
    const int32_t plane = qvx7_GetCurrentPlacementPlane();
    qvx7_SetPlacementPlaneOffset(plane, points[pick].xyz[qvx7_PlacementPlaneAxis(plane)]);
    gLastKnownPos = ray.local;
    uint8_t &picked = *points[pick].selected;
    if (!picked && !shift)
        for (PressPoint &p : points)
            *p.selected = 0;
    picked = shift ? !picked : 1;
}

// The rubber band from its anchor to the mouse, kept inside the window: inside it a point's selection
// is the opposite of its snapshot, outside it the snapshot.
static void qvx7_RectangleSelection(std::vector<PressPoint> &points, const MouseRay &ray)
{
    if (!drawSelectionRectangle) {
        selStartx = ray.local.h;
        selStarty = ray.local.v;
        drawSelectionRectangle = 1;
    }
    const int width = screenRect.right - screenRect.left, height = screenRect.bottom - screenRect.top;
    const int left = std::max(0, std::min(selStartx, (int)ray.local.h));
    const int right = std::min(width, std::max(selStartx, (int)ray.local.h));
    const int top = std::max(0, std::min(selStarty, (int)ray.local.v));
    const int bottom = std::min(height, std::max(selStarty, (int)ray.local.v));
    for (PressPoint &p : points) {
        const Vector3 at = qvx7_At(p);
        if (qvx7_SkippedOutsideView(at))
            continue;
        int32_t sx, sy;
        qvx7_GetScreenCoordFrom3DPoint(at.x, at.y, at.z, &sx, &sy);
        const bool inside = left <= sx && sx <= right && top <= sy && sy <= bottom;
        *p.selected = inside ? !*p.snapshot : *p.snapshot;
    }
}

// Whether every selected path point among the points, moved by d, keeps a place a path point may have
// (qvx7_PathPointPlaceUsable); one the step leaves where it is counts as kept.
static bool qvx7_PathPointsTakeStep(const std::vector<PressPoint> &points, Vector3 d)
{
    for (const PressPoint &p : points) {
        if (!*p.selected)
            continue;
        const Vector3 at = qvx7_At(p), to = {at.x + d.x, at.y + d.y, at.z + d.z};
        const bool unchanged = to.x == at.x && to.y == at.y && to.z == at.z;
        if (!unchanged && !qvx7_PathPointPlaceUsable(to.x, to.y, to.z))
            return false;
    }
    return true;
}

// The drag step on the current placement plane (qvx7_PlaneDragStep): the selected vertices move, and
// with them the selected path points when the tool moves those too (pathPoints). Nothing moves while
// the pointer is not over the plane, or when the step would take a selected vertex or path point beyond
// reach; a step that moved nothing is no edit. A step not taken leaves the drag's last place, so the
// points come back under the pointer once it is over the plane, and within reach, again.
static void qvx7_DragStep(std::vector<PressPoint> &points, const MouseRay &ray, bool pathPoints)
{
    qvx7_PlaneDragStep(qvx7_GetCurrentPlacementPlane(), ray.local, [&](const float step[3]) {
        const Vector3 d = {step[0], step[1], step[2]};
        const bool anySelected = qvx7_AnyVertexSelected() ||
                                 std::any_of(points.begin(), points.end(), [](const PressPoint &p) { return *p.selected != 0; });
        if (pathPoints && !qvx7_PathPointsTakeStep(points, d))
            return false;
        if ((d.x != 0 || d.y != 0 || d.z != 0) && anySelected)
            qvx7_SnapshotBeforeDragEdit();
        const uint32_t refused = qvx7_VertexPlacesRefused();
        qvx7_MoveVerticesWithoutUndo(d.x, d.y, d.z);
        if (qvx7_VertexPlacesRefused() != refused)
            return false;
        if (pathPoints)
            for (PressPoint &p : points)
                if (*p.selected) {
                    p.xyz[0] += d.x;
                    p.xyz[1] += d.y;
                    p.xyz[2] += d.z;
                }
        return true;
    });
}

// One pass of either tool over its points.
static void qvx7_PointToolPass(std::vector<PressPoint> &points, const MouseRay &ray, bool pathPoints)
{
    qvx7_RecalculatePlanes();
    Vector3 nearPoint, farPoint;
    qvx7_SegmentUnderLocal(ray.local, &nearPoint, &farPoint);
    if (gMouseDownMode == kPressUndecided)
        qvx7_DecidePointPress(points, ray, nearPoint);
    if (!gMouseDowning)
        for (PressPoint &p : points)
            *p.snapshot = *p.selected;
    if (gMouseDownMode == kPressRectangle) {
        qvx7_RectangleSelection(points, ray);
    } else if (gMouseDownMode == kPressDragging) {
        qvx7_DragStep(points, ray, pathPoints);
    }
    gMouseDowning = 1;
}

void qvx7_VertexToolPass(const MouseRay &ray)
{
    std::vector<PressPoint> points = qvx7_VisibleVertices();
    qvx7_PointToolPass(points, ray, false);
}

void qvx7_PathPointToolPass(const MouseRay &ray)
{
    std::vector<PressPoint> points = qvx7_PathPoints();
    qvx7_PointToolPass(points, ray, true);
}

// The placement planes and the grid origin.
#include "editor/placement_planes.h"

#include <algorithm>
#include <cmath>

#include "editor/editor_globals.h"
#include "editor/editor_views.h"
#include "runtime/app_globals.h"
#include "runtime/loop/loop_globals.h"
#include "runtime/math/math_intersect.h"
#include "runtime/math/math_scalar.h"

static bool IsPlane(int32_t plane)
{
    return plane >= 0 && plane < kPlacementPlanes;
}

// The corner coordinate that a plane keeps constant.
static float &ConstantCoordinate(Vector3 &corner, int32_t plane)
{
    return plane == kPlaneY ? corner.y : plane == kPlaneZ ? corner.z : corner.x;
}

// A press keeps the view it began in (qvx7_EventView) until its release, and with it that view's plane:
// its rays come from that view's camera.
int32_t qvx7_GetCurrentPlacementPlane(void)
{
    const int32_t view = qvx7_EventView(gViewUnderMouse);
    return view != kViewPerspective ? view - 1 : gCurrentPlacementPlane;
}

float qvx7_PlacementPlaneOffset(int32_t plane)
{
    return IsPlane(plane) ? ConstantCoordinate(gTrigPlacementPlanes[plane][0], plane) : 0.0f;
}

void qvx7_SetPlacementPlaneOffset(int32_t plane, float offset)
{
    if (!IsPlane(plane) || !qvx7_CoordinateWithinReach(offset))
        return;
    for (Vector3 &corner : gTrigPlacementPlanes[plane])
        ConstantCoordinate(corner, plane) = offset;
}

// Where a ray grazes the plane, a pixel of mouse movement is a long way along it, and the meeting soon
// lies beyond anything the view shows: a meeting farther from a's foot on the plane than a ray from a
// at kShallowestDegrees would meet it is drawn back towards that foot, to that distance.
static const float kShallowestDegrees = 10.0f;

static Vector3 WithinReach(int32_t plane, Vector3 a, Vector3 hit)
{
    Vector3 foot = a;   // a dropped onto the plane
    ConstantCoordinate(foot, plane) = ConstantCoordinate(hit, plane);
    const float height = fabsf(ConstantCoordinate(a, plane) - ConstantCoordinate(hit, plane));
    const float reach = height / tanf(kShallowestDegrees * (float)M_PI / 180.0f);
    const Vector3 along = {hit.x - foot.x, hit.y - foot.y, hit.z - foot.z};
    const float distance = sqrtf(along.x * along.x + along.y * along.y + along.z * along.z);
    if (!(distance > reach))
        return hit;
    const float k = reach / distance;
    return {foot.x + along.x * k, foot.y + along.y * k, foot.z + along.z * k};
}

bool qvx7_SegmentMeetsPlacementPlane(int32_t plane, Vector3 a, Vector3 b, Vector3 *hit)
{
    if (!IsPlane(plane))
        return false;
    const Vector3 *c = gTrigPlacementPlanes[plane];
    return qvx7_LineSegmentCollidesWithPlane(c[0], c[1], c[2], a, b, hit) != 0;
}

bool qvx7_DragMeetsPlacementPlane(int32_t plane, Vector3 a, Vector3 b, Vector3 *hit)
{
    Vector3 met;
    if (!qvx7_SegmentMeetsPlacementPlane(plane, a, b, &met))
        return false;
    *hit = WithinReach(plane, a, met);
    return true;
}

// The grid step of the origin is fixed: it does not follow the snapping step. A camera farther off than
// the integers reach gets the last grid line that fits.
static int32_t GridOrigin(float coordinate)
{
    const int32_t kLastStep = INT32_MAX / 4;
    return std::clamp(qvx7_SaturateToInt32(roundf(0.25f * coordinate)), -kLastStep, kLastStep) * 4;
}

void qvx7_ComputePlaneOffset(void)
{
    if (gViewUnderMouse != kViewPerspective)
        return;
    const Vector3 c = gPlayerPos[0];
    switch (gCurrentPlacementPlane) {
    case kPlaneY: gPlaneXOffset = GridOrigin(c.x); gPlaneZOffset = GridOrigin(c.z); break;
    case kPlaneZ: gPlaneXOffset = GridOrigin(c.x); gPlaneZOffset = GridOrigin(-c.y); break;
    case kPlaneX: gPlaneXOffset = GridOrigin(c.y); gPlaneZOffset = GridOrigin(c.z); break;
    default: break;
    }
}

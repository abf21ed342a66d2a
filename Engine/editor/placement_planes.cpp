// The placement planes and the grid origin.
#include "editor/placement_planes.h"

#include <algorithm>
#include <cmath>

#include "editor/editor_globals.h"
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

int32_t qvx7_GetCurrentPlacementPlane(void)
{
    return gViewUnderMouse != kViewPerspective ? gViewUnderMouse - 1 : gCurrentPlacementPlane;
}

float qvx7_PlacementPlaneOffset(int32_t plane)
{
    return IsPlane(plane) ? ConstantCoordinate(gTrigPlacementPlanes[plane][0], plane) : 0.0f;
}

void qvx7_SetPlacementPlaneOffset(int32_t plane, float offset)
{
    if (!IsPlane(plane))
        return;
    for (Vector3 &corner : gTrigPlacementPlanes[plane])
        ConstantCoordinate(corner, plane) = offset;
}

bool qvx7_SegmentMeetsPlacementPlane(int32_t plane, Vector3 a, Vector3 b, Vector3 *hit)
{
    if (!IsPlane(plane))
        return false;
    const Vector3 *c = gTrigPlacementPlanes[plane];
    return qvx7_LineSegmentCollidesWithPlane(c[0], c[1], c[2], a, b, hit) != 0;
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

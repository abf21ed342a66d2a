// Picking conversions between screen positions and the world, through the matrices of the view they
// concern, and the small picks built on them: facing, bone joints, the 3D point under a position.
#pragma once

#include <cstdint>

#include "runtime/qvx_types.h"

struct Human;

// The world point under a screen position at a depth from 0 (near plane) to 1 (far plane). With global
// set, (x, y) are global screen coordinates, else window-local ones (origin top-left, y downward).
// With four views the view is the quadrant of the position itself, or the view a press began in
// (gForcedViewport) while it lasts; with one view the GL's current viewport and matrices count.
Vector3 qvx7_Get3DPointFromScreenCoord(int32_t x, int32_t y, float depth, bool global);

// The window-local pixel (origin top-left) of a world point. With four views the view is the
// quadrant of the mouse, or the view a press began in while it lasts; a point of another quadrant's
// view lands in that quadrant. A point that projects to no number, or far outside, lands on no window
// pixel (qvx7_WindowPixel).
void qvx7_GetScreenCoordFrom3DPoint(float x, float y, float z, int32_t *sx, int32_t *sy);

// True when the triangle a, b, c, taken in corner order, faces the eye; a degenerate triangle counts
// as facing.
bool qvx7_IsFacingFront(Vector3 a, Vector3 b, Vector3 c);

// The object whose bone joint lies within 3 pixels of the mouse's own pixel (the projection of
// nearPoint, the segment's start), the nearest to nearPoint of those; that bone becomes gSelBone.
// Objects that do not collide take no part, nor, in the perspective view, joints outside the frustum.
// None leaves gSelBone as it was.
Human *qvx7_GetObjectBoneFromIntersection(Vector3 nearPoint);

// The editor command: "x,y,z" of the nearer of the level hit (objects and the player box included,
// when useLevel is set) and the current placement plane under the global screen position (x, y), of
// those within the world's reach; the empty text when neither is met there, which Lua reads as no
// values.
char *qvx7_Get3DPositionFrom2DCoordinates_2ib_3f(int32_t x, int32_t y, bool useLevel);

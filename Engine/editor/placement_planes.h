// The placement planes that clicks place and drag things on, and the grid origin around the camera.
// Coordinates are rounded to the grid with qvx7_RoundFloatInGridSystem (mesh/mesh_grid.h).
#pragma once

#include <cstdint>

#include "runtime/qvx_types.h"

// The plane that picks use now: the plane of the 2D view under the mouse, or during a press of the
// view the press began in (the top view places on y, the front view on z, the side view on x), else
// the chosen gCurrentPlacementPlane.
int32_t qvx7_GetCurrentPlacementPlane(void);

// The constant coordinate of a plane (y, z or x for planes 0, 1, 2); 0 for a number that names no plane.
float qvx7_PlacementPlaneOffset(int32_t plane);
// Moves a plane to the offset; a number that names no plane, or an offset beyond the world's reach
// (qvx7_CoordinateWithinReach: nothing placed on the plane could be kept), changes nothing.
void qvx7_SetPlacementPlaneOffset(int32_t plane, float offset);

// Whether the segment a-b reaches the unbounded plane, with the meeting point in hit. A segment lying
// in the plane meets it at a; a number that names no plane is never met.
bool qvx7_SegmentMeetsPlacementPlane(int32_t plane, Vector3 a, Vector3 b, Vector3 *hit);
// The point that a drag step takes from the segment under the mouse: the meeting above, except that a
// segment meeting the plane at less than 10 degrees (the perspective view's rays near its horizon)
// gets the point where one at 10 degrees would, in the same direction: no farther from a's foot on
// the plane than 5.67 times a's height above it. Picks keep the true meeting, to compare it with the
// level's.
bool qvx7_DragMeetsPlacementPlane(int32_t plane, Vector3 a, Vector3 b, Vector3 *hit);

// While the perspective view is under the mouse, moves the grid origin to the multiple of 4 nearest
// the camera on the current plane's two axes.
void qvx7_ComputePlaneOffset(void);

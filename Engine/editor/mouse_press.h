// The editor's handler of a held mouse button, run once per game-loop pass from the pass that first
// sees a new press until the button is up again.
#pragma once

#include <functional>

#include "editor/editor_mouse.h"

// One pass of the press: the first pass decides what it grabs (a text box, the 3D controller, an
// entity, a bone, a vertex or a path point) or starts a rectangle selection; later passes drag it or
// grow the rectangle. Nothing while the mouse is outside the game window's content.
void qvx7_HandleMouseDown(void);

// The tools' passes, called by qvx7_HandleMouseDown.
void qvx7_EntityToolPass(const MouseRay &ray);
void qvx7_VertexToolPass(const MouseRay &ray);
void qvx7_PathPointToolPass(const MouseRay &ray);

// The step of a drag on the plane from gLastKnownPos, the pointer place of the last step taken, to
// the pointer now: the move between the points of the plane under the two (each drawn back to the
// reach, qvx7_DragMeetsPlacementPlane), with nothing along the plane's own axis, handed to take. No
// step while the pointer is not over the plane. gLastKnownPos becomes local when take makes the step
// (true), and only then, so a step refused (at the world's limit) leaves the last place and the steps
// taken add up to the move from under the press to under the pointer now, whatever way the pointer
// went (over the horizon, past the limit, and back).
void qvx7_PlaneDragStep(int32_t plane, QvxPoint local, const std::function<bool(const float d[3])> &take);

// The editor's handler of a held mouse button, run once per game-loop pass from the pass that first
// sees a new press until the button is up again.
#pragma once

#include "editor/editor_mouse.h"

// One pass of the press: the first pass decides what it grabs (a text box, the 3D controller, an
// entity, a bone, a vertex or a path point) or starts a rectangle selection; later passes drag it or
// grow the rectangle. Nothing while the mouse is outside the game window's content.
void qvx7_HandleMouseDown(void);

// The tools' passes, called by qvx7_HandleMouseDown.
void qvx7_EntityToolPass(const MouseRay &ray);
void qvx7_VertexToolPass(const MouseRay &ray);
void qvx7_PathPointToolPass(const MouseRay &ray);

// The editor's views: the perspective view alone or, with the four-view layout, beside the top, front
// and side views; which one lies under the mouse, the mouse wheel's zoom of a 2D view, and the set-up
// of the 2D views in every frame.
#pragma once

#include <cstdint>

// The width and height of the game window's content (screenRect), in pixels.
int32_t qvx7_ContentWidth(void);
int32_t qvx7_ContentHeight(void);

// Records the view under the mouse (0 with four views off or mouse look on; kept while the mouse is
// outside the window; the middle column and row belong to the left and upper quadrants) and zooms a 2D
// view under it by this pass's wheel delta. Called first in every game-loop pass.
void qvx7_UpdateMouseViewport(void);

// Sets up the frame's views after its clear. With four views, clears and draws the three 2D views and
// leaves viewport and scissor on the perspective quadrant; in every case leaves the 3D projection and
// the camera matrix loaded, and stores what every view was drawn with.
void qvx7_HandleAndDraw2DViews(void);

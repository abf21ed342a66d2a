// The editor's views: the perspective view alone or, with the four-view layout, beside the top, front
// and side views; which one lies under the mouse, the mouse wheel's zoom of a 2D view, and the set-up
// of the 2D views in every frame.
#pragma once

#include <cstdint>

#include "runtime/app_globals.h"

// The width and height of the game window's content (screenRect), in pixels.
int32_t qvx7_ContentWidth(void);
int32_t qvx7_ContentHeight(void);

// The half-heights, in world units, that a 2D view may show: from a hundredth of a unit up to the
// farthest place the camera takes, where a view about the origin shows the whole world. A wider one
// would put the places the mouse points at beyond every bound, far out past what a float holds, and
// one of zero or less would turn the view inside out.
constexpr float kNarrowest2DView = 0.01f;
constexpr float kWidest2DView = kCameraFarthestPlace;
// Whether a 2D view may show that half-height (NaN it may not).
bool qvx7_2DViewScaleUsable(float halfHeight);

// Records the view under the mouse (0 with four views off or mouse look on; kept while the mouse is
// outside the window; the middle column and row belong to the left and upper quadrants) and zooms a 2D
// view under it by this pass's wheel delta (a step a notch), up to the nearer end of the range above.
// Called first in every game-loop pass.
void qvx7_UpdateMouseViewport(void);
// Records the view under the mouse as above, at gMouseLoc; false while the pointer is outside the
// views (or the perspective view is the only one that counts).
bool qvx7_FindViewUnderMouse(void);
// The view at the point (global coordinates): a quadrant of the four views, or the perspective
// view; -1 outside the drawing area.
int qvx7_ViewAtPoint(QvxPoint m);
// The quadrant of the drawing area at the point, whatever the layout: the view it lies over with the
// four views; -1 outside. Waiting input keeps it, since the layout may change (V, Space) before the
// input is taken, and input over two quadrants never acts in one pass.
int qvx7_QuadrantAtPoint(QvxPoint m);
// The view the pointer event being handled was made in (gForcedViewport): a press's own view from
// the press to its release, then the release's own view for what the release does. Everything a
// press, drag, release or click does works in that view, never in the view under the mouse of an
// earlier pass. `otherwise` when no pointer event is being handled.
int32_t qvx7_EventView(int32_t otherwise);
// Zooms the 2D view under the mouse one step of that delta (as a wheel delta), now: a key's zoom adds
// to the wheel's.
void qvx7_ZoomStepFromKey(float delta);

// Sets up the frame's views after its clear. With four views, clears and draws the three 2D views and
// leaves viewport and scissor on the perspective quadrant; in every case leaves the 3D projection and
// the camera matrix loaded, and stores what every view was drawn with.
void qvx7_HandleAndDraw2DViews(void);

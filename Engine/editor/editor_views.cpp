// The editor's views: the view under the mouse, the wheel zoom and the 2D views' set-up.
#include "editor/editor_views.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "editor/editor_globals.h"
#include "editor/overlays.h"
#include "render/render_globals.h"
#include "render/view_setup.h"
#include "runtime/app_globals.h"
#include "runtime/loop/loop_globals.h"
#include "runtime/shell/shell_globals.h"

static const float kQuadrantGrey = 0.65f;

int32_t qvx7_ContentWidth(void) { return screenRect.right - screenRect.left; }
int32_t qvx7_ContentHeight(void) { return screenRect.bottom - screenRect.top; }

// 1 right of the middle column, plus 2 below the middle row, for a window-local position.
static int32_t QuadrantOfWindowPoint(int32_t x, int32_t y)
{
    int32_t q = 0;
    if (qvx7_ContentWidth() / 2 < x)
        q += 1;
    if (qvx7_ContentHeight() / 2 < y)
        q += 2;
    return q;
}

// One wheel step scales the half-height by at least 1.1 (0.4 per unit of delta beyond that): a
// positive delta shows more of the scene, a negative one less.
static float ZoomFactor(float delta)
{
    float f = 0.4f * delta;
    if (fabsf(f) < 1.1f)
        f = 1.1f * delta / fabsf(delta);
    if (delta < 0)
        f = -1.0f / f;
    return f;
}

// The pass's wheel delta zooms a step a notch: the delta of n notches scales as n steps of its share.
static float WheelZoom(float delta, int steps)
{
    if (delta == 0)
        return 1.0f;
    if (steps <= 1)
        return ZoomFactor(delta);
    return powf(ZoomFactor(delta / (float)steps), (float)steps);
}

bool qvx7_2DViewScaleUsable(float halfHeight)
{
    return kNarrowest2DView <= halfHeight && halfHeight <= kWidest2DView;
}

static void Zoom2DView(int view, float factor)
{
    if (view <= kViewPerspective || view >= kEditorViews || factor == 1.0f)
        return;
    float &halfHeight = gViewportSizes[view - 1];
    halfHeight = std::clamp(halfHeight * factor, kNarrowest2DView, kWidest2DView);
}

int qvx7_QuadrantAtPoint(QvxPoint m)
{
    const bool inside = screenRect.left <= m.h && m.h <= screenRect.right && screenRect.top <= m.v &&
                        m.v <= screenRect.bottom;
    if (!inside)
        return -1;
    return QuadrantOfWindowPoint(m.h - screenRect.left, m.v - screenRect.top);
}

int qvx7_ViewAtPoint(QvxPoint m)
{
    const int quadrant = qvx7_QuadrantAtPoint(m);
    if (quadrant < 0)
        return -1;
    return doMouseView || !gFourViews ? kViewPerspective : quadrant;
}

int32_t qvx7_EventView(int32_t otherwise)
{
    return gForcedViewport >= kViewPerspective && gForcedViewport < kEditorViews ? gForcedViewport : otherwise;
}

bool qvx7_FindViewUnderMouse(void)
{
    if (doMouseView || !gFourViews) {
        gViewUnderMouse = kViewPerspective;
        return false;
    }
    const int view = qvx7_ViewAtPoint(gMouseLoc);
    if (view >= 0)
        gViewUnderMouse = view;
    return view >= 0;
}

void qvx7_ZoomStepFromKey(float delta)
{
    Zoom2DView(gViewUnderMouse, ZoomFactor(delta));
}

void qvx7_UpdateMouseViewport(void)
{
    if (qvx7_FindViewUnderMouse())
        Zoom2DView(gViewUnderMouse, WheelZoom(gMouseWheelDeltaY, gMouseWheelStepsY));
}

static void StoreViewMatrices(int view)
{
    glGetIntegerv(GL_VIEWPORT, gViewports[view]);
    glGetDoublev(GL_MODELVIEW_MATRIX, gModelviews[view]);
    glGetDoublev(GL_PROJECTION_MATRIX, gProjections[view]);
}

// Viewport and scissor on one quadrant, in GL window coordinates (origin bottom-left).
static void SetQuadrant(int view)
{
    const int w = qvx7_ContentWidth() / 2, h = qvx7_ContentHeight() / 2;
    const int x = view == kViewTop || view == kViewSide ? w : 0;
    const int y = view == kViewPerspective || view == kViewTop ? h : 0;
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
}

// The top view looks down on x to the right and z downward, the front view along -z, the side view
// along +x with z to the right; each is centred on its own point.
static void LoadViewModelview(int view)
{
    glLoadIdentity();
    if (view == kViewTop)
        glRotatef(90, 1, 0, 0);
    else if (view == kViewSide)
        glRotatef(90, 0, 1, 0);
    const Vector3 c = gPlayerPos[view];
    glTranslatef(-c.x, -c.y, -c.z);
}

// One 2D view: its quadrant cleared grey, an orthographic box of its half-height at the window's
// aspect, and its content drawn with the placement plane it shows.
static void Draw2DView(int view, float aspect)
{
    SetQuadrant(view);
    glClearColor(kQuadrantGrey, kQuadrantGrey, kQuadrantGrey, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    qvx7_Set3DProjectionMatrix();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    const double s = gViewportSizes[view - 1];
    glLoadIdentity();
    glOrtho(-s * aspect, s * aspect, -s, s, -1000, 1000);
    glMatrixMode(GL_MODELVIEW);
    LoadViewModelview(view);
    StoreViewMatrices(view);
    gCurrentPlacementPlane = view - 1;
    qvx7_DrawAll2DRelevant();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

void qvx7_HandleAndDraw2DViews(void)
{
    if (!gFourViews) {
        glDisable(GL_SCISSOR_TEST);
        qvx7_Set3DProjectionMatrix();
        qvx7_SetStandardMatrix();
        StoreViewMatrices(kViewPerspective);
        return;
    }
    const int32_t chosenPlane = gCurrentPlacementPlane;
    const int32_t height = qvx7_ContentHeight();
    const float aspect = (float)qvx7_ContentWidth() / (float)(height != 0 ? height : 1);
    glEnable(GL_SCISSOR_TEST);
    for (int view = kViewTop; view <= kViewSide; view++)
        Draw2DView(view, aspect);
    qvx7_Set3DProjectionMatrix();
    glClearColor(backCol[0], backCol[1], backCol[2], 0);
    // The perspective quadrant keeps the frame's own clear; what the frame draws next stays inside it.
    SetQuadrant(kViewPerspective);
    qvx7_SetStandardMatrix();
    StoreViewMatrices(kViewPerspective);
    gCurrentPlacementPlane = chosenPlane;
}

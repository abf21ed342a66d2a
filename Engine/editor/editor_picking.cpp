// Picking conversions and the picks built on them.
#include "editor/editor_picking.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdlib>

#include "editor/editor_globals.h"
#include "editor/editor_views.h"
#include "editor/placement_planes.h"
#include "model/bones/bone_posing.h"
#include "model/human.h"
#include "model/model_globals.h"
#include "physics/physics_globals.h"
#include "physics/picking.h"
#include "render/frustum_planes.h"
#include "render/render_globals.h"
#include "runtime/app_globals.h"
#include "runtime/loop/loop_globals.h"
#include "runtime/math/math_scalar.h"
#include "runtime/math/math_vector.h"
#include "runtime/result_string.h"
#include "runtime/shell/shell.h"
#include "runtime/shell/shell_globals.h"
#include "scene/scene_globals.h"

// Starting best distance for a pick: any real hit nearer than this replaces it, and the joint
// search starts vecDistance from it.
static const float kFarAway = 65535.0f;  // the best distance before anything is met
// Checked per axis with a strict greater-than, so joints form a 7 by 7 pixel square around the
// mouse: with the mouse at (100, 100), a joint at (103, 97) is kept and one at (104, 100) is not.
static const int32_t kJointReach = 3;    // pixels from the mouse at which a joint is picked

// What a conversion uses: the stored matrices of a view, or the GL's current ones with one view.
struct ViewMatrices {
    // In GL window coordinates (x, y, width, height, origin bottom-left), as gluProject and
    // gluUnProject take them.
    GLint viewport[4];
    GLdouble modelview[16], projection[16];
};

// With one view the live GL state is read, so the result is only right while the perspective
// view's matrices are loaded. With four views the quadrant number is used directly as the view
// index, unless qvx7_EventView substitutes the view of a press in progress.
static ViewMatrices MatricesOf(int32_t quadrant)
{
    ViewMatrices m;
    if (!gFourViews) {
        glGetIntegerv(GL_VIEWPORT, m.viewport);
        glGetDoublev(GL_MODELVIEW_MATRIX, m.modelview);
        glGetDoublev(GL_PROJECTION_MATRIX, m.projection);
        return m;
    }
    const int32_t view = qvx7_EventView(quadrant);
    for (int k = 0; k < 4; k++)
        m.viewport[k] = gViewports[view][k];
    for (int k = 0; k < 16; k++) {
        m.modelview[k] = gModelviews[view][k];
        m.projection[k] = gProjections[view][k];
    }
    return m;
}

Vector3 qvx7_Get3DPointFromScreenCoord(int32_t x, int32_t y, float depth, bool global)
{
    // In fullscreen the position is used as given; otherwise it is made window-local, passing
    // through 16-bit fields.
    if (global && !fullscreenGL) {
        QvxPoint p = {(int16_t)y, (int16_t)x};
        qvx7_CustomGlobalToLocal(&p);
        x = p.h;
        y = p.v;
    }
    // In double: a point far outside the window is still a point (h - y can pass the 32-bit range).
    const int32_t h = qvx7_ContentHeight();
    // GL counts y upward from the bottom: y = 0 at the top of 600-pixel-high content gives wy =
    // 600.
    const double wy = (double)h - y;
    // In 800 by 600 content, x = 500 and y = 400 give wy = 200, which is below 300 (+2), and x is
    // past 400 (+1), so quadrant 3.
    const int32_t quadrant = (x > qvx7_ContentWidth() / 2 ? 1 : 0) + (wy < h / 2 ? 2 : 0);
    const ViewMatrices m = MatricesOf(quadrant);
    GLdouble ox = 0, oy = 0, oz = 0;
    gluUnProject(x, wy, depth, m.modelview, m.projection, m.viewport, &ox, &oy, &oz);
    return Vector3{(float)ox, (float)oy, (float)oz};
}

void qvx7_GetScreenCoordFrom3DPoint(float x, float y, float z, int32_t *sx, int32_t *sy)
{
    // The view comes from the mouse position relative to screenRect, not from where the point
    // lies.
    const int32_t quadrant = (gMouseLoc.h - screenRect.left > qvx7_ContentWidth() / 2 ? 1 : 0) +
                             (screenRect.bottom - gMouseLoc.v < qvx7_ContentHeight() / 2 ? 2 : 0);
    const ViewMatrices m = MatricesOf(quadrant);
    GLdouble wx = 0, wy = 0, wz = 0;
    gluProject(x, y, z, m.modelview, m.projection, m.viewport, &wx, &wy, &wz);
    *sx = qvx7_WindowPixel(wx);
    *sy = qvx7_WindowPixel(qvx7_ContentHeight() - wy);
}

bool qvx7_IsFacingFront(Vector3 a, Vector3 b, Vector3 c)
{
    // The centre of the content maps to quadrant 0, since neither test is strict-past-half, so
    // with 800 by 600 content the eye is the near-plane point of the perspective view unless a
    // press forces another view.
    const Vector3 eye = qvx7_Get3DPointFromScreenCoord(qvx7_ContentWidth() / 2, qvx7_ContentHeight() / 2, 0, false);
    const Vector3 m = {(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3, (a.z + b.z + c.z) / 3};
    const Vector3 front = qvx7_GetNormalOfTrig(a, b, c), back = qvx7_GetNormalOfTrig(a, c, b);
    const Vector3 tipFront = {m.x + front.x, m.y + front.y, m.z + front.z};
    const Vector3 tipBack = {m.x + back.x, m.y + back.y, m.z + back.z};
    // Front-facing when the tip of the front normal, set on the centroid, is no farther from the
    // eye than the tip of the reversed normal; equal distances count as facing.
    return !(qvx7_VectorDistance(eye, tipFront) > qvx7_VectorDistance(eye, tipBack));
}

Human *qvx7_GetObjectBoneFromIntersection(Vector3 nearPoint)
{
    // vecDistance serves as the running best during the search and is restored afterwards, so
    // callers keep their own value.
    const float saved = vecDistance;
    vecDistance = kFarAway;
    int32_t mx = 0, my = 0;
    qvx7_GetScreenCoordFrom3DPoint(nearPoint.x, nearPoint.y, nearPoint.z, &mx, &my);
    Human *picked = nullptr;
    // Called before any bone's worldPosition is read.
    qvx7_PoseForReading();
    for (uint32_t i = 0; i < gNumObjects; i++) {
        Human &o = gObjects[i];
        if (!o.collides || !o.model || !o.model->bones)
            continue;
        for (uint32_t b = 0; b <= o.model->numBones; b++) {
            Bone &bone = o.model->bones[b];
            const float *p = bone.worldPosition;
            if (qvx7_EventView(gViewUnderMouse) == kViewPerspective && qvx7_CheckVertexWithPlanes(p[0], p[1], p[2]))
                continue;
            int32_t sx = 0, sy = 0;
            qvx7_GetScreenCoordFrom3DPoint(p[0], p[1], p[2], &sx, &sy);
            if (abs(mx - sx) > kJointReach || abs(my - sy) > kJointReach)
                continue;
            // Among the joints inside the square, the one nearest to nearPoint in world units
            // wins; with the strict less-than, a tie keeps the earlier joint.
            const float d = qvx7_VectorDistance(nearPoint, Vector3{p[0], p[1], p[2]});
            if (d < vecDistance) {
                vecDistance = d;
                picked = &o;
                // Overwritten on each improvement, so it ends on the winning bone; if no joint
                // qualifies it is left unchanged.
                gSelBone = &bone;
            }
        }
    }
    vecDistance = saved;
    return picked;
}

// A point beyond the world's reach is no place anything can be put, however far out a 2D view is
// zoomed or a pixel lies: it counts as nothing met.
static bool WithinReach(Vector3 p)
{
    return qvx7_CameraTakesPlace(p.x, p.y, p.z);
}

char *qvx7_Get3DPositionFrom2DCoordinates_2ib_3f(int32_t x, int32_t y, bool useLevel)
{
    // The near and far ends of the ray under the position, at depth 0 and depth 1.
    const Vector3 nearPoint = qvx7_Get3DPointFromScreenCoord(x, y, 0, true);
    const Vector3 farPoint = qvx7_Get3DPointFromScreenCoord(x, y, 1, true);
    float best = kFarAway;
    bool found = false;
    Vector3 point = {0, 0, 0};
    // s1, s2 and s3 are read as the point that qvx7_StandardCollision found; a hit outside reach
    // is dropped as if nothing were met.
    if (useLevel && qvx7_StandardCollision(nearPoint, farPoint) != kPickNothing && WithinReach({s1, s2, s3})) {
        point = Vector3{s1, s2, s3};
        best = qvx7_VectorDistance(nearPoint, point);
        found = true;
    }
    Vector3 onPlane;
    // A plane hit counts as found even when it is farther away, but it replaces the point only
    // when nearer: with a level hit at 5 units and a plane hit at 8, the level point is returned.
    if (qvx7_SegmentMeetsPlacementPlane(qvx7_GetCurrentPlacementPlane(), nearPoint, farPoint, &onPlane) &&
        WithinReach(onPlane)) {
        found = true;
        if (qvx7_VectorDistance(nearPoint, onPlane) < best)
            point = onPlane;
    }
    if (!found)
        return qvx7_NewResultString("%s", "");
    return qvx7_NewResultString("%f,%f,%f", point.x, point.y, point.z);
}

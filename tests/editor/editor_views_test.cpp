// The editor's views and placement planes: the view under the mouse, the wheel zoom, the grid origin,
// the matrices every view is drawn with and the conversions and picks that go through them, and the
// commands of the tool, the grid, the views and the planes.
#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "../physics/level_mesh_fixtures.h"
#include "app/commands/command_table.h"
#include "editor/editor_globals.h"
#include "editor/editor_picking.h"
#include "editor/editor_views.h"
#include "editor/overlays.h"
#include "editor/placement_planes.h"
#include "editor/tooltip.h"
#include "mesh/mesh_fixtures.h"
#include "mesh/mesh_globals.h"
#include "physics/box_tree_split.h"
#include "platform/egl_offscreen.h"
#include "render/frustum_planes.h"
#include "render/images/reference_image.h"
#include "render/mesh_draw_arrays.h"
#include "render/render_globals.h"
#include "render/render_resources.h"
#include "render/view_setup.h"
#include "runtime/app_globals.h"
#include "runtime/loop/loop_globals.h"
#include "runtime/shell/shell_globals.h"
#include "scene/scene_fixture.h"
#include "support/lua_test_state.h"

namespace {

const QvxRect kWindow = {0, 0, 480, 640};  // top, left, bottom, right: 640 x 480 at the origin

void ExpectPoint(Vector3 got, Vector3 want, float tolerance, const char *what)
{
    EXPECT_NEAR(got.x, want.x, tolerance) << what;
    EXPECT_NEAR(got.y, want.y, tolerance) << what;
    EXPECT_NEAR(got.z, want.z, tolerance) << what;
}

void ResetEverything()
{
    qvx7_ResetEditorGlobals();
    qvx7_ResetLoopGlobals();
    qvx7_ResetShellGlobals();
    qvx7_ResetRenderGlobals();
    qvx7_ResetAppGlobals();
}

// ---------------------------------------------------------------- without GL

class EditorViews : public ::testing::Test {
protected:
    void SetUp() override
    {
        screenRect = {100, 50, 580, 690};  // 640 x 480 with its top-left corner at (50, 100)
        gFourViews = 1;
    }
    void TearDown() override { ResetEverything(); }

    // The mouse at a window-local position, then one update.
    static void MouseAt(int h, int v)
    {
        gMouseLoc.h = (int16_t)(screenRect.left + h);
        gMouseLoc.v = (int16_t)(screenRect.top + v);
        qvx7_UpdateMouseViewport();
    }
};

TEST_F(EditorViews, TheViewUnderTheMouseIsItsQuadrant)
{
    const struct { const char *name; int h, v, view; } rows[] = {
        {"the middle column and row belong to the perspective view", 320, 240, 0},
        {"right of the middle column: the top view", 321, 240, 1},
        {"below the middle row: the front view", 320, 241, 2},
        {"right and below: the side view", 321, 241, 3},
        {"the window's own edges count as inside", 0, 480, 2},
        {"outside the window the last view is kept", 700, 10, 2},
        {"left of the window too", -1, 10, 2},
    };
    for (const auto &row : rows) {
        MouseAt(row.h, row.v);
        EXPECT_EQ(gViewUnderMouse, row.view) << row.name;
    }
    doMouseView = 1;
    MouseAt(600, 10);
    EXPECT_EQ(gViewUnderMouse, 0) << "mouse look";
    doMouseView = 0;
    gFourViews = 0;
    MouseAt(600, 400);
    EXPECT_EQ(gViewUnderMouse, 0) << "one view";
}

TEST_F(EditorViews, TheWheelZoomsOnlyThe2DViewUnderTheMouse)
{
    const struct { float delta; float factor; } rows[] = {
        {0.5f, 1.1f}, {-0.5f, 1 / 1.1f}, {1, 1.1f}, {-1, 1 / 1.1f}, {5, 2}, {-5, 0.5f}, {0, 1},
    };
    for (const auto &row : rows) {
        gViewportSizes[0] = gViewportSizes[1] = gViewportSizes[2] = 30;
        gMouseWheelDeltaY = row.delta;
        MouseAt(10, 300);  // the front view
        EXPECT_FLOAT_EQ(gViewportSizes[1], 30 * row.factor) << "delta " << row.delta;
        EXPECT_EQ(gViewportSizes[0], 30);
        EXPECT_EQ(gViewportSizes[2], 30);
    }
    gMouseWheelDeltaY = 5;
    MouseAt(10, 10);  // the perspective view
    EXPECT_EQ(gViewportSizes[1], 30) << "the perspective view has no zoom";
}

// The wheel events of one pass add up: each zooms its own step, whatever its size.
TEST_F(EditorViews, EachWheelEventOfAPassZoomsItsStep)
{
    const struct { const char *name; float delta; int steps; float factor; } rows[] = {
        {"three notches out", 3, 3, 1.1f * 1.1f * 1.1f},
        {"three notches in", -3, 3, 1 / (1.1f * 1.1f * 1.1f)},
        {"four half notches", 2, 4, 1.1f * 1.1f * 1.1f * 1.1f},
        {"one movement of five", 5, 1, 2},
    };
    for (const auto &row : rows) {
        gViewportSizes[1] = 30;
        gMouseWheelDeltaY = row.delta;
        gMouseWheelStepsY = row.steps;
        MouseAt(10, 300);  // the front view
        EXPECT_FLOAT_EQ(gViewportSizes[1], 30 * row.factor) << row.name;
    }
    gViewportSizes[1] = 30;
    gMouseWheelDeltaY = 1;
    gMouseWheelStepsY = 1;
    qvx7_ZoomStepFromKey(-3);   // R over the front view, then a notch out in the same pass
    MouseAt(10, 300);
    EXPECT_FLOAT_EQ(gViewportSizes[1], 30 / 1.2f * 1.1f) << "R's step and the notch's";
}

TEST_F(EditorViews, TheGridOriginFollowsTheCameraOnAStepOfFour)
{
    const struct { const char *name; int32_t plane; Vector3 camera; int32_t x, z; } rows[] = {
        {"plane y: x and z", 0, {6, 0, -6}, 8, -8},
        {"half-way rounds away from zero", 0, {-6, 0, 6}, -8, 8},
        {"below half-way rounds down", 0, {5.9f, 0, -5.9f}, 4, -4},
        {"plane z: x and minus y", 1, {6, 6, 0}, 8, -8},
        {"a camera beyond the integers: the last grid line either way", 0, {1e18f, 0, -1e18f}, 2147483644,
         -2147483644},
        {"plane x: y and z", 2, {0, 6, 5.9f}, 8, 4},
    };
    for (const auto &row : rows) {
        gCurrentPlacementPlane = row.plane;
        gPlayerPos[0] = row.camera;
        qvx7_ComputePlaneOffset();
        EXPECT_EQ(gPlaneXOffset, row.x) << row.name;
        EXPECT_EQ(gPlaneZOffset, row.z) << row.name;
    }
    gViewUnderMouse = 1;
    gPlayerPos[0] = {100, 100, 100};
    qvx7_ComputePlaneOffset();
    EXPECT_EQ(gPlaneXOffset, 8) << "a 2D view under the mouse keeps the origin";
}

TEST_F(EditorViews, A2DViewUnderTheMousePlacesOnItsOwnPlaneWhichIsUnbounded)
{
    gCurrentPlacementPlane = 2;
    EXPECT_EQ(qvx7_GetCurrentPlacementPlane(), 2);
    gViewUnderMouse = 1;
    EXPECT_EQ(qvx7_GetCurrentPlacementPlane(), 0) << "the top view places on y";
    gViewUnderMouse = 3;
    EXPECT_EQ(qvx7_GetCurrentPlacementPlane(), 2) << "the side view places on x";

    qvx7_SetPlacementPlaneOffset(0, 2);
    Vector3 hit;
    ASSERT_TRUE(qvx7_SegmentMeetsPlacementPlane(0, {500, 10, -500}, {500, -10, -500}, &hit))
        << "far outside the corners";
    ExpectPoint(hit, {500, 2, -500}, 1e-4f, "the meeting point");
    EXPECT_FALSE(qvx7_SegmentMeetsPlacementPlane(0, {0, 10, 0}, {0, 3, 0}, &hit)) << "a segment that stops short";
    EXPECT_FALSE(qvx7_SegmentMeetsPlacementPlane(3, {0, 10, 0}, {0, -10, 0}, &hit)) << "no plane 3";
}

// Every move of a plane (a press on an entity copies its box centre into it) keeps within the world's
// reach: an offset beyond it, or not a number, leaves the plane where it was.
TEST_F(EditorViews, APlaneIsMovedOnlyWithinTheWorldsReach)
{
    const struct { const char *name; float offset; float kept; } rows[] = {
        {"the farthest place", 1e6f, 1e6f},
        {"the farthest place below", -1e6f, -1e6f},
        {"just past the farthest place", 1000001, -1e6f},
        {"a box centre of a far model", 1.25e6f, -1e6f},
        {"not a number", NAN, -1e6f},
    };
    for (const auto &row : rows) {
        qvx7_SetPlacementPlaneOffset(1, row.offset);
        EXPECT_EQ(qvx7_PlacementPlaneOffset(1), row.kept) << row.name;
    }
}

// Any segment that meets a plane: a drag's point lies on the plane, no farther from the start's foot
// than where a segment at 10 degrees would meet it, in the direction of the true meeting, which a
// segment at 10 degrees or steeper gets unchanged; a pick keeps the true meeting.
TEST_F(EditorViews, ADragsPointNeverLiesFartherThanASegmentAtTenDegreesWouldMeetThePlane)
{
    const float reachPerHeight = 1 / tanf(10 * (float)M_PI / 180);
    for (unsigned seed = 1; seed <= 3; seed++) {
        srand(seed);
        const auto any = [](float range) { return range * (2.0f * (float)rand() / (float)RAND_MAX - 1.0f); };
        for (int n = 0; n < 3000; n++) {
            const int32_t plane = rand() % 3;
            const int axis = plane == 0 ? 1 : plane == 1 ? 2 : 0;
            const float offset = any(50);
            qvx7_SetPlacementPlaneOffset(plane, offset);
            float a[3] = {any(100), any(100), any(100)}, b[3];
            for (int k = 0; k < 3; k++)
                b[k] = a[k] + any(3000);
            Vector3 hit, met;
            const bool meets = qvx7_SegmentMeetsPlacementPlane(plane, {a[0], a[1], a[2]}, {b[0], b[1], b[2]}, &met);
            ASSERT_EQ(qvx7_DragMeetsPlacementPlane(plane, {a[0], a[1], a[2]}, {b[0], b[1], b[2]}, &hit), meets);
            if (!meets)
                continue;
            const float p[3] = {hit.x, hit.y, hit.z};
            const float height = fabsf(a[axis] - offset);
            float along = 0, d[3], trueAlong[3], across = 0;
            const float t = (a[axis] - offset) / (a[axis] - b[axis]);
            for (int k = 0; k < 3; k++) {
                d[k] = k == axis ? 0 : p[k] - a[k];
                trueAlong[k] = k == axis ? 0 : t * (b[k] - a[k]);
                along += d[k] * d[k];
                across += trueAlong[k] * trueAlong[k];
            }
            along = sqrtf(along);
            across = sqrtf(across);
            const std::string at = "seed " + std::to_string(seed) + " case " + std::to_string(n);
            EXPECT_NEAR(p[axis], offset, 1e-3f) << at;
            const float m[3] = {met.x, met.y, met.z};
            for (int k = 0; k < 3; k++)
                EXPECT_NEAR(m[k] - (k == axis ? 0 : a[k]), k == axis ? offset : trueAlong[k], 1e-2f + 1e-4f * fabsf(trueAlong[k])) << at;
            EXPECT_LE(along, height * reachPerHeight * 1.001f + 1e-3f) << at;
            if (across <= height * reachPerHeight * 0.999f) {   // steep enough: the true meeting
                for (int k = 0; k < 3; k++)
                    EXPECT_NEAR(d[k], trueAlong[k], 1e-2f + 1e-4f * across) << at;
            } else {   // drawn back along the true meeting's direction
                for (int k = 0; k < 3; k++)
                    EXPECT_NEAR(d[k] * across, trueAlong[k] * along, 1e-2f * across) << at;
            }
        }
    }
}

// ---------------------------------------------------------------- with GL

// An offscreen GL context of the window's size for the whole program: the other editor tests that
// load textures find one too, whatever order they run in.
class EditorGLEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        char err[256] = "";
        ASSERT_EQ(egl_OffscreenCreate(640, 480, err, sizeof err), 1) << err;
    }
    void TearDown() override { egl_OffscreenDestroy(); }
};
const ::testing::Environment *const kEditorGLEnvironment = ::testing::AddGlobalTestEnvironment(new EditorGLEnvironment);

// A scene for the picks.
class EditorViewsGL : public SceneTest {
protected:
    void SetUp() override
    {
        qvx7_ResetPhysicsGlobals();  // a command test before may have left a world of its own
        SceneTest::SetUp();
        screenRect = kWindow;
        gPlayerPos[0] = {0, 0, 0};
    }
    void TearDown() override
    {
        SceneTest::TearDown();
        ResetEverything();
    }

    // Builds the projections for the window and sets the frame's views up.
    static void SetUpViews(bool fourViews)
    {
        gFourViews = fourViews;
        ReSizeGLScene(kWindow);
        qvx7_HandleAndDraw2DViews();
    }

    // The world point under a window-local position of the single view, from the GL's own matrices.
    static Vector3 Under(double x, double y, double depth)
    {
        GLint viewport[4];
        GLdouble modelview[16], projection[16], p[3];
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        gluUnProject(x, kWindow.bottom - y, depth, modelview, projection, viewport, &p[0], &p[1], &p[2]);
        return Vector3{(float)p[0], (float)p[1], (float)p[2]};
    }

    // The point a fraction t of the way from the near to the far point under a window-local position.
    static Vector3 Along(double x, double y, float t)
    {
        const Vector3 a = Under(x, y, 0), b = Under(x, y, 1);
        return Vector3{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)};
    }
};

TEST_F(EditorViewsGL, EachQuadrantConvertsThroughTheMatricesItsViewWasDrawnWith)
{
    gPlayerPos[0] = {0, 1, 0};
    gPlayerPos[1] = {10, 0, 20};
    gPlayerPos[2] = {0, 5, 0};
    gPlayerPos[3] = {0, 0, -7};
    gCurrentPlacementPlane = 1;
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    SetUpViews(true);

    EXPECT_EQ(gCurrentPlacementPlane, 1) << "the chosen plane is back after the 2D views";
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 0);
    EXPECT_EQ(viewport[1], 240);
    EXPECT_EQ(viewport[2], 320);
    EXPECT_EQ(viewport[3], 240);
    GLubyte pixel[4];
    glReadPixels(10, 470, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 255) << "the perspective quadrant keeps the frame's own clear";

    // Each 2D view shows 40 by 30 units around its centre (half-height 30 at the aspect 4/3); its near
    // plane lies 1000 units towards the viewer.
    const struct { const char *name; int x, y; float depth; Vector3 point; } rows[] = {
        {"top view: x to the right, z downward, seen from above", 560, 60, 0, {30, 1000, 5}},
        {"top view, far plane", 560, 60, 1, {30, -1000, 5}},
        {"front view: x to the right, y up, seen from +z", 240, 300, 0, {20, 20, 1000}},
        {"side view: z to the right, y up, seen from -x", 560, 300, 0, {-1000, 15, 13}},
        {"one pixel right of and below the middle: the side view", 321, 241, 0, {-1000, 29.75f, -46.75f}},
        {"the middle pixel: the perspective view's corner", 320, 240, 0, {0.0066667f, 0.995f, -0.005f}},
    };
    for (const auto &row : rows)
        ExpectPoint(qvx7_Get3DPointFromScreenCoord(row.x, row.y, row.depth, false), row.point, 2e-3f, row.name);
    const Vector3 farAbove = qvx7_Get3DPointFromScreenCoord(560, INT32_MIN, 0, false);
    EXPECT_LT(farAbove.z, -1e8f) << "a pixel far above the window lies far up the top view, toward -z";
    ExpectPoint(qvx7_Get3DPointFromScreenCoord(160, 120, 0, false), {0, 1, -0.005f}, 1e-4f, "the perspective view's middle");

    gForcedViewport = 2;
    ExpectPoint(qvx7_Get3DPointFromScreenCoord(560, 60, 0, false), {100, 80, 1000}, 2e-3f,
                "a press that began in the front view keeps its matrices in the top view's quadrant");

    // Projections land in the pixel of the view that the mouse is over.
    gForcedViewport = -1;
    gMouseLoc = {60, 560};  // over the top view
    int32_t sx = 0, sy = 0;
    qvx7_GetScreenCoordFrom3DPoint(30.125f, 0, 5.125f, &sx, &sy);
    EXPECT_EQ(sx, 560);
    EXPECT_EQ(sy, 60);
    gMouseLoc = {300, 100};  // over the front view
    qvx7_GetScreenCoordFrom3DPoint(20.125f, 19.875f, 0, &sx, &sy);
    EXPECT_EQ(sx, 240);
    EXPECT_EQ(sy, 300);
}

// The layout as the eye sees it: a small window (160 x 120) holding a tent of two triangles: the top
// view (top-right) looking down on it with z downward, the front view (bottom-left) seen from +z, the
// side view (bottom-right) seen from -x, each on its grey with the grid; what the frame draws next (a
// wide white floor and the tent in yellow) stays inside the perspective view's quadrant (top-left, the
// frame's own dark clear).
TEST_F(EditorViewsGL, FourViewLayout)
{
    const QvxRect window = {0, 0, 120, 160};
    screenRect = window;
    editMode = kEditLevel;
    qvx7_MakeRenderResources();
    qvx7_NewVertex(-2, 0, -1);
    qvx7_NewVertex(2, 0, -1);
    qvx7_NewVertex(0, 3, 1);
    qvx7_NewVertex(-2, 0, 2);
    AddTriangleWithEdges(0, 1, 2);
    AddTriangleWithEdges(0, 2, 3);
    qvx7_SetupMeshArrays();  // as the frame does before it sets the views up
    levelingTool = kToolVertex;  // edges and points over the triangles
    gViewportSizes[0] = gViewportSizes[1] = gViewportSizes[2] = 4;
    gPlayerPos[0] = {0, 2, 8};
    gFourViews = 1;
    ReSizeGLScene(window);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.1f, 0.1f, 0.3f, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    qvx7_HandleAndDraw2DViews();
    glDisable(GL_LIGHTING);
    glColor3f(1, 1, 1);
    glBegin(GL_QUADS);  // far wider than the quadrant: the scissor keeps it there
    glVertex3f(-100, -100, -50);
    glVertex3f(100, -100, -50);
    glVertex3f(100, -0.5f, -50);
    glVertex3f(-100, -0.5f, -50);
    glEnd();
    glColor3f(1, 1, 0);
    qvx7_DrawAllMeshTrianglesPrimitively();
    glFinish();
    EXPECT_EQ(reference_image::CompareWithReference("four_view_layout", reference_image::ReadFrame(160, 120)), "");
    ResetMesh();
}

TEST_F(EditorViewsGL, WithOneViewTheGLMatricesCountAndTheScissorIsOff)
{
    glEnable(GL_SCISSOR_TEST);
    gPlayerPos[0] = {0, 1, 0};
    SetUpViews(false);
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    ExpectPoint(qvx7_Get3DPointFromScreenCoord(320, 240, 0, false), {0, 1, -0.005f}, 1e-4f, "ahead of the camera");
    glLoadIdentity();  // the current modelview counts, not the stored one
    ExpectPoint(qvx7_Get3DPointFromScreenCoord(320, 240, 0, false), {0, 0, -0.005f}, 1e-4f, "the GL's own matrix");
}

// A point that projects to no number, or far outside the window, lands on no pixel of it: the picks
// that compare it with the mouse see it nowhere.
TEST_F(EditorViewsGL, APointProjectedToNoNumberOrFarOffLandsOnNoPixel)
{
    SetUpViews(false);
    const int32_t far = 1 << 24;
    const struct { const char *name; Vector3 point; int32_t sx, sy; } rows[] = {
        {"not a number", {NAN, 0, -5}, -far, -far},
        {"infinite", {0, INFINITY, -5}, -far, -far},
        {"far to the right", {1e30f, 0, -5}, far, 240},
        {"far below", {0, -1e30f, -5}, 320, far},
    };
    for (const auto &row : rows) {
        int32_t sx = 0, sy = 0;
        qvx7_GetScreenCoordFrom3DPoint(row.point.x, row.point.y, row.point.z, &sx, &sy);
        EXPECT_EQ(sx, row.sx) << row.name;
        EXPECT_EQ(sy, row.sy) << row.name;
    }
}

TEST_F(EditorViewsGL, ATriangleFacesTheEyeWhenItsCornersWindCounterClockwise)
{
    gPlayerPos[0] = {0, 0, 5};
    SetUpViews(false);
    const struct { const char *name; Vector3 a, b, c; bool facing; } rows[] = {
        {"counter-clockwise as seen", {-1, -1, 0}, {1, -1, 0}, {0, 1, 0}, true},
        {"clockwise as seen", {-1, -1, 0}, {0, 1, 0}, {1, -1, 0}, false},
        {"degenerate", {0, 0, 0}, {1, 1, 1}, {2, 2, 2}, true},
    };
    for (const auto &row : rows)
        EXPECT_EQ(qvx7_IsFacingFront(row.a, row.b, row.c), row.facing) << row.name;
}

TEST_F(EditorViewsGL, ABoneJointIsPickedWithinThreePixelsNearestFirst)
{
    gPlayerPos[0] = {0, 0, 5};
    SetUpViews(false);
    qvx7_RecalculatePlanes();
    AddObjects(3);
    // Every joint behind the camera, out of the frustum, unless a row moves joint 0 of an object.
    auto joint = [](uint32_t object) -> float * { return gObjects[object].model->bones[0].worldPosition; };
    auto put = [&](uint32_t object, Vector3 p) {
        float *w = joint(object);
        w[0] = p.x, w[1] = p.y, w[2] = p.z;
    };
    struct Row {
        const char *name;
        Vector3 joints[3];
        uint8_t collides[3];
        double mouseX;
        int picked;  // -1 none
    };
    const Vector3 away = {0, 0, 1000};
    const Row rows[] = {
        {"3 pixels away", {Along(320.5, 240.5, 1e-4f), away, away}, {1, 1, 1}, 323.5, 0},
        {"4 pixels away", {Along(320.5, 240.5, 1e-4f), away, away}, {1, 1, 1}, 324.5, -1},
        {"the nearer of two", {Along(320.5, 240.5, 2e-4f), Along(321.5, 240.5, 1e-4f), away}, {1, 1, 1}, 320.5, 1},
        {"objects that do not collide take no part, later ones still do",
         {Along(320.5, 240.5, 3e-4f), Along(320.5, 240.5, 1e-4f), Along(320.5, 240.5, 2e-4f)}, {1, 0, 1}, 320.5, 2},
        {"a joint behind the camera, on the mouse's pixel", {{0, 0, 10}, away, away}, {1, 1, 1}, 320.5, -1},
    };
    for (const Row &row : rows) {
        for (uint32_t i = 0; i < 3; i++) {
            for (uint32_t b = 0; b <= gObjects[i].model->numBones; b++) {
                float *w = gObjects[i].model->bones[b].worldPosition;
                w[0] = away.x, w[1] = away.y, w[2] = away.z;
            }
            put(i, row.joints[i]);
            gObjects[i].collides = row.collides[i];
        }
        Bone before;
        gSelBone = &before;
        Human *picked = qvx7_GetObjectBoneFromIntersection(Under(row.mouseX, 240.5, 0));
        if (row.picked < 0) {
            EXPECT_EQ(picked, nullptr) << row.name;
            EXPECT_EQ(gSelBone, &before) << row.name << ": the selected bone stays";
        } else {
            EXPECT_EQ(picked, &gObjects[row.picked]) << row.name;
            EXPECT_EQ(gSelBone, &gObjects[row.picked].model->bones[0]) << row.name;
        }
    }
    gSelBone = nullptr;
}

TEST_F(EditorViewsGL, ThePointUnderAPositionIsTheNearerOfTheLevelAndThePlane)
{
    AddTriangleAt(-50, 0, -50, -50, 0, 50, 50, 0, -50);
    AddTriangleAt(50, 0, -50, -50, 0, 50, 50, 0, 50);
    qvx7_BuildLevelBoxTree();
    gPlayerPos[0] = {0, 5, 0};
    updownangle = 90;  // looking straight down
    SetUpViews(false);
    const struct { const char *name; float plane; bool useLevel; float y; } rows[] = {
        {"the level above the plane", -2, true, 0},
        {"without the level only the plane counts", -2, false, -2},
        {"the plane above the level", 2, true, 2},
    };
    for (const auto &row : rows) {
        qvx7_SetPlacementPlaneOffset(0, row.plane);
        char *text = qvx7_Get3DPositionFrom2DCoordinates_2ib_3f(320, 240, row.useLevel);
        float x = 99, y = 99, z = 99;
        EXPECT_EQ(sscanf(text, "%f,%f,%f", &x, &y, &z), 3) << row.name << ": " << text;
        free(text);
        ExpectPoint({x, y, z}, {0, row.y, 0}, 1e-3f, row.name);
    }

    gPlayerPos[0] = {0, 1, 0};
    updownangle = 0;  // level: parallel to plane 0 and over the floor
    SetUpViews(false);
    qvx7_SetPlacementPlaneOffset(0, 0);
    for (bool useLevel : {false, true}) {
        char *text = qvx7_Get3DPositionFrom2DCoordinates_2ib_3f(320, 240, useLevel);
        EXPECT_STREQ(text, "") << "nothing met, level " << useLevel;
        free(text);
    }
}

TEST_F(EditorViewsGL, TheTooltipNamesTheEntityUnderTheMouse)
{
    AddObjects(1);
    gPlayerPos[0] = {0.5f, 0.5f, 5};
    SetUpViews(false);
    const struct { int16_t v, h; const char *text; } rows[] = {
        {240, 320, "Object: fixture1"},
        {10, 10, ""},
    };
    for (const auto &row : rows) {
        strcpy(gTooltipString, "stale");
        gMouseLoc = {row.v, row.h};
        qvx7_BuildTooltipString();
        EXPECT_STREQ(gTooltipString, row.text);
    }
}

TEST_F(EditorViewsGL, ToolGridViewAndPlaneCommands)
{
    LuaTestState lua;
    qvx7_LinkLuaEditorFunctions(lua.L);

    EXPECT_EQ(lua.run("qvx7_SetPlaneInfo_if(4, 7.5)"), "");
    EXPECT_EQ(gCurrentPlacementPlane, 1);
    for (const Vector3 &corner : gTrigPlacementPlanes[1])
        EXPECT_EQ(corner.z, 7.5f);
    EXPECT_EQ(lua.eval("qvx7_GetPlaneInfo__if()"), "1,7.5");
    EXPECT_EQ(lua.run("qvx7_SetPlaneInfo_if(-1, 3)"), "");
    EXPECT_EQ(lua.eval("qvx7_GetPlaneInfo__if()"), "1,7.5") << "a negative plane changes nothing";
    EXPECT_EQ(lua.run("qvx7_SetPlaneInfo_if(2, -4)"), "");
    EXPECT_EQ(gTrigPlacementPlanes[2][2].x, -4.0f);
    EXPECT_EQ(gTrigPlacementPlanes[1][0].z, 7.5f) << "other planes stay";

    const struct { const char *call; int32_t tool; bool raises; } tools[] = {
        {"qvx7_SetMeshTool_i(0)", 0, false}, {"qvx7_SetMeshTool_i(-2)", -2, false}, {"qvx7_SetMeshTool_i(3.9)", 3, true}};
    for (const auto &row : tools) {
        gSendUpdateMeshEvent = 0;
        EXPECT_EQ(lua.run(row.call), "");
        EXPECT_EQ(levelingTool, row.tool) << row.call;
        EXPECT_EQ(gSendUpdateMeshEvent, row.raises) << row.call;
    }
    gSendUpdateMeshEvent = 0;
    EXPECT_EQ(lua.run("qvx7_SetMeshAutoAligning_b(0) qvx7_SetMeshAlignmentSize_f(0.5)"), "");
    EXPECT_EQ(gAutoSnapPolys, 1) << "0 is true in Lua";
    EXPECT_EQ(gSendUpdateMeshEvent, 1);
    EXPECT_EQ(gSnapSize, 0.5f);

    EXPECT_EQ(lua.run("qvx7_Set2DViewScales_3f(10, 20.5, 40)"), "");
    EXPECT_EQ(lua.eval("qvx7_Get2DViewScales__3f()"), "10,20.5,40");

    EXPECT_EQ(lua.run("qvx7_SetFourViews_b(true)"), "");
    EXPECT_EQ(gFourViews, 1);
    EXPECT_FLOAT_EQ(gMatrix_2D[0], 2.0f / 320) << "the pixel projection covers a quarter";
    glEnable(GL_SCISSOR_TEST);  // as a frame with four views leaves it
    EXPECT_EQ(lua.run("qvx7_SetFourViews_b(false)"), "");
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST)) << "the next frame clears the whole window";

    EXPECT_EQ(lua.eval("qvx7_SetDrawingWindow_s('other'), qvx7_CopyGLToRevWindow_4i(1, 2, 3, 4)"), "nil");
}

}  // namespace

// The editor's keyboard commands over hand-set key snapshots.
#include <cmath>
#include <initializer_list>

#include <gtest/gtest.h>

#include "editor/editor_keys.h"
#include "editor/editor_globals.h"
#include "mesh/mesh_globals.h"
#include "mesh/mesh_primitives.h"
#include "render/render_globals.h"
#include "runtime/app_globals.h"
#include "runtime/shell/keyboard.h"
#include "runtime/loop/loop_globals.h"
#include "runtime/shell/mouse.h"
#include "render/view_setup.h"
#include "runtime/shell/shell_globals.h"
#include "scene/groups/groups.h"
#include "scene/lights.h"
#include "scene/scene_globals.h"
#include "support/key_snapshot.h"
#include "support/xkb_snapshot.h"

enum {
    Tab = 48, Enter = 76, Shift = 56, Option = 58, W = 13, R = 15, F = 3, Keypad7 = 89, Keypad4 = 86,
    Left = 123, Right = 124, Up = 126,
};

struct EditorKeysTest : ::testing::Test {
    void SetUp() override
    {
        KeymapSnapshot snapshot;
        ASSERT_TRUE(qvx7_TestSnapshotOfLayout("us", &snapshot));
        qvx7_FillLayoutTable(&snapshot, 0, ttable);
        for (Vector3 &p : gPlayerPos)
            p = {0, 0, 0};
        levelingTool = 0;
        gMouseWheelDeltaY = 0;
    }
    // One pass with these key codes down now and before.
    static void Keys(std::initializer_list<int> now, std::initializer_list<int> before)
    {
        qvx7_TestKeySnapshot(now, before);
        qvx7_ApplyEditorKeys();
    }
};

TEST_F(EditorKeysTest, TabCyclesThePlacementPlaneAndEnterTheClippingBoxes)
{
    gCurrentPlacementPlane = 1;
    for (int k = 0; k < 3; k++)
        Keys({Tab}, {});
    Keys({Tab}, {Tab});   // held, not pressed
    EXPECT_EQ(gCurrentPlacementPlane, 1);
    bool before = gShowClippingBoxes;
    Keys({Enter}, {});
    EXPECT_EQ(gShowClippingBoxes, !before);
}

TEST_F(EditorKeysTest, ViewKeysMoveTheViewUnderTheMouse)
{
    gViewUnderMouse = 1;  // top view: w moves toward -z
    Keys({W}, {W});
    EXPECT_FLOAT_EQ(gPlayerPos[1].z, -0.2f);
    Keys({W, Shift, Option}, {W});   // Shift wins over Option
    EXPECT_FLOAT_EQ(gPlayerPos[1].z, -2.2f);
    gViewportSizes[0] = 30;
    Keys({R}, {R});                  // held r does nothing in a 2D view
    EXPECT_EQ(gViewportSizes[0], 30);
    Keys({R}, {});                   // a press zooms the view once, at once, and leaves the wheel alone
    EXPECT_FLOAT_EQ(gViewportSizes[0], 25);
    EXPECT_EQ(gMouseWheelDeltaY, 0);
    Keys({F}, {});
    EXPECT_FLOAT_EQ(gViewportSizes[0], 30);

    gViewUnderMouse = 0;             // the perspective view: r raises the camera while held
    Keys({R, Option}, {R});
    EXPECT_FLOAT_EQ(gPlayerPos[0].y, 0.02f);
    viewangle = updownangle = zangle = 0;   // heading 180: the camera's z axis is -z
    Keys({W}, {W});
    EXPECT_NEAR(gPlayerPos[0].z, -0.2f, 1e-6);
    EXPECT_NEAR(gPlayerPos[0].x, 0, 1e-6);
    viewangle = 90;                  // turned a quarter: forward runs along x
    Keys({W}, {W});
    EXPECT_NEAR(gPlayerPos[0].z, -0.2f, 1e-6);
    EXPECT_NEAR(std::fabs(gPlayerPos[0].x), 0.2f, 1e-6);
    viewangle = 0;
}

TEST_F(EditorKeysTest, KeypadNudgesSelectedVerticesWithAMeshTool)
{
    qvx7_MakeMeshArrays();
    uint32_t v = qvx7_NewVertex(1, 2, 3);
    gVertices[v].selected = 1;
    levelingTool = 1;
    Keys({Keypad7}, {});
    Keys({Keypad7, Keypad4, Shift}, {Keypad7});  // +1 and -1 cancel
    EXPECT_FLOAT_EQ(gVertices[v].x, 1.1f);
    levelingTool = 0;
    Keys({Keypad7}, {});                        // without a mesh tool the vertices stay
    EXPECT_FLOAT_EQ(gVertices[v].x, 1.1f);
    qvx7_DeleteVertices(true);
}

TEST_F(EditorKeysTest, IsometricZoomStopsBeforeTheBoxCollapses)
{
    gViewUnderMouse = 0;
    gIsometricView = 1;
    gIsoSizes[0] = gIsoSizes[2] = -1;
    gIsoSizes[1] = gIsoSizes[3] = 1;
    for (int k = 0; k < 20; k++)
        Keys({W, Shift}, {W});                  // steps of 2 would cross the box at once
    EXPECT_FLOAT_EQ(gIsoSizes[0], -1);
    Keys({W}, {W});
    EXPECT_FLOAT_EQ(gIsoSizes[0], -0.8f);
    EXPECT_FLOAT_EQ(gMatrix_3D[0], 2 / 1.6f);   // the stored projection follows the box
    EXPECT_FLOAT_EQ(gMatrix_3D[10], -0.001f);
    for (int k = 0; k < 20; k++)
        Keys({W}, {W});
    EXPECT_GT(gIsoSizes[1] - gIsoSizes[0], 0);
    EXPECT_EQ(gPlayerPos[0].z, 0);              // zooming does not move the camera
    gIsometricView = 0;
}

TEST_F(EditorKeysTest, WithoutAMeshToolTheKeysMoveAndTurnTheSelectedEntities)
{
    qvx7_InitLights();
    qvx7_InitRootGroup();
    for (int i = 0; i < 2; i++) {
        for (int k = 0; k < 4; k++) LightPositions[i][k] = 0;
        gAllEntities.members[i].selected = 1;
    }
    LightPositions[1][0] = 2;
    gSendUpdateEntityEvent = 0;
    Keys({Keypad7}, {});
    EXPECT_FLOAT_EQ(LightPositions[0][0], 0.1f);
    EXPECT_FLOAT_EQ(LightPositions[1][0], 2.1f);
    EXPECT_FLOAT_EQ(LightPositions[2][0], 0) << "an unselected light stays";
    EXPECT_EQ(gSendUpdateEntityEvent, 1);

    // Left turns by 5 degrees about y around the centroid (1.1, 0, 0); right turns back.
    Keys({Left}, {Left});
    EXPECT_NEAR(std::hypot(LightPositions[0][0] - 1.1f, LightPositions[0][2]), 1, 1e-5);
    EXPECT_NEAR(std::fabs(LightPositions[0][2]), std::sin(5 / 57.29577951308232), 1e-5);
    Keys({Right}, {Right});
    EXPECT_NEAR(LightPositions[0][0], 0.1f, 1e-5);
    EXPECT_NEAR(LightPositions[0][2], 0, 1e-5);
    Keys({Up}, {Up});  // no object selected: nothing walks
    EXPECT_NEAR(LightPositions[0][0], 0.1f, 1e-5);
    qvx7_ResetSceneGlobals();
}

// The editor's keyboard commands over hand-set key snapshots.
#include <cstring>
#include <initializer_list>

#include <gtest/gtest.h>

#include "editor/editor_keys.h"
#include "editor/editor_settings.h"
#include "mesh/mesh_globals.h"
#include "mesh/mesh_primitives.h"
#include "runtime/app_globals.h"
#include "runtime/keyboard.h"
#include "runtime/loop_state.h"
#include "runtime/mouse.h"
#include "support/xkb_snapshot.h"

enum { Tab = 48, Enter = 76, Shift = 56, Option = 58, W = 13, R = 15, F = 3, Keypad7 = 89, Keypad4 = 86 };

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
        memset(keyMap, 0, sizeof keyMap);
        memset(oldKeyMap, 0, sizeof oldKeyMap);
        for (int code : now)
            keyMap[code >> 3] |= (uint8_t)(1 << (code & 7));
        for (int code : before)
            oldKeyMap[code >> 3] |= (uint8_t)(1 << (code & 7));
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
    Keys({R}, {R});                  // held r does nothing in a 2D view
    EXPECT_EQ(gMouseWheelDeltaY, 0);
    Keys({R}, {});                   // a press zooms once
    EXPECT_EQ(gMouseWheelDeltaY, -3);
    Keys({F}, {});
    EXPECT_EQ(gMouseWheelDeltaY, 3);

    gViewUnderMouse = 0;             // the perspective view: r raises the camera while held
    Keys({R, Option}, {R});
    EXPECT_FLOAT_EQ(gPlayerPos[0].y, 0.02f);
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

// The X11 keyboard and mouse layer on an X server of the test's own: keys injected with
// XTest reach the key map and the key queries; the pointer, the counted cursor hiding and the
// decoupled mouse look.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

// X's macros (None, Bool, Status) must come after the test framework's templates.
#include <FL/x.H>
#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>

#include "platform/plat_input.h"
#include "runtime/shell/keyboard.h"
#include "runtime/shell/shell_globals.h"
#include "support/private_x_server.h"

struct X11InputTest : ::testing::Test {
    static PrivateXConnection *x;
    static Display *dpy;

    static void SetUpTestSuite()
    {
        x = new PrivateXConnection;
        dpy = x->open() ? x->display : nullptr;
        fl_display = dpy;   // the layer works on FLTK's connection
    }
    static void TearDownTestSuite()
    {
        fl_display = nullptr;
        dpy = nullptr;
        delete x;
    }
    void SetUp() override
    {
        if (!dpy)
            GTEST_SKIP() << "no X server could be started";
    }

    // Presses or releases the key with this XKB name, and waits until the server has it.
    static void Key(const char *name, bool down)
    {
        XkbDescPtr xkb = XkbGetMap(dpy, 0, XkbUseCoreKbd);
        XkbGetNames(dpy, XkbKeyNamesMask, xkb);
        for (int x = xkb->min_key_code; x <= xkb->max_key_code; x++)
            if (strncmp(xkb->names->keys[x].name, name, XkbKeyNameLength) == 0) {
                XTestFakeKeyEvent(dpy, x, down, CurrentTime);
                break;
            }
        XkbFreeKeyboard(xkb, 0, True);
        XSync(dpy, False);
    }
};
PrivateXConnection *X11InputTest::x;
Display *X11InputTest::dpy;

TEST_F(X11InputTest, InjectedKeysReachTheSnapshotAndTheQueries)
{
    ASSERT_EQ(InitAscii2KeyCodeTable(ttable), 0);
    const uint8_t *name = GetKchrName(ttable);
    EXPECT_GT(name[0], 0);   // the group has a name

    BuildKeyMapsAndTables();
    Key("AC01", true);
    BuildKeyMapsAndTables();
    EXPECT_TRUE(qvx7_IsKeyDown('a'));
    EXPECT_TRUE(qvx7_IsKeyDownNow('a'));
    EXPECT_TRUE(qvx7_IsKeyDown('A'));
    BuildKeyMapsAndTables();
    EXPECT_TRUE(qvx7_IsKeyDown('a'));
    EXPECT_FALSE(qvx7_IsKeyDownNow('a'));   // pressed for exactly one pass
    Key("AC01", false);
    BuildKeyMapsAndTables();
    EXPECT_TRUE(qvx7_IsKeyReleased('a'));
    BuildKeyMapsAndTables();
    EXPECT_FALSE(qvx7_IsKeyReleased('a'));  // released for exactly one pass

    const struct { const char *key; int number; } held[] = {
        {"LCTL", 462}, {"LCTL", 311}, {"RCTL", 462}, {"LWIN", 462}, {"RTSH", 310}, {"KP7", 353},
        {"TAB", 307}, {"RTRN", 309}, {"UP", 332},
    };
    for (auto &h : held) {
        Key(h.key, true);
        BuildKeyMapsAndTables();
        EXPECT_TRUE(qvx7_IsKeyDown(h.number)) << h.key << " as " << h.number;
        Key(h.key, false);
        BuildKeyMapsAndTables();
        EXPECT_FALSE(qvx7_IsKeyDown(h.number)) << h.key << " as " << h.number;
    }
    Key("KP7", true);
    BuildKeyMapsAndTables();
    EXPECT_FALSE(qvx7_IsKeyDown(34));       // keypad 7 is not the character 34
    Key("KP7", false);
}

TEST_F(X11InputTest, PointerWarpButtonAndCountedCursor)
{
    plat_WarpCursor(300, 250);
    PlatPoint p;
    plat_GetGlobalMouse(&p);
    EXPECT_EQ(p.h, 300);
    EXPECT_EQ(p.v, 250);

    XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
    XSync(dpy, False);
    EXPECT_EQ(plat_MouseButton(), 1);
    XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
    XSync(dpy, False);
    EXPECT_EQ(plat_MouseButton(), 0);

    // Hides and shows in pairs, and shows beyond the hides, make no X errors (which would end the run).
    plat_ShowCursor();
    plat_HideCursor();
    plat_HideCursor();
    plat_ShowCursor();
    plat_ShowCursor();
    plat_ShowCursor();
    XSync(dpy, False);
}

TEST_F(X11InputTest, DecoupledPointerGivesRawDeltasAndStaysCentred)
{
    const PlatPoint centre = {300, 400};    // v, h
    plat_WarpCursor(50, 60);
    plat_DecoupleCursor(centre);
    PlatPoint p;
    plat_GetGlobalMouse(&p);
    EXPECT_EQ(p.h, 50);                     // the position queries see the frozen point
    EXPECT_EQ(p.v, 60);

    XTestFakeRelativeMotionEvent(dpy, 17, -5, CurrentTime);
    XSync(dpy, False);
    int dx, dy;
    plat_GetMouseDelta(centre, &dx, &dy);
    EXPECT_EQ(dx, 17);
    EXPECT_EQ(dy, -5);
    plat_GetMouseDelta(centre, &dx, &dy);   // back at the centre: no movement since
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 0);

    plat_CoupleCursor();
    plat_GetGlobalMouse(&p);
    EXPECT_EQ(p.h, 50);                     // the pointer is back where the look began
    EXPECT_EQ(p.v, 60);
}

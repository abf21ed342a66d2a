// The editor's mouse handlers over a fixed window of 200 by 200 pixels at the screen's top-left
// corner, looked at through an orthographic view along -z: pixel (h, v) lies over the world point
// (h / 10 - 10, 10 - v / 10). The pointer is fed through an X server of the program's own, so that
// the positions reach the handlers as the user's would.
#pragma once

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <initializer_list>

#include "editor/editor_globals.h"
#include "editor/mouse_press.h"
#include "editor/mouse_release.h"
#include "editor/placement_planes.h"
#include "mesh/mesh_fixtures.h"
#include "platform/plat_input.h"
#include "render/frustum_planes.h"
#include "render/render_globals.h"
#include "runtime/app_globals.h"
#include "runtime/loop/loop_globals.h"
#include "scene/scene_fixture.h"
#include "support/key_snapshot.h"

// The pointer on an X server of the program's own (pointer_feed_test.cpp, apart because X's names
// clash with the engine's): false when none could be started.
bool qvx7_TestOpenPointerServer(void);
void qvx7_TestClosePointerServer(void);

enum { kWindow = 200, kShiftCode = 56 };

class MouseTest : public SceneTest {
protected:
    static bool hasPointer;

    static void SetUpTestSuite() { hasPointer = qvx7_TestOpenPointerServer(); }
    static void TearDownTestSuite() { qvx7_TestClosePointerServer(); }

    void SetUp() override
    {
        if (!hasPointer)
            GTEST_SKIP() << "no X server could be started";
        SceneTest::SetUp();
        ResetMesh();
        screenRect = {0, 0, kWindow, kWindow};
        editMode = kEditLevel;
        levelingTool = 0;
        gCurrentPlacementPlane = 1;   // z = 0, facing the view
        gFourViews = 0;
        gViewUnderMouse = 0;
        gForcedViewport = -1;
        gOriginVisible = 0;   // the controller's boxes sit at the origin until a frame places them
        LookAlongMinusZ();
        qvx7_TestKeySnapshot({}, {});
    }
    void TearDown() override
    {
        ResetMesh();
        qvx7_ResetEditorGlobals();
        SceneTest::TearDown();
    }

    static void LookAlongMinusZ()
    {
        glViewport(0, 0, kWindow, kWindow);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-10, 10, -10, 10, -100, 100);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        qvx7_RecalculatePlanes();
    }
    // Objects of the fixture model; posing them loads the camera's modelview, which the view replaces.
    static void AddObjectsInView(int n)
    {
        AddObjects(n);
        LookAlongMinusZ();
    }

    static int16_t PixelH(float x) { return (int16_t)((x + 10) * 10); }
    static int16_t PixelV(float y) { return (int16_t)((10 - y) * 10); }

    // The pointer query that reads it goes to the server after the warp, so it sees the new place.
    static void MoveTo(int h, int v) { plat_WarpCursor(h, v); }
    // One pass of a held button at the pixel, with Shift down or not.
    static void Hold(int h, int v, bool shift = false)
    {
        qvx7_TestKeySnapshot(shift ? std::initializer_list<int>{kShiftCode} : std::initializer_list<int>{}, {});
        MoveTo(h, v);
        qvx7_HandleMouseDown();
    }
    static void Release(int h, int v, bool shift = false)
    {
        qvx7_TestKeySnapshot(shift ? std::initializer_list<int>{kShiftCode} : std::initializer_list<int>{}, {});
        MoveTo(h, v);
        qvx7_HandleClick();
    }
    // A click: one press pass and the release at the same pixel.
    static void Click(int h, int v, bool shift = false)
    {
        Hold(h, v, shift);
        Release(h, v, shift);
    }

    static uint32_t Vertex(float x, float y, float z, bool selected = false)
    {
        uint32_t v = qvx7_NewVertex(x, y, z);
        gVertices[v].selected = selected;
        return v;
    }
    static std::vector<uint32_t> Selected()
    {
        std::vector<uint32_t> s;
        for (uint32_t i = 0; i < gNumVertices; i++)
            if (gVertices[i].selected) s.push_back(i);
        return s;
    }
};
inline bool MouseTest::hasPointer;

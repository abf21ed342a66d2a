// The editor reset: it frees the kept Lua output and returns the editor's settings and tooltip to their
// start values.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "editor/editor_globals.h"

TEST(EditorGlobals, TheResetFreesTheKeptOutputAndRestoresTheStartValues)
{
    gCurrentPlacementPlane = 2;
    gAutoSnapPolys = gUpdatePoseOnIdle = gOriginSelection = 1;
    strcpy(gTooltipString, "Move");
    gLuaOutputBuffer = strdup("output");
    gMouseDownMode = kPressDragging;
    gMouseDowning = drawSelectionRectangle = gTextboxSelection = pointsHaveZBuffer = 1;
    gStoredViewport = 2;
    selStartx = selStarty = 7;
    gLastKnownPos = gBeforeOriginClick = QvxPoint{3, 4};

    qvx7_ResetEditorGlobals();  // under the leak checker, anything not freed fails the program

    EXPECT_EQ(gCurrentPlacementPlane, 0);
    EXPECT_EQ(gAutoSnapPolys + gUpdatePoseOnIdle + gOriginSelection, 0);
    EXPECT_STREQ(gTooltipString, "");
    EXPECT_EQ(gLuaOutputBuffer, nullptr);
    EXPECT_EQ(gMouseDownMode, kPressUndecided);
    EXPECT_EQ(gMouseDowning + drawSelectionRectangle + gTextboxSelection + pointsHaveZBuffer, 0);
    EXPECT_EQ(gStoredViewport, -1);
    EXPECT_EQ(selStartx + selStarty + gLastKnownPos.h + gLastKnownPos.v + gBeforeOriginClick.h + gBeforeOriginClick.v, 0);
}

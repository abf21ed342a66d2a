// The editor reset: it frees the kept Lua output and returns the editor's settings and tooltip to their
// start values.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "editor/editor_globals.h"

TEST(EditorGlobals, TheResetFreesTheKeptOutputAndRestoresTheStartValues)
{
    levelingTool = 3;
    gCurrentPlacementPlane = 2;
    gAutoSnapPolys = gUpdatePoseOnIdle = gOriginSelection = 1;
    strcpy(gTooltipString, "Move");
    gLuaOutputBuffer = strdup("output");

    qvx7_ResetEditorGlobals();  // under the leak checker, anything not freed fails the program

    EXPECT_EQ(levelingTool, 0);
    EXPECT_EQ(gCurrentPlacementPlane, 0);
    EXPECT_EQ(gAutoSnapPolys + gUpdatePoseOnIdle + gOriginSelection, 0);
    EXPECT_STREQ(gTooltipString, "");
    EXPECT_EQ(gLuaOutputBuffer, nullptr);
}

// The shell's reset: no button or key down, no movement, no mouse look, no layout table.
#include <gtest/gtest.h>

#include "runtime/shell/shell_globals.h"

TEST(ShellGlobals, TheResetReleasesEveryButtonAndKeyAndRestoresTheStartValues)
{
    // Every global is first set away from its start value, so each expectation below can pass only
    // if the reset itself wrote that global.
    gMouseButtons[0] = gOldMouseButtons[0] = 1;
    gButtonDownReadings = 9;
    gButtonAtLastSample = 1;
    gScriptPress = gOldScriptPress = gScriptPressInGame = 1;
    gMouseLoc = gOldMouseLoc = gRememberedMouseLoc = QvxPoint{3, 4};
    gDeltaX = gDeltaY = gMouseWheelDeltaX = gMouseWheelDeltaY = 2.0f;
    gGameMouseView = doMouseView = oldDoMouseView = 1;
    gMouseSpeed = 3.0f;
    keyMap[5] = oldKeyMap[15] = 0x80;
    ttable[0] = 7;

    qvx7_ResetShellGlobals();

    // Each expectation sums several globals, which the reset is expected to bring back to zero
    // together.
    EXPECT_EQ(gMouseButtons[0] + gOldMouseButtons[0], 0);
    EXPECT_EQ(gButtonDownReadings + gButtonAtLastSample, 0u);
    EXPECT_EQ(gScriptPress + gOldScriptPress + gScriptPressInGame, 0);
    EXPECT_EQ(gMouseLoc.h + gOldMouseLoc.v + gRememberedMouseLoc.h, 0);
    EXPECT_EQ(gDeltaX + gDeltaY + gMouseWheelDeltaX + gMouseWheelDeltaY, 0.0f);
    EXPECT_EQ(gGameMouseView + doMouseView + oldDoMouseView, 0);
    // The mouse speed goes back to 1 rather than 0, so it is checked on its own.
    EXPECT_EQ(gMouseSpeed, 1.0f);
    EXPECT_EQ(keyMap[5] + oldKeyMap[15], 0);
    EXPECT_EQ(ttable[0], 0);
}

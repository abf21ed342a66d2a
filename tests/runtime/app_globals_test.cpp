// The runtime's reset: it frees the loaded-file list and the global game variables and returns the
// application's globals to their start values.
#include <gtest/gtest.h>

#include <cstdio>

#include "runtime/app_globals.h"

TEST(AppGlobals, TheResetFreesTheListsAndRestoresTheStartValues)
{
    snprintf(routePath, sizeof routePath, "/tmp/app/");
    snprintf(gameScript, sizeof gameScript, "/tmp/app/start.lua");
    editMode = kEditGame;
    levelingTool = 3;
    gLightsVisibleInEditor = 1;
    firstTime = gDoIdle = 0;
    quorvexInitialized = fullscreenGL = 1;
    screenRect = QvxRect{1, 2, 3, 4};
    startLoc = QvxPoint{5, 6};
    moLoc[1] = viewangle = zangle = 7.0f;
    gPlayerPos[0] = {1, 2, 3};
    gPlayerPos[3] = {4, 5, 6};
    toConsole = [](const char *) {};
    myPSN = 9;
    qvx7_AddFileToLoadedList("Data/a.png");
    qvx7_InstallVariablePointer("score", nullptr, true, kVarInt);

    qvx7_ResetAppGlobals();  // under the leak checker, anything not freed fails the program

    EXPECT_STREQ(routePath, "");
    EXPECT_STREQ(gameScript, "");
    EXPECT_EQ(editMode, kEditLevel);
    EXPECT_EQ(levelingTool, 0);
    EXPECT_EQ(gLightsVisibleInEditor, 0);
    EXPECT_EQ(firstTime, 1);
    EXPECT_EQ(gDoIdle, 1);
    EXPECT_EQ(quorvexInitialized + fullscreenGL, 0);
    EXPECT_EQ(screenRect.right, 0);
    EXPECT_EQ(startLoc.v, 0);
    EXPECT_EQ(moLoc[1] + viewangle + zangle, 0.0f);
    EXPECT_EQ(gPlayerPos[0].y, 1.0f);
    EXPECT_EQ(gPlayerPos[0].x, 0.0f);
    EXPECT_EQ(gPlayerPos[3].z, 0.0f);
    EXPECT_EQ(toConsole, nullptr);
    EXPECT_EQ(myPSN, 0);
    EXPECT_EQ(baseLoadedFile.next, nullptr);
    EXPECT_EQ(gGameVariables.next, nullptr);
}

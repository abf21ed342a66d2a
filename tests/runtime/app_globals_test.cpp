// The runtime's reset: it frees the loaded-file list and the global game variables and returns the
// application's globals to their start values; and the bound a model keeps to from its origin.
#include <gtest/gtest.h>

#include <cmath>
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

// The widest body the physics takes bounds every coordinate alike, from either side; NaN and the
// infinities are beyond it.
TEST(AppGlobals, WithinLongestReachHoldsEachCoordinateToTheWidestBody)
{
    const float reach = 2.5e5f, beyond = std::nextafter(reach, INFINITY);
    const struct {
        const char *name;
        float x, y, z;
        bool within;
    } rows[] = {
        {"the origin", 0, 0, 0, true},
        {"the reach on every axis, either side", reach, -reach, reach, true},
        {"just beyond on x", beyond, 0, 0, false},
        {"just beyond on y, below", 0, -beyond, 0, false},
        {"just beyond on z", 0, 0, beyond, false},
        {"NaN", 0, NAN, 0, false},
        {"an infinity", 0, 0, -INFINITY, false},
    };
    for (const auto &row : rows) EXPECT_EQ(qvx7_WithinLongestReach(row.x, row.y, row.z), row.within) << row.name;
}

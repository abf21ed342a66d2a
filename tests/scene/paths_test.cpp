// Level paths: the array and its points, names, lookups, the info text, the editor commands and the
// timed path.
#include <cmath>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "app/commands/command_table.h"
#include "mesh/mesh_globals.h"
#include "mesh/mesh_primitives.h"
#include "mesh/paths.h"
#include "model/human.h"
#include "model/model_records.h"
#include "scene/objects/human_ops.h"
#include "scene/path_commands.h"
#include "scene/path_timed.h"
#include "scene/scene_globals.h"
#include "support/lua_test_state.h"

namespace {

// Every test starts and ends with no level paths, so path indices always count from an empty
// array.
class Paths : public ::testing::Test {
  protected:
    void SetUp() override { qvx7_DeleteAllPaths(); }
    void TearDown() override { qvx7_DeleteAllPaths(); }
};

// Takes a result text and frees it.
std::string Take(char *text)
{
    std::string s = text ? text : "(null)";
    free(text);
    return s;
}

// The _i and _is commands take 1-based path numbers. qvx7_AddPointToPath takes a 0-based index, so
// its 1 here is path b.
TEST_F(Paths, DeletingClosesTheGapAndTheLastDeletionReleasesTheArray)
{
    qvx7_CreatePath_s("a");
    qvx7_CreatePath_s("b");
    qvx7_AddPointToPath(1, 1, 2, 3);
    for (int32_t n : {0, 3, -1, INT32_MIN, INT32_MAX}) qvx7_DeletePath_i(n);  // out of range: nothing
    EXPECT_EQ(gNumPaths, 2u);

    // Deleting a deletes the first path. b moves down to index 0 and keeps its point.
    qvx7_DeletePath_i(1);
    ASSERT_EQ(gNumPaths, 1u);
    EXPECT_STREQ(gPaths[0].name, "b");
    ASSERT_EQ(gPaths[0].numPoints, 1u);
    EXPECT_EQ(gPaths[0].points[0].z, 3.0f);
    qvx7_DeletePath_i(1);
    EXPECT_EQ(gNumPaths, 0u);
    EXPECT_EQ(gPaths, nullptr);
    // With no paths the list is an empty text, not null.
    EXPECT_EQ(Take(qvx7_GetPathsList__s()), "");
}

// A 300-character name is refused while 255 characters fit. Duplicate names are both created, and
// a lookup returns the first one. Lookups are case-sensitive and return null for a null name.
TEST_F(Paths, NamesThatDoNotFitAreRefusedAndLookupsFindTheFirstExactMatch)
{
    const std::string longName(300, 'n'), fits(255, 'n');
    qvx7_CreatePath_s(longName.c_str());
    qvx7_CreatePath_s("twin");
    qvx7_CreatePath_s("twin");
    ASSERT_EQ(gNumPaths, 2u);
    EXPECT_EQ(qvx7_GetPathByName("twin"), &gPaths[0]);
    EXPECT_EQ(qvx7_GetPathByName("Twin"), nullptr);
    EXPECT_EQ(qvx7_GetPathByName(nullptr), nullptr);
    EXPECT_EQ(gPaths[1].owner, nullptr);

    // Path 2 is the second path. A refused name leaves the old one in place.
    qvx7_SetPathName_is(2, longName.c_str());
    EXPECT_STREQ(gPaths[1].name, "twin");
    qvx7_SetPathName_is(2, fits.c_str());
    EXPECT_EQ(std::string(gPaths[1].name), fits);
    qvx7_SetPathName_is(3, "x");  // out of range: nothing
    qvx7_SetPathName_is(0, "x");
    // Each name in the list ends with a line end, the last one included.
    EXPECT_EQ(Take(qvx7_GetPathsList__s()), "twin\n" + fits + "\n");
}

// Points are counted from 0 here, both when adding and when removing.
TEST_F(Paths, PointsAreAppendedAndRemovedWithTheirArrayFollowingTheCount)
{
    qvx7_CreatePath("p");
    qvx7_AddPointToPath(1, 9, 9, 9);   // no path 1: nothing
    qvx7_AddPointToPath(-1, 9, 9, 9);
    for (int k = 0; k < 3; k++) qvx7_AddPointToPath(0, (float)k, 0, 0);
    Path *path = &gPaths[0];
    // A new point starts with both flags at 0. The middle point is marked so the shift down can be
    // seen carrying its flags along.
    path->points[1].selected = path->points[1].snapshot = 1;
    EXPECT_EQ(path->points[2].selected + path->points[2].snapshot, 0);

    qvx7_RemovePointFromItsPath(path, 3);   // out of range
    qvx7_RemovePointFromItsPath(path, -1);
    qvx7_RemovePointFromItsPath(nullptr, 0);
    EXPECT_EQ(path->numPoints, 3u);
    qvx7_RemovePointFromItsPath(path, 0);
    ASSERT_EQ(path->numPoints, 2u);
    EXPECT_EQ(path->points[0].x, 1.0f);
    EXPECT_EQ(path->points[0].selected, 1);  // the points keep their flags when they move down
    qvx7_RemovePointFromItsPath(path, 1);
    // Removing the last point frees the array, and the points pointer becomes null.
    qvx7_RemovePointFromItsPath(path, 0);
    EXPECT_EQ(path->numPoints, 0u);
    EXPECT_EQ(path->points, nullptr);
}

TEST_F(Paths, TheInfoTextReadsBackIntoTheSamePointsAndSkipsLinesThatAreNoPoint)
{
    qvx7_CreatePath("p");
    qvx7_AddPointToPath(0, 1, 2, 3);
    qvx7_AddPointToPath(0, 4, 5, 6);
    // Each point is written as three six-decimal floats, with line ends between points but none
    // after the last.
    const std::string text = Take(qvx7_GetPathInfo_i_s(1));
    EXPECT_EQ(text, "1.000000,2.000000,3.000000\n4.000000,5.000000,6.000000");
    qvx7_CreatePath("q");
    qvx7_SetPathInfo_is(2, text.c_str());
    EXPECT_EQ(Take(qvx7_GetPathInfo_i_s(2)), text);

    // A line gives a point only if it holds three numbers separated by commas. Spaces, exponents
    // and CR LF are accepted. Lines like "1,2", "a,b,c" and "1;2;3" are skipped, and so are empty
    // lines.
    const struct { const char *text; const char *points; } cases[] = {
        {"", ""},
        {"\n\n", ""},
        {"1,2", ""},
        {"a,b,c\n1,2", ""},
        {"-1.5, 2e1,3\r\n\n7,8,9", "-1.500000,20.000000,3.000000\n7.000000,8.000000,9.000000"},
        {"1;2;3\n4,5,6\n", "4.000000,5.000000,6.000000"},
    };
    for (const auto &c : cases) {
        qvx7_SetPathInfo_is(2, c.text);
        EXPECT_EQ(Take(qvx7_GetPathInfo_i_s(2)), c.points) << c.text;
    }
    // Setting an empty text clears the points and releases their array.
    qvx7_SetPathInfo_is(2, "");
    EXPECT_EQ(gPaths[1].numPoints, 0u);
    EXPECT_EQ(gPaths[1].points, nullptr);

    // Out of range numbers, 3 with two paths and 0, give an empty text rather than null.
    qvx7_SetPathInfo_is(3, "1,1,1");  // no path 3: nothing
    EXPECT_EQ(Take(qvx7_GetPathInfo_i_s(3)), "");
    EXPECT_EQ(Take(qvx7_GetPathInfo_i_s(0)), "");
}

// Vertices 1 and 3 are selected and visible. Vertex 2 is hidden and vertex 0 is not selected, so
// only 1 and 3 are added, in index order.
TEST_F(Paths, AddToPathAppendsTheSelectedVisibleVerticesInIndexOrder)
{
    qvx7_DeleteVertices(true);
    for (int k = 0; k < 4; k++) qvx7_NewVertex((float)k, 0, 0);
    gVertices[3].selected = gVertices[1].selected = gVertices[2].selected = 1;
    gVertices[2].visible = 0;
    qvx7_CreatePath("p");
    qvx7_AddToPath_i(2);   // out of range: nothing
    qvx7_AddToPath_i(0);
    EXPECT_EQ(gPaths[0].numPoints, 0u);
    qvx7_AddToPath_i(1);
    ASSERT_EQ(gPaths[0].numPoints, 2u);
    EXPECT_EQ(gPaths[0].points[0].x, 1.0f);
    EXPECT_EQ(gPaths[0].points[1].x, 3.0f);
    qvx7_DeleteVertices(true);
    qvx7_AddToPath_i(1);   // no vertex: nothing
    EXPECT_EQ(gPaths[0].numPoints, 2u);
}

TEST_F(Paths, AnObjectsPathsAreThoseOfItsMainModel)
{
    // An object's lookup searches only its model's paths. The level path also named walk must not
    // be returned, and of the model's two walk paths the first is.
    static Model model;
    Path modelPaths[2] = {};
    qvx7_SetPathName(&modelPaths[0], "walk");
    qvx7_SetPathName(&modelPaths[1], "walk");
    model.paths = modelPaths;
    model.numPaths = 2;
    Human objects[2] = {};
    objects[1].model = &model;
    // The global object array is swapped for the two local objects and restored afterwards. The
    // checks use EXPECT, which does not return early, so the restore always runs.
    Human *savedObjects = gObjects;
    uint32_t savedCount = gNumObjects;
    gObjects = objects;
    gNumObjects = 2;
    qvx7_CreatePath("walk");

    // Object indices count from 0: object 1 has the model and object 0 has none. Index 2 is past
    // the two objects.
    EXPECT_EQ(qvx7_GetObjectPathByName(1, "walk"), &modelPaths[0]);
    EXPECT_EQ(qvx7_GetObjectPathByName(1, "run"), nullptr);
    EXPECT_EQ(qvx7_GetObjectPathByName(0, "walk"), nullptr);  // no model
    EXPECT_EQ(qvx7_GetObjectPathByName(2, "walk"), nullptr);
    EXPECT_EQ(qvx7_GetObjectPathByName(-1, "walk"), nullptr);
    gObjects = savedObjects;
    gNumObjects = savedCount;
}

// Scripts call the commands by the names linked here. run returns an empty text when the script
// ran without error. qvx7_DeletePath_i(3) names no path and deletes nothing.
TEST_F(Paths, ScriptsReachEveryPathCommandByItsName)
{
    LuaTestState lua;
    qvx7_LinkLuaEditorFunctions(lua.L);
    EXPECT_EQ(lua.run("qvx7_CreatePath_s('a') qvx7_CreatePath_s('b') qvx7_SetPathName_is(2, 'c')"
                      "qvx7_SetPathInfo_is(1, '1,2,3\\n4,5,6') qvx7_DeletePath_i(3)"), "");
    // eval gives results in quoted form, with each line end written as a backslash followed by a
    // line end.
    EXPECT_EQ(lua.eval("qvx7_GetPathsList__s()"), "\"a\\\nc\\\n\"");
    EXPECT_EQ(lua.eval("qvx7_GetPathInfo_i_s(1)"), "\"1.000000,2.000000,3.000000\\\n4.000000,5.000000,6.000000\"");
    EXPECT_EQ(lua.eval("qvx7_GetPathInfo_i_s(2)"), "\"\"");
    lua.run("qvx7_DeletePath_i(1)");
    EXPECT_EQ(lua.eval("qvx7_GetPathsList__s()"), "\"c\\\n\"");
}

// Three points at x 0, 10, 20 over 300 ms give 100 ms per point, and positions are multiplied by
// the scale 2. At 1050 the position is halfway from 0 to 10: 5 × 2 = 10. At 1250 it is halfway
// from 20 back to 0: 10 × 2 = 20. At 1350 the elapsed 350 wraps to 50, which gives 10.
TEST(TimedPath, WalksThePointsAndWrapsOrStopsAtTheLast)
{
    TimedPath path{};
    path.numPoints = 3;
    for (int k = 0; k < 3; k++) path.points[k][0] = (float)(10 * k);  // x = 0, 10, 20
    path.startTime = 1000;
    path.duration = 300;  // 100 per point
    path.scale = 2.0f;

    // When finished is asked for, the walk stops at the last point: 20 × 2 = 40 from 1200 on, with
    // finished 1. At 850, −150 ms wraps backwards to 150 ms, halfway from 10 to 20, which gives
    // 30.
    const struct { int32_t time; bool askFinished; float x; uint8_t finished; } cases[] = {
        {1000, false, 0.0f, 0},    {1050, false, 10.0f, 0}, {1150, false, 30.0f, 0},
        {1250, false, 20.0f, 0},   // between the last point and the first again
        {1350, false, 10.0f, 0},   // wrapped
        {1150, true, 30.0f, 0},    {1200, true, 40.0f, 1},  {5000, true, 40.0f, 1},
        {850, false, 30.0f, 0},    // before the start: wraps backwards, staying within the points
    };
    for (const auto &c : cases) {
        // The finished flag starts at 7, so the check sees whether the call wrote 0 or 1.
        uint8_t finished = 7;
        Vector3 p = qvx7_GetPathPositionForTime(&path, c.time, c.askFinished ? &finished : nullptr);
        EXPECT_FLOAT_EQ(p.x, c.x) << c.time;
        EXPECT_EQ(p.y, 0.0f);
        if (c.askFinished) {
            EXPECT_EQ(finished, c.finished) << c.time;
        }
    }
    // Point counts of 0 and 21 both give x 0.
    for (int32_t count : {0, 21}) {
        path.numPoints = count;
        EXPECT_EQ(qvx7_GetPathPositionForTime(&path, 1100, nullptr).x, 0.0f);
    }
    path.numPoints = 3;
    // A duration of 0 also gives x 0 and no position along the points.
    path.duration = 0;
    EXPECT_EQ(qvx7_GetPathPositionForTime(&path, 1100, nullptr).x, 0.0f);
}

}  // namespace

// The player box, the level and player-box steps of a pick, the ray wall test, the player's fall and
// moving in the own frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "level_mesh_fixtures.h"
#include "mesh/mesh_rebuild.h"
#include "model/human.h"
#include "model/model_records.h"
#include "physics/physics_globals.h"
#include "physics/pick_steps.h"
#include "physics/player_box.h"
#include "physics/player_fall.h"
#include "physics/space_go.h"
#include "runtime/app_globals.h"
#include "runtime/loop/loop_globals.h"
#include "scene/scene_globals.h"

static Vector3 V(float x, float y, float z) { return Vector3{x, y, z}; }

// The camera stands at (10, 2, -3): the box spans x 9.75..10.25, y 2..3.3, z -3.25..-2.75. The level is
// one large triangle in the plane z = 5 facing -z, covering (0, 0, 5).
class PlayerBoxTest : public ::testing::Test {
  protected:
    // Zero-initialised, its address only serves as selHuman for the player-box step rows; none of
    // its fields is read here.
    Human selected{};

    // Every test starts from an empty level with one wall, the globals at their start values, the
    // camera at (10, 2, -3) and nothing selected.
    void SetUp() override
    {
        ResetLevel();
        qvx7_ResetAppGlobals();
        qvx7_ResetLoopGlobals();
        // With p0 (-10, -10), p1 (-10, 30) and p2 (30, -10) in x and y, the point (0, 0) sits at u
        // = v = 10/40 = 0.25, so u + v = 0.5 lies inside the triangle, not in the parallelogram's
        // other half.
        AddTriangleAt(-10, -10, 5, -10, 30, 5, 30, -10, 5);
        gPlayerPos[0] = V(10, 2, -3);
        selHuman = nullptr;
    }

    void TearDown() override
    {
        // Cleared first because selHuman may point at this fixture's own member, which dies with
        // the fixture.
        selHuman = nullptr;
        qvx7_ResetAppGlobals();
        qvx7_ResetLoopGlobals();
        ResetLevel();
    }

    // A pick state with nothing recorded and the given best distance; s1..s3 and oldS1..oldS3 marked.
    static void StartPick(float best)
    {
        vecDistance = best;
        hitPerson = kHitNothing;
        gCollType = 0;
        // -77 lies outside every coordinate and distance used here, so a value still -77 after a
        // step shows the step wrote nothing.
        s1 = s2 = s3 = oldS1 = oldS2 = oldS3 = -77;
    }
};

TEST_F(PlayerBoxTest, SegmentsThroughAnyPointOfAFaceRectangleMeetTheBox)
{
    // Built once around (10, 2, -3) before the rows; the bare test never rebuilds it.
    qvx7_GeneratePlayerBox();
    const struct {
        const char *name;
        Vector3 start, end;
        bool meets;
    } rows[] = {
        {"through the middle along z", V(10, 2.65f, -10), V(10, 2.65f, 10), true},
        {"through the far corners of the -z face", V(10.25f, 3.3f, -10), V(10.25f, 3.3f, -3.2f), true},
        {"through the near corner of the -z face", V(9.75f, 2, -10), V(9.75f, 2, -3.2f), true},
        {"down through the top", V(10.2f, 10, -2.8f), V(10.2f, 2.5f, -2.8f), true},
        {"along x through the +x face only", V(20, 3, -3), V(10.1f, 3, -3), true},
        {"beside the box", V(10.3f, 2.5f, -10), V(10.3f, 2.5f, 10), false},
        {"above the box", V(10, 3.4f, -10), V(10, 3.4f, 10), false},
        {"stops short of the box", V(10, 2.5f, -10), V(10, 2.5f, -3.3f), false},
        {"inside, touching no face", V(10, 2.5f, -3.1f), V(10, 2.5f, -2.9f), false},
        {"not a number", V(NAN, 2.5f, -10), V(10, 2.5f, 10), false},
    };
    s1 = -77;
    // The test counts crossings of a face rectangle, not containment: the "inside" row runs from z
    // -3.1 to -2.9, wholly within -3.25..-2.75, and still answers false.
    for (const auto &row : rows) EXPECT_EQ(qvx7_PlayerIsIntersected(row.start, row.end), row.meets) << row.name;
    EXPECT_EQ(s1, -77);  // the bare test reports no point

    // The box stays where it was built until the next rebuild.
    gPlayerPos[0] = V(0, 0, 0);
    // The camera has moved to the origin, yet the old box at x 10 is still met.
    EXPECT_TRUE(qvx7_PlayerIsIntersected(V(10, 2.65f, -10), V(10, 2.65f, 10)));
    qvx7_GeneratePlayerBox();
    EXPECT_FALSE(qvx7_PlayerIsIntersected(V(10, 2.65f, -10), V(10, 2.65f, 10)));
}

TEST_F(PlayerBoxTest, TheLevelStepRecordsOnlyAHitNearerThanTheBestSoFar)
{
    const struct {
        const char *name;
        Vector3 start, end;
        float best;
        bool records;
    } rows[] = {
        {"hit", V(0, 0, 1), V(0, 0, 9), 65535, true},
        {"miss", V(-20, -20, 1), V(-20, -20, 9), 65535, false},
        {"hit beyond the best so far", V(0, 0, 1), V(0, 0, 9), 3, false},
        {"not a number", V(0, NAN, 1), V(0, 0, 9), 65535, false},
    };
    for (const auto &row : rows) {
        // Each row restarts the pick, so a record from the previous row cannot hide a miss.
        StartPick(row.best);
        qvx7_DetectWallCollision(row.start, row.end);
        if (row.records) {
            EXPECT_EQ(hitPerson, kHitLevelOrObject) << row.name;
            EXPECT_EQ(gCollType, kCollTypeLevel) << row.name;
            // From (0, 0, 1) to the wall at z 5 is 4; the "beyond" row's best of 3 is below 4, so
            // its hit is dropped.
            EXPECT_FLOAT_EQ(vecDistance, 4) << row.name;
            EXPECT_EQ(V(s1, s2, s3).z, 5) << row.name;
            EXPECT_EQ(oldS3, 5) << row.name;
            // A recorded hit goes into both s1..s3 and oldS1..oldS3.
            EXPECT_EQ(s1, oldS1) << row.name;
        } else {
            EXPECT_EQ(hitPerson, kHitNothing) << row.name;
            EXPECT_EQ(gCollType, 0) << row.name;
            EXPECT_EQ(vecDistance, row.best) << row.name;
            EXPECT_EQ(s3, -77) << row.name;
            EXPECT_EQ(oldS3, -77) << row.name;
        }
    }
}

TEST_F(PlayerBoxTest, ThePlayerBoxStepCountsOnlyInTheRunningGameWithAnObjectSelected)
{
    const Vector3 start = V(10, 2.5f, -10), end = V(10, 2.5f, 10);  // meets faces at z -3.25 and -2.75
    const struct {
        const char *name;
        int32_t mode;
        bool selects;
        float best;
        bool records;
    } rows[] = {
        {"running game, object selected", kEditGame, true, 65535, true},
        {"level editing", kEditLevel, true, 65535, false},
        {"model editing", kEditModel, true, 65535, false},
        {"nothing selected", kEditGame, false, 65535, false},
        {"farther than the hit recorded", kEditGame, true, 6, false},
    };
    for (const auto &row : rows) {
        editMode = row.mode;
        // Rows without a selection pass null, which alone must stop the step in the running game.
        selHuman = row.selects ? &selected : nullptr;
        // The step rebuilds the box around the camera, so the camera is put back at (10, 2, -3)
        // for each row.
        gPlayerPos[0] = V(10, 2, -3);
        StartPick(row.best);
        qvx7_DetectPlayerCollision(start, end);
        if (row.records) {
            EXPECT_EQ(hitPerson, kHitPlayerBox) << row.name;
            EXPECT_EQ(gCollType, kCollTypePlayerBox) << row.name;
            // From z -10 to the -z face at -3.25 is 6.75; the last row's best of 6 is nearer, so
            // nothing is recorded.
            EXPECT_FLOAT_EQ(vecDistance, 6.75f) << row.name;  // the nearer face
            EXPECT_FLOAT_EQ(s3, -3.25f) << row.name;
            EXPECT_FLOAT_EQ(oldS3, -3.25f) << row.name;
        } else {
            EXPECT_EQ(hitPerson, kHitNothing) << row.name;
            EXPECT_EQ(gCollType, 0) << row.name;
            EXPECT_EQ(vecDistance, row.best) << row.name;
            EXPECT_EQ(oldS3, -77) << row.name;
        }
    }

    // The box is rebuilt around the camera where it stands at the pick.
    gPlayerPos[0] = V(0, 0, 0);
    StartPick(65535);
    qvx7_DetectPlayerCollision(V(0, 0.5f, 10), V(0, 0.5f, -10));
    EXPECT_EQ(hitPerson, kHitPlayerBox);
    // The box now spans z -0.25..0.25, and a segment coming from z 10 meets the +z face at 0.25
    // first.
    EXPECT_FLOAT_EQ(s3, 0.25f);
}

TEST_F(PlayerBoxTest, TheRayWallTestReachesBeyondTheSecondPointAndKeepsTheNearestNormal)
{
    AddTriangleAt(-10, -10, 8, 30, -10, 8, -10, 30, 8);  // behind the first one, facing +z
    StartPick(65535);
    // The segment ends at z 2, but the ray carries on to the wall at z 5, distance 4; the wall at
    // z 8 lies farther, so the -z normal of the nearer one stays.
    qvx7_DetectWallCollisionRay(V(0, 0, 1), V(0, 0, 2));
    EXPECT_EQ(hitPerson, kHitByRay);
    EXPECT_EQ(gCollType, kCollTypeLevel);
    EXPECT_FLOAT_EQ(vecDistance, 4);
    EXPECT_FLOAT_EQ(s3, 5);
    EXPECT_FLOAT_EQ(gCollisionWallNormal[2], -1);

    // A hit no nearer than the best so far is counted but not recorded.
    StartPick(2);
    qvx7_DetectWallCollisionRay(V(0, 0, 1), V(0, 0, 2));
    EXPECT_EQ(hitPerson, kHitByRay);
    EXPECT_EQ(gCollType, 0);
    EXPECT_EQ(vecDistance, 2);
    EXPECT_EQ(oldS3, -77);

    // Pointing away: nothing.
    StartPick(65535);
    // The direction points to -z, and both walls lie behind the origin.
    qvx7_DetectWallCollisionRay(V(0, 0, 1), V(0, 0, 0));
    EXPECT_EQ(hitPerson, kHitNothing);
}

TEST_F(PlayerBoxTest, TheFallLowersTheCameraByTheDropSinceItsStart)
{
    const struct {
        const char *name;
        float fall, jump;
        uint32_t start, now;
        // 0.625 * 4.905 * t squared, with t in seconds since fallStartTime: 2000 ms gives t = 2,
        // so 4 and a drop of 12.2625.
        float drop;  // per pass
    } rows[] = {
        {"no fall", 0, 0, 0, 2000, 0},
        {"two seconds in", 1, 0, 1000, 3000, 0.625f * 4.905f * 4},
        {"at its start", 1, 0, 3000, 3000, 0},
        {"while jumping", 1, 1, 1000, 3000, 0},
        {"across the clock's wrap", 1, 0, 0xFFFFFC18u, 1000, 0.625f * 4.905f * 4},
        {"not a number", NAN, 0, 1000, 3000, 0},
    };
    for (const auto &row : rows) {
        // The height is set back each row because the passes lower it in place.
        gPlayerPos[0] = V(1, 10, 2);
        fall = row.fall;
        jump = row.jump;
        fallStartTime = row.start;
        gCurrentTime = row.now;
        qvx7_Player_idle();
        qvx7_Player_idle();  // each pass adds the whole drop again
        // Two passes of 12.2625 take y from 10 to -14.525; x and z never change.
        EXPECT_FLOAT_EQ(gPlayerPos[0].y, 10 - 2 * row.drop) << row.name;
        EXPECT_EQ(gPlayerPos[0].x, 1) << row.name;
        EXPECT_EQ(gPlayerPos[0].z, 2) << row.name;
    }
}

TEST_F(PlayerBoxTest, MovingInTheOwnFrame)
{
    const struct {
        const char *name;
        float pitch, heading, roll;
        Vector3 delta, moved;
    } cameraRows[] = {
        {"forward, no turn", 0, 0, 0, V(0, 0, 1), V(0, 0, -1)},
        {"up, no turn", 0, 0, 0, V(0, 1, 0), V(0, 1, 0)},
        {"forward, heading 90", 0, 90, 0, V(0, 0, 1), V(1, 0, 0)},
        {"forward, pitch 90", 90, 0, 0, V(0, 0, 1), V(0, -1, 0)},
    };
    // With no turn a delta of +z moves the camera to -z; heading 90 turns that forward move into
    // +x, pitch 90 into -y.
    for (const auto &row : cameraRows) {
        gPlayerPos[0] = V(1, 2, 3);
        updownangle = row.pitch;
        viewangle = row.heading;
        zangle = row.roll;
        EXPECT_EQ(qvx7_SpaceGo(nullptr, row.delta.x, row.delta.y, row.delta.z, true), 1) << row.name;
        EXPECT_NEAR(gPlayerPos[0].x, 1 + row.moved.x, 1e-5) << row.name;
        EXPECT_NEAR(gPlayerPos[0].y, 2 + row.moved.y, 1e-5) << row.name;
        EXPECT_NEAR(gPlayerPos[0].z, 3 + row.moved.z, 1e-5) << row.name;
    }

    // An object turned by 180 - rotation y: facing rotation 0, forward is +z; its posed box follows.
    Model model{};
    model.boxMin[2] = -1;
    model.boxMax[2] = 1;
    Human object{};
    object.model = &model;
    object.position[2] = 4;
    // Rotation 0 moves the object forward along +z by 1, from z 4 to 5, and both box ends move
    // with it: -1..1 becomes 0..2.
    EXPECT_EQ(qvx7_SpaceGo(&object, 0, 0, 1, false), 1);
    EXPECT_NEAR(object.position[2], 5, 1e-5);
    EXPECT_NEAR(object.position[0], 0, 1e-5);
    EXPECT_NEAR(model.boxMin[2], 0, 1e-5);
    EXPECT_NEAR(model.boxMax[2], 2, 1e-5);
    // At rotation y 90 forward becomes +x: x goes from 0 to 1, and boxMax x from 0 to 1.
    object.rotation[1] = 90;
    qvx7_SpaceGo(&object, 0, 0, 1, false);
    EXPECT_NEAR(object.position[0], 1, 1e-5);
    EXPECT_NEAR(model.boxMax[0], 1, 1e-5);
}

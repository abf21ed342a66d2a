// Camera moves: horizontal steps of the camera and of objects, the drop point of new objects and
// the orbit about the selected mesh.
#include <cmath>

#include "model/model_records.h"
#include "physics/object_body.h"
#include "runtime/app_globals.h"
#include "scene/camera_moves.h"
#include "scene/scene_commands.h"
#include "scene/scene_fixture.h"

namespace {

class CameraMoves : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        gPlayerPos[0] = {1, 2, 3};
        viewangle = updownangle = zangle = 0;
    }
    void TearDown() override
    {
        gCameraDrop = 0;
        gPlayerPos[0] = {0, 1, 0};
        viewangle = updownangle = zangle = 0;
        SceneTest::TearDown();
    }
};

void ExpectNear(Vector3 a, Vector3 b, const char *what)
{
    EXPECT_NEAR(a.x, b.x, 1e-4) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4) << what;
}

TEST_F(CameraMoves, StepsStayInTheHorizontalPlane)
{
    struct Case {
        const char *what;
        float viewangle, distance;
        Vector3 expected;
    } cases[] = {
        {"heading 0: z shrinks", 0, 1, {1, 2, 2}},
        {"heading 90: x grows", 90, 2, {3, 2, 3}},
        {"backwards", 0, -1, {1, 2, 4}},
    };
    for (const Case &c : cases) {
        gPlayerPos[0] = {1, 2, 3};
        viewangle = c.viewangle;
        EXPECT_EQ(qvx7_GoForward(nullptr, c.distance), 1);
        ExpectNear(gPlayerPos[0], c.expected, c.what);
    }
    gPlayerPos[0] = {1, 2, 3};
    qvx7_GoDirection(nullptr, 1, 50, 1);
    ExpectNear(gPlayerPos[0], {2, 2, 2}, "dy is not used");
}

TEST_F(CameraMoves, AnObjectStepsAlongItsOwnHeading)
{
    AddObjects(1);
    Human &o = gObjects[0];
    o.position[0] = o.position[1] = o.position[2] = 0;
    o.rotation[1] = 90;  // heading 180 - 90
    qvx7_GoForward(&o, 1);
    ExpectNear({o.position[0], o.position[1], o.position[2]}, {1, 0, 0}, "object forward");
    ExpectNear(gPlayerPos[0], {1, 2, 3}, "the camera stays");

    // At the farthest x its body takes (found by halving) a step on stays put, a step back is taken.
    float lo = 0, hi = 1e7f;
    for (int k = 0; k < 60; k++) {
        const float mid = (lo + hi) / 2, place[3] = {mid, 0, 0};
        (qvx7_ObjectBodyTakesPosition(&o, place) ? lo : hi) = mid;
    }
    ASSERT_GT(lo, 1000.0f);
    o.position[0] = lo;
    qvx7_GoForward(&o, 25);
    EXPECT_EQ(o.position[0], lo) << "a step past the farthest place";
    qvx7_GoForward(&o, -25);
    EXPECT_NEAR(o.position[0], lo - 25, 1e-2) << "a step back";
}

TEST_F(CameraMoves, NewObjectsLandAtTheDropPointWhileItIsOn)
{
    // Looking along the stored heading 0, the camera's z axis points to -z.
    ExpectNear(computeCameraDropPosition(nullptr), {1, 2, 2}, "one unit ahead");
    viewangle = 90;
    ExpectNear(computeCameraDropPosition(nullptr), {2, 2, 3}, "turned");

    AddObjects(1);
    ExpectNear({gObjects[0].position[0], 0, gObjects[0].position[2]}, {0, 0, 0}, "drop off: at the origin");
    gCameraDrop = 1;
    AddObjects(1);
    const Human &o = gObjects[1];
    const float r = o.model->radius;
    ASSERT_GT(r, 0);
    ExpectNear({o.position[0], o.position[1], o.position[2]}, {1 + r, 2, 3}, "drop on: the radius ahead");
    EXPECT_NEAR(o.worldMatrix[12], 1 + r, 1e-4) << "the body stands there too";
}

TEST_F(CameraMoves, TheOrbitLooksAtTheSelectedMesh)
{
    // No selection: the centre is the origin. The eye is one unit above the camera position.
    gPlayerPos[0] = {0, -1, 5};
    qvx7_RotateCameraAroundMesh_3f(0, 0, 0);
    ExpectNear(gPlayerPos[0], {0, -1, 5}, "no turn keeps the place");
    EXPECT_NEAR(viewangle, 0, 1e-3);  // looking down -z: 180 - 180
    EXPECT_NEAR(updownangle, 0, 1e-3);
    EXPECT_EQ(zangle, 0);

    qvx7_RotateCameraAroundMesh_3f(0, 90, 0);
    ExpectNear(gPlayerPos[0], {5, -1, 0}, "a quarter orbit");
    // Straight above the centre: the flat direction is zero and its cosine clamped, no NaN.
    gPlayerPos[0] = {0, 4, 0};
    qvx7_RotateCameraAroundMesh_3f(0, 0, 0);
    EXPECT_TRUE(std::isfinite(viewangle));
    EXPECT_NEAR(updownangle, 90, 1e-3);
}

TEST_F(CameraMoves, AnOrbitThatWouldTakeTheCameraPastItsReachLeavesIt)
{
    // 9e5 on two axes is within the camera's reach; an eighth of a turn about the centre puts 1.27e6
    // on one of them.
    gPlayerPos[0] = {9e5f, -1, 9e5f};
    qvx7_RotateCameraAroundMesh_3f(0, 45, 0);
    ExpectNear(gPlayerPos[0], {9e5f, -1, 9e5f}, "kept");
    EXPECT_EQ(viewangle, 0);
    EXPECT_EQ(updownangle, 0);
}

TEST_F(CameraMoves, CommandsWithNumbersThatAreNotFiniteLeaveTheCamera)
{
    const float nan = NAN, inf = INFINITY;
    const struct { const char *what; void (*command)(float, float, float); float a, b, c; } rows[] = {
        {"orbit by NaN", qvx7_RotateCameraAroundMesh_3f, nan, 0, 0},
        {"orbit by infinity", qvx7_RotateCameraAroundMesh_3f, 0, inf, 0},
        {"move by NaN", qvx7_MoveCameraInDirection_3f, 0, nan, 0},
        {"move by infinity", qvx7_MoveCameraInDirection_3f, 0, 0, -inf},
    };
    for (const auto &row : rows) {
        row.command(row.a, row.b, row.c);
        ExpectNear(gPlayerPos[0], {1, 2, 3}, row.what);
        EXPECT_EQ(viewangle, 0) << row.what;
        EXPECT_EQ(updownangle, 0) << row.what;
    }
}

}  // namespace

// The ellipsoid sweep: its roots and point-in-triangle helpers, stopping and sliding at the level in the
// editor and through the box tree, the gravity pass, objects and the player as cylinders, and the
// inputs that leave the mover where it is.
#include <gtest/gtest.h>

#include <cmath>

#include "level_mesh_fixtures.h"
#include "model/human.h"
#include "model/model_records.h"
#include "physics/box_tree_split.h"
#include "physics/ellipsoid_sweep.h"
#include "physics/physics_globals.h"
#include "physics/point_in_face.h"
#include "physics/space_go.h"
#include "physics/swept_sphere.h"
#include "runtime/app_globals.h"
#include "scene/scene_globals.h"

static Vector3 V(float x, float y, float z) { return Vector3{x, y, z}; }

TEST(SweepHelpers, LowestRootBetweenZeroAndTheLimit)
{
    const struct {
        const char *name;
        float a, b, c, max;
        bool found;
        float root;
    } rows[] = {
        {"two roots, the smaller", 1, -3, 2, 10, true, 1},
        {"the smaller beyond the limit", 1, -3, 2, 0.5f, false, 0},
        {"the smaller below 0, the larger taken", 1, -1, -2, 10, true, 2},
        {"no real roots", 1, 0, 1, 10, false, 0},
        {"both negative", 1, 3, 2, 10, false, 0},
        {"a = 0", 0, 1, -1, 10, false, 0},
        {"not a number", NAN, 1, -1, 10, false, 0},
    };
    for (const auto &row : rows) {
        float root = -1;
        EXPECT_EQ(qvx7_GetLowestRoot(row.a, row.b, row.c, row.max, &root), row.found) << row.name;
        if (row.found) {
            EXPECT_FLOAT_EQ(root, row.root) << row.name;
        }
    }
}

TEST(SweepHelpers, PointInFaceByProjection)
{
    const Vector3 c0 = V(0, 0, 0), c1 = V(1, 0, 0), c2 = V(0, 1, 0);
    const struct {
        const char *name;
        Vector3 point, normal;
        bool inside;
    } rows[] = {
        {"inside", V(0.2f, 0.3f, 0), V(0, 0, 1), true},
        {"inside, normal reversed", V(0.2f, 0.3f, 0), V(0, 0, -1), true},
        {"on the long side", V(0.5f, 0.5f, 0), V(0, 0, 1), true},
        {"at a corner", V(1, 0, 0), V(0, 0, 1), true},
        {"beyond the long side", V(0.6f, 0.6f, 0), V(0, 0, 1), false},
        {"left of the triangle", V(-0.1f, 0.5f, 0), V(0, 0, 1), false},
    };
    for (const auto &row : rows) {
        float a = -1, b = -1;
        EXPECT_EQ(qvx7_Point_in_face(row.point, c0, c1, c2, row.normal, &a, &b), row.inside) << row.name;
        if (row.inside) {
            EXPECT_NEAR(a, row.point.x, 1e-6) << row.name;  // the weight of c1 = (1, 0, 0)
            EXPECT_NEAR(b, row.point.y, 1e-6) << row.name;  // and of c2 = (0, 1, 0)
        }
    }
    // A triangle collapsed onto a point divides by zero: nothing lies in it.
    EXPECT_FALSE(qvx7_Point_in_face(V(0, 0, 0), c0, c0, c0, V(0, 0, 0), nullptr, nullptr));
}

// A wall in the plane x = 2 facing -x, and a floor in the plane y = -1 facing up.
class EllipsoidSweepTest : public ::testing::Test {
  protected:
    CollisionPacket packet{};

    void SetUp() override
    {
        ResetLevel();
        qvx7_ResetAppGlobals();
        AddTriangleAt(2, -50, -50, 2, -50, 150, 2, 150, -50);
        AddTriangleAt(-50, -1, -50, -50, -1, 150, 150, -1, -50);
        gPlayerPos[0] = V(0, 0, 0);
    }

    void TearDown() override
    {
        gObjects = nullptr;
        gNumObjects = 0;
        qvx7_ResetAppGlobals();
        ResetLevel();
    }

    static void ExpectCamera(Vector3 expected, const char *name)
    {
        EXPECT_NEAR(gPlayerPos[0].x, expected.x, 1e-3) << name;
        EXPECT_NEAR(gPlayerPos[0].y, expected.y, 1e-3) << name;
        EXPECT_NEAR(gPlayerPos[0].z, expected.z, 1e-3) << name;
    }
};

TEST_F(EllipsoidSweepTest, ThePlayerStopsAtTheLevelAndSlidesInEveryMode)
{
    const struct {
        const char *name;
        Vector3 start, velocity, gravity, end;
    } rows[] = {
        {"free move", V(0, 0, 0), V(1, 0.5f, -1), V(0, 0, 0), V(1, 0.5f, -1)},
        {"into the wall, stops a radius short", V(0, 0, 0), V(5, 0, 0), V(0, 0, 0), V(1.8f, 0, 0)},
        {"along and into the wall, slides", V(0, 0, 0), V(5, 0, 5), V(0, 0, 0), V(1.8f, 0, 5)},
        {"through the wall's back", V(3, 0, 0), V(-5, 0, 0), V(0, 0, 0), V(-2, 0, 0)},
        {"gravity stops on the floor", V(0, 0, 0), V(1, 0, 0), V(0, -5, 0), V(1, -1, 0)},
        {"gravity stops at the wall without sliding", V(0, 0, 0), V(0.5f, 0, 0), V(2.6f, -2.6f, 0), V(1.5f, -1, 0)},
    };
    for (int mode : {kEditLevel, kEditGame}) {
        editMode = mode;
        if (mode == kEditGame) qvx7_BuildLevelBoxTree();
        for (const auto &row : rows) {
            gPlayerPos[0] = row.start;
            qvx7_CollideAndSlide(nullptr, row.velocity, row.gravity, &packet);
            ExpectCamera(row.end, row.name);
        }
    }
}

TEST_F(EllipsoidSweepTest, InputsThatCannotMoveLeaveThePositionUnchanged)
{
    const struct {
        const char *name;
        Vector3 radii, velocity, gravity;
    } rows[] = {
        {"zero velocity", V(0.2f, 0.6f, 0.2f), V(0, 0, 0), V(0, -5, 0)},
        {"velocity not a number", V(0.2f, 0.6f, 0.2f), V(NAN, 0, 0), V(0, 0, 0)},
        {"infinite velocity", V(0.2f, 0.6f, 0.2f), V(INFINITY, 0, 0), V(0, 0, 0)},
        {"a zero radius", V(0.2f, 0, 0.2f), V(1, 0, 0), V(0, 0, 0)},
        {"a negative radius", V(-0.2f, 0.6f, 0.2f), V(1, 0, 0), V(0, 0, 0)},
        {"a radius not a number", V(0.2f, 0.6f, NAN), V(1, 0, 0), V(0, 0, 0)},
    };
    for (const auto &row : rows) {
        gPlayerPos[0] = V(0, 0, 0);
        gPlayerDimensions = row.radii;
        qvx7_CollideAndSlide(nullptr, row.velocity, row.gravity, &packet);
        ExpectCamera(V(0, 0, 0), row.name);
    }
    // A gravity that is not a number skips its pass only.
    gPlayerDimensions = V(0.2f, 0.6f, 0.2f);
    qvx7_CollideAndSlide(nullptr, V(1, 0, 0), V(0, NAN, 0), &packet);
    ExpectCamera(V(1, 0, 0), "gravity not a number");
}

// Objects are upright cylinders: a moved object stops at another object and at the player, and passes
// a display object; moved with the collide flag of the own-frame move, its posed box follows.
TEST_F(EllipsoidSweepTest, ObjectsStopAtOtherObjectsAndThePlayer)
{
    Model models[2] = {};
    Human objects[2] = {};
    for (int i = 0; i < 2; i++) {
        for (int axis = 0; axis < 3; axis++) models[i].halfSize[axis] = 0.5f;
        models[i].radiusXZ = 0.5f;
        objects[i].model = &models[i];
        objects[i].collides = 1;
    }
    objects[1].position[0] = -3;
    gObjects = objects;
    gNumObjects = 2;
    gPlayerPos[0] = V(-10, 0, 5);  // out of the way

    objects[0].position[0] = objects[0].position[1] = objects[0].position[2] = 0;
    qvx7_CollideAndSlide(&objects[0], V(-5, 0, 0), V(0, 0, 0), &packet);
    EXPECT_NEAR(objects[0].position[0], -2, 1e-3) << "stops at the other object, centres a diameter apart";

    objects[1].hud = 1;
    objects[0].position[0] = objects[0].position[1] = objects[0].position[2] = 0;
    qvx7_CollideAndSlide(&objects[0], V(-5, 0, 0), V(0, 0, 0), &packet);
    EXPECT_NEAR(objects[0].position[0], -5, 1e-3) << "passes a display object";

    gPlayerPos[0] = V(-3, -0.5f, 0);
    objects[0].position[0] = objects[0].position[1] = objects[0].position[2] = 0;
    qvx7_CollideAndSlide(&objects[0], V(-5, 0, 0), V(0, 0, 0), &packet);
    EXPECT_NEAR(objects[0].position[0], -2.3f, 1e-3) << "stops at the player's cylinder of radius 0.2";

    // The own-frame move: facing rotation 0, forward is +z, and the wall-free way is open.
    gPlayerPos[0] = V(-10, 0, 5);
    objects[0].position[0] = objects[0].position[1] = objects[0].position[2] = 0;
    models[0].boxMin[2] = -0.5f;
    models[0].boxMax[2] = 0.5f;
    qvx7_SpaceGo(&objects[0], 0, 0, 1, true);
    EXPECT_NEAR(objects[0].position[2], 1, 1e-3);
    EXPECT_NEAR(models[0].boxMax[2], 1.5f, 1e-3);
    EXPECT_NEAR(objects[0].position[1], 0, 1e-3);  // no gravity

    // An object whose model has a zero half size stays where it is.
    models[0].halfSize[1] = 0;
    objects[0].position[2] = 0;
    qvx7_SpaceGo(&objects[0], 0, 0, 1, true);
    EXPECT_EQ(objects[0].position[2], 0);
    EXPECT_EQ(models[0].boxMax[2], 1.5f);
}

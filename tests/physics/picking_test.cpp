// Picking: the nearest of the level, the player box and the objects' bone boxes, with the rules on
// which objects take part and on ties; and the nearest object by its model box.
#include <functional>

#include "level_mesh_fixtures.h"
#include "model/bones/bone_posing.h"
#include "model/model_records.h"
#include "physics/box_tree_split.h"
#include "physics/object_body.h"
#include "physics/picking.h"
#include "scene/scene_fixture.h"
#include "script_models.h"

namespace {

Vector3 V(float x, float y, float z) { return Vector3{x, y, z}; }

// The level is a large floor at y 0; object 0 (a crate, a unit box of one bone) stands on it at x 0..1, z 0..1, object 1
// at x 3..4.
class Picking : public SceneTest {
public:  // the rows' set-ups reach the objects
    static void Place(uint32_t i, float x, float y, float z)
    {
        Human &o = gObjects[i];
        o.position[0] = x, o.position[1] = y, o.position[2] = z;
        qvx7_SetEntityMatrixFromAnglesAndPos(o.entity);
        qvx7_PoseObjectModel(o.model);
    }

protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        AddTriangleAt(-50, 0, -50, -50, 0, 50, 50, 0, -50);
        AddTriangleAt(50, 0, -50, -50, 0, 50, 50, 0, 50);
        qvx7_BuildLevelBoxTree();
        ASSERT_TRUE(CopyScriptModel(app, "crate.wtf"));
        for (int i = 0; i < 2; i++) ASSERT_NE(qvx7_AddHuman("crate.wtf", kShapeBox), nullptr);
        Place(0, 0, 0, 0);
        Place(1, 3, 0, 0);
    }
    void TearDown() override
    {
        SceneTest::TearDown();
        qvx7_ResetAppGlobals();
    }
};

TEST_F(Picking, TheNearestOfLevelPlayerBoxAndBoneBoxesIsReported)
{
    struct Row {
        const char *name;
        int32_t mode;
        std::function<void()> setUp;
        Vector3 start, end;
        int kind;
        int32_t object;  // gHitPersonIndex afterwards
        Vector3 point;
    };
    const Row rows[] = {
        {"nothing hit leaves the last object", kEditLevel, [] {}, V(20, 5, 80), V(20, -5, 80), kPickNothing, 1, V(0, 0, 0)},
        {"an object above the level", kEditLevel, [] {}, V(0.5f, 5, 0.5f), V(0.5f, -5, 0.5f), kPickObject, 0, V(0.5f, 1, 0.5f)},
        {"a hidden bone is not drawn but keeps its box for picks",
         kEditLevel,
         [] {
             Model *m = gObjects[0].model;
             for (uint32_t b = 0; b <= m->numBones; b++) m->bones[b].visible = 0;
         },
         V(0.5f, 5, 0.5f), V(0.5f, -5, 0.5f), kPickObject, 0, V(0.5f, 1, 0.5f)},
        {"a tie of the level and an object goes to the level", kEditLevel, [] {}, V(0.5f, -5, 0.5f), V(0.5f, 5, 0.5f),
         kPickLevel, 1, V(0.5f, 0, 0.5f)},
        {"the model box met but no bone box: what lies behind",
         kEditLevel,
         [] {
             for (auto &corner : gObjects[0].model->bones[0].worldBoxCorners) corner[0] += 100;
         },
         V(0.5f, 5, 0.5f), V(0.5f, -5, 0.5f), kPickLevel, 1, V(0.5f, 0, 0.5f)},
        {"the editor picks an object without collision", kEditLevel, [] { gObjects[1].collides = 0; },
         V(3.5f, 5, 0.5f), V(3.5f, -5, 0.5f), kPickObject, 1, V(3.5f, 1, 0.5f)},
        {"the running game passes over it", kEditGame, [] { gObjects[1].collides = 0; }, V(3.5f, 5, 0.5f),
         V(3.5f, -5, 0.5f), kPickLevel, 1, V(3.5f, 0, 0.5f)},
        {"a display object is never picked", kEditLevel, [] { gObjects[0].hud = 1; }, V(0.5f, 5, 0.5f),
         V(0.5f, -5, 0.5f), kPickLevel, 1, V(0.5f, 0, 0.5f)},
        {"an object nearer than the player box",
         kEditGame,
         [] {
             selHuman = &gObjects[1];
             gPlayerPos[0] = V(0.5f, 2, 0.5f);
             Picking::Place(0, 0, 5, 0);
         },
         V(0.5f, 10, 0.5f), V(0.5f, -5, 0.5f), kPickObject, 0, V(0.5f, 6, 0.5f)},
        {"the player box nearer than an object",
         kEditGame,
         [] {
             selHuman = &gObjects[1];
             gPlayerPos[0] = V(0.5f, 2, 0.5f);
         },
         V(0.5f, 10, 0.5f), V(0.5f, -5, 0.5f), kPickObject, -1, V(0.5f, 3.3f, 0.5f)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Place(0, 0, 0, 0);
        gObjects[0].hud = 0;
        for (uint32_t b = 0; b <= gObjects[0].model->numBones; b++) gObjects[0].model->bones[b].visible = 1;
        gObjects[1].collides = 1;
        selHuman = nullptr;
        editMode = row.mode;
        row.setUp();
        gHitPersonIndex = 1;
        vecDistance = 123;
        s1 = s2 = s3 = 0;
        EXPECT_EQ(qvx7_StandardCollision(row.start, row.end), row.kind);
        EXPECT_EQ(gHitPersonIndex, row.object);
        EXPECT_NEAR(s1, row.point.x, 1e-5);
        EXPECT_NEAR(s2, row.point.y, 1e-5);
        EXPECT_NEAR(s3, row.point.z, 1e-5);
        EXPECT_EQ(vecDistance, 123.0f);
    }
    selHuman = nullptr;
}

TEST_F(Picking, TheNearestObjectByItsModelBoxMeasuresFromTheStart)
{
    editMode = kEditLevel;
    // Along x through both objects: object 0 comes first.
    EXPECT_EQ(qvx7_GetPersonFromLineIntersection(V(-5, 0.5f, 0.5f), V(10, 0.5f, 0.5f)), &gObjects[0]);
    EXPECT_NEAR(s1, 0, 1e-5);
    // A start inside object 1's box is at distance 0, nearer than object 0 behind it.
    EXPECT_EQ(qvx7_GetPersonFromLineIntersection(V(3.5f, 0.5f, 0.5f), V(-5, 0.5f, 0.5f)), &gObjects[1]);
    EXPECT_NEAR(s1, 3.5f, 1e-5);
    // Nothing met: none, and s1..s3 keep the last recorded point.
    EXPECT_EQ(qvx7_GetPersonFromLineIntersection(V(20, 5, 20), V(20, -5, 20)), nullptr);
    EXPECT_NEAR(s1, 3.5f, 1e-5);
}

}  // namespace

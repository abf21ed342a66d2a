// Group transforms and picking: selected-only moves, the camera in a selection, boxes of nested
// groups, turning a lone object, and which entry a segment picks.
#include "editor/editor_globals.h"
#include "model/bones/bone_posing.h"
#include "model/model_records.h"
#include "model/particle_records.h"
#include "physics/object_body.h"
#include "runtime/app_globals.h"
#include "scene/groups/group_pick.h"
#include "scene/groups/group_transforms.h"
#include "scene/particles/particle_system.h"
#include "scene/scene_fixture.h"

namespace {

class GroupTransforms : public SceneTest {
protected:
    // The tests move the camera and switch the edit mode, so both are put back before the shared
    // fixture tears down.
    void TearDown() override
    {
        gPlayerPos[0] = {0, 1, 0};
        editMode = kEditLevel;
        SceneTest::TearDown();
    }
    // After a position is set, the entity matrix is rebuilt from angles and position and the model
    // posed, so boxes and body match the new place before any grouping.
    static void Place(uint32_t i, float x, float y, float z)
    {
        Human &o = gObjects[i];
        o.position[0] = x, o.position[1] = y, o.position[2] = z;
        qvx7_SetEntityMatrixFromAnglesAndPos(o.entity);
        qvx7_PoseObjectModel(o.model);
    }
    // Returns a copy of the object's entry, which the tests add to groups.
    static Entity ObjectEntry(uint32_t i) { return *gObjects[i].entity; }
};

TEST_F(GroupTransforms, SelectedOnlyMovesWhatIsSelectedAtItsOwnLevel)
{
    AddObjects(2);
    Place(0, 0, 0, 0);
    Place(1, 4, 0, 0);
    Group *g = qvx7_MakeGroup("g");
    qvx7_AddEntityToGroup(g, ObjectEntry(1));
    // The object is unselected inside g while g's own entry in the root list is selected below, so
    // a selected-only move reaches the group's box but not the object.
    g->members[0].selected = 0;  // selected in the root only
    qvx7_SelectGroupEntities(&gAllEntities, false);
    // The test takes the root list's last entry to be g's entry.
    Entity &groupEntry = gAllEntities.members[gAllEntities.count - 1];
    groupEntry.selected = 1;
    const float boxBefore = groupEntry.boxMin[0];
    qvx7_MoveGroupEntities(&gAllEntities, 1, 0, 0, true);
    EXPECT_EQ(gObjects[1].position[0], 4) << "nothing inside the group moved";
    EXPECT_EQ(gObjects[0].position[0], 0) << "an unselected object stays";
    EXPECT_EQ(groupEntry.boxMin[0], boxBefore + 1) << "only the group entry's box moved";

    // With the member selected too, the move reaches the object: x goes from 4 to 5, and
    // worldMatrix[12], the body's x, follows it.
    g->members[0].selected = 1;
    qvx7_MoveGroupEntities(&gAllEntities, 1, 0, 0, true);
    EXPECT_EQ(gObjects[1].position[0], 5);
    EXPECT_EQ(gObjects[1].worldMatrix[12], 5) << "the body follows";
}

TEST_F(GroupTransforms, TheCameraCountsForNoCentroidButMoves)
{
    Group *g = qvx7_MakeGroup("camera");
    // Root member 8 stands for the camera; it adds nothing to the centroid, which stays (0, 0, 0).
    qvx7_AddEntityToGroup(g, gAllEntities.members[8]);
    gPlayerPos[0] = {1, 1, 1};
    const Vector3 c = qvx7_GetEntitiesCentroid(g, false);
    EXPECT_EQ(c.x + c.y + c.z, 0);
    // Setting the position to (2, 3, 4) moves everything by that minus the centroid, (2, 3, 4),
    // taking the camera from (1, 1, 1) to (3, 4, 5).
    qvx7_SetGroupPosition(g, 2, 3, 4, false);
    EXPECT_EQ(gPlayerPos[0].x, 3);
    EXPECT_EQ(gPlayerPos[0].y, 4);
    EXPECT_EQ(gPlayerPos[0].z, 5);
}

TEST_F(GroupTransforms, TurningALoneObjectKeepsItsPlace)
{
    AddObjects(1);
    Place(0, 3, 0, -2);
    Group *g = qvx7_MakeGroup("one");
    qvx7_AddEntityToGroup(g, ObjectEntry(0));
    // A lone object is its own centroid, so a 45 degree turn about y changes only its rotation.
    qvx7_RotateEntities(g, 0, 45, 0, false);
    EXPECT_NEAR(gObjects[0].position[0], 3, 1e-4);
    EXPECT_NEAR(gObjects[0].position[2], -2, 1e-4);
    EXPECT_NEAR(gObjects[0].rotation[1], 45, 1e-3);
}

TEST_F(GroupTransforms, OnlyParticleSystemsAtTheTopTurnTheirEmission)
{
    // An empty emitter file is written first; both systems are made from it.
    ASSERT_TRUE(WriteFile(std::string(routePath) + "Data/spark.emt", ""));
    ParticleSystem *top = qvx7_MakeParticleSystem("top", "Data/spark.emt");
    ParticleSystem *nested = qvx7_MakeParticleSystem("nested", "Data/spark.emt");
    ASSERT_TRUE(top && nested);
    top->position = {1, 0, 0};
    nested->position = {-1, 0, 0};
    Group *g = qvx7_MakeGroup("g");
    Group *inner = qvx7_MakeGroup("inner");
    Entity topEntry{}, nestedEntry{};
    topEntry.kind = nestedEntry.kind = kEntityParticleEmitter;
    topEntry.link = top;
    nestedEntry.link = nested;
    qvx7_AddEntityToGroup(g, topEntry);
    qvx7_AddEntityToGroup(inner, nestedEntry);
    // Adding inner's entry to g puts the nested system one level below g's own members.
    qvx7_AddEntityToGroup(g, gAllEntities.members[gAllEntities.count - 1]);  // inner's entry
    // The positions x = 1 and x = -1 give the centroid (0, 0, 0); a 90 degree turn about y takes
    // them to z = -1 and z = 1, while only the top-level system turns its rotation and emission.
    qvx7_RotateEntities(g, 0, 90, 0, false);
    EXPECT_NEAR(top->position.z, -1, 1e-5) << "positions turn about the centroid (0, 0, 0)";
    EXPECT_NEAR(nested->position.z, 1, 1e-5);
    EXPECT_NEAR(top->rotation.y, 90, 1e-4);
    EXPECT_NEAR(top->emitVelocity.x, 1, 1e-5) << "the emission follows the rotation";
    EXPECT_EQ(nested->rotation.y, 0) << "a nested system keeps its rotation";
    EXPECT_EQ(nested->emitVelocity.z, 1);
}

TEST_F(GroupTransforms, BoxesAreTheUnionOfTheMembersNestedOnesIncluded)
{
    AddObjects(2);
    Place(0, 0, 0, 0);
    Place(1, 10, 0, 0);
    Group *outer = qvx7_MakeGroup("outer");
    Group *inner = qvx7_MakeGroup("inner");
    Group *empty = qvx7_MakeGroup("empty");
    qvx7_AddEntityToGroup(outer, ObjectEntry(0));
    qvx7_AddEntityToGroup(inner, ObjectEntry(1));
    qvx7_AddEntityToGroup(outer, gAllEntities.members[gAllEntities.count - 2]);  // inner's entry
    qvx7_AddEntityToGroup(outer, gAllEntities.members[gAllEntities.count - 1]);  // empty's entry
    // The outer box runs from object 0's box minimum to object 1's box maximum, reached through
    // inner, and the empty group's box stays all zero.
    qvx7_UpdateGroupBounds(outer, nullptr);
    const Model *m0 = gObjects[0].model, *m1 = gObjects[1].model;
    EXPECT_EQ(outer->boxMin[0], m0->boxMin[0]);
    EXPECT_EQ(outer->boxMax[0], m1->boxMax[0]);
    EXPECT_EQ(outer->members[1].boxMin[0], m1->boxMin[0]) << "the nested group's entry took its box";
    EXPECT_EQ(empty->boxMin[0], 0);
    EXPECT_EQ(empty->boxMax[0], 0);
}

TEST_F(GroupTransforms, APickTakesTheNearestBoxThatMayBePicked)
{
    AddObjects(3);
    Place(0, 0, 0, 0);
    Place(1, 0, 0, -3);
    Place(2, 0, 0, -3);  // the same box as object 1, later in the group
    Group *g = qvx7_MakeGroup("row");
    for (uint32_t i = 0; i < 3; i++) qvx7_AddEntityToGroup(g, ObjectEntry(i));
    qvx7_AddEntityToGroup(g, gAllEntities.members[0]);  // light 1, hidden in the editor
    // The segment runs from z = 10 to z = -10 at x = y = 0.5, through every object's box; object 0
    // at z = 0 is the nearest to a.
    const Vector3 a = {0.5f, 0.5f, 10}, b = {0.5f, 0.5f, -10};

    Entity *hit = qvx7_GetGroupEntityFromLineIntersection(g, a, b);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->index, 0u) << "the nearest";
    // With object 0 on the HUD, objects 1 and 2 tie at the same box and the earlier member wins.
    gObjects[0].hud = 1;
    hit = qvx7_GetGroupEntityFromLineIntersection(g, a, b);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->index, 1u) << "HUD objects are not picked; on equal distances the first";
    gObjects[1].collides = 0;
    // In the running game an object that does not collide is passed over, leaving object 2.
    editMode = kEditGame;
    hit = qvx7_GetGroupEntityFromLineIntersection(g, a, b);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->index, 2u) << "in the running game only colliding objects";
    editMode = kEditLevel;
    // A segment that crosses no member's box picks nothing.
    EXPECT_EQ(qvx7_GetGroupEntityFromLineIntersection(g, {5, 5, 5}, {6, 6, 6}), nullptr) << "a miss";
}

}  // namespace

// Placed objects: creation, naming, removal with renumbering, their joints and the scene clear.
#include <set>
#include <string>

#include "model/human.h"
#include "model/model_records.h"
#include "physics/object_body.h"
#include "scene/scene_fixture.h"
#include "scene/script_joints.h"

namespace {

using Objects = SceneTest;

TEST_F(Objects, TheFirstObjectStandsOnTheGroundAsTheOnlySelectedEntry)
{
    // Light 3 is selected beforehand, so the check below shows that adding the object clears other
    // selections.
    gAllEntities.members[3].selected = 1;
    AddObjects(1);
    const Human &o = gObjects[0];
    EXPECT_EQ(o.index, 0u);
    EXPECT_STREQ(o.name, "fixture1");
    EXPECT_EQ(o.model->ownerObject, 0);
    EXPECT_EQ(o.shadowModel, o.model);
    EXPECT_NEAR(o.position[1], 0.000001f, 1e-7);  // size 1, centre 0.5: the box's bottom at y 0
    EXPECT_EQ(o.gravityFactor, 0.0f);
    ASSERT_EQ(gAllEntities.count, 10u);
    // The object's entry is appended after the nine fixed root entries.
    EXPECT_EQ(o.entity, &gAllEntities.members[9]);
    for (uint32_t i = 0; i < gAllEntities.count; i++) EXPECT_EQ(gAllEntities.members[i].selected, i == 9) << i;
    EXPECT_EQ(o.entity->collides, 1);
    // The body's user data points back to the object, which removal must keep current.
    EXPECT_EQ(NewtonBodyGetUserData(o.body), &gObjects[0]);
    EXPECT_EQ(NewtonBodyGetMaterialGroupID(o.body), gNewtonObjectMaterial);
    float m[16];
    NewtonBodyGetMatrix(o.body, m);
    EXPECT_NEAR(m[13], o.position[1], 1e-6);

    // A model file that does not exist gives null and adds neither an object nor an entry.
    EXPECT_EQ(qvx7_AddHuman("missing.wtf", kShapeBox), nullptr);
    EXPECT_EQ(gNumObjects, 1u);
    EXPECT_EQ(gAllEntities.count, 10u);
}

// Objects made one after another skip the walk over the root group; however other entries were
// selected in between, the new object is the only one selected.
TEST_F(Objects, TheNewObjectIsTheOnlySelectedEntryWhateverWasSelectedInBetween)
{
    struct Case { const char *name; void (*select)(); };
    const Case cases[] = {
        {"all selected", [] { qvx7_SelectGroupEntities(&gAllEntities, true); }},
        {"a light made the only one", [] { qvx7_SelectOnlyRootEntry(gAllEntities.members[2]); }},
        {"a selected entry appended", [] {
             Entity light = gAllEntities.members[4];
             light.selected = 1;
             qvx7_AddEntityToGroup(&gAllEntities, light);
         }},
        {"a light selected by hand, then told", [] {
             gAllEntities.members[5].selected = 1;
             qvx7_ForgetRootSelection();
         }},
        {"an earlier object removed, the last one moving down", [] { qvx7_RemoveHuman(&gObjects[0]); }},
        {"the last object removed", [] { qvx7_RemoveHuman(&gObjects[gNumObjects - 1]); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AddObjects(2);
        // Selects object 0 by hand and then calls ForgetRootSelection, so that adding the next
        // object must still clear it.
        gObjects[0].entity->selected = 1;  // as if selected along with the last one
        qvx7_ForgetRootSelection();
        AddObjects(1);
        // Each case changes the selection between two additions; the last addition must leave only
        // its own entry selected.
        c.select();
        AddObjects(1);
        for (uint32_t i = 0; i < gAllEntities.count; i++)
            EXPECT_EQ(gAllEntities.members[i].selected, &gAllEntities.members[i] == gObjects[gNumObjects - 1].entity) << i;
        // Clears the scene, so each case starts with no objects.
        qvx7_ReturnToNothing(false);
    }
}

TEST_F(Objects, RemovingTheFirstOfThreeRenumbersEverythingThatPointsIntoTheArray)
{
    AddObjects(3);
    Group *g = qvx7_MakeGroup("G");
    // The group holds a copy of the third object's entry, with index 2, which removal must lower
    // to 1.
    Entity member = *gObjects[2].entity;
    qvx7_AddEntityToGroup(g, member);
    const uint32_t idOfThird = gObjects[2].entity->id;

    // Removing object 0 shifts the others down. Index, model owner, body user data, entry index
    // and draw order are renumbered; names and entry ids move with the objects.
    qvx7_RemoveHuman(&gObjects[0]);
    ASSERT_EQ(gNumObjects, 2u);
    for (uint32_t k = 0; k < 2; k++) {
        const Human &o = gObjects[k];
        EXPECT_EQ(o.index, k);
        EXPECT_EQ(o.model->ownerObject, (int32_t)k);
        EXPECT_EQ(NewtonBodyGetUserData(o.body), &gObjects[k]);
        EXPECT_EQ(o.entity->kind, kEntityObject);
        EXPECT_EQ(o.entity->index, k);
        EXPECT_EQ(gObjectOrder[k], k);
    }
    EXPECT_STREQ(gObjects[0].name, "fixture2");
    EXPECT_STREQ(gObjects[1].name, "fixture3");
    EXPECT_EQ(g->members[0].index, 1u);
    EXPECT_EQ(gObjects[1].entity->id, idOfThird);

    // The freed name comes back; the freed id does not.
    AddObjects(1);
    // The freed name is reused as the smallest free number, but ids stay distinct because the
    // freed id is not handed out again.
    EXPECT_STREQ(gObjects[2].name, "fixture1");
    std::set<uint32_t> ids;
    for (uint32_t i = 0; i < gAllEntities.count; i++) ids.insert(gAllEntities.members[i].id);
    EXPECT_EQ(ids.size(), gAllEntities.count);

    // A null object is ignored.
    qvx7_RemoveHuman(nullptr);
    EXPECT_EQ(gNumObjects, 3u);
}

TEST_F(Objects, LongModelNamesAreCutSoThatEveryNameStaysUnique)
{
    const std::string base(40, 'a');
    WriteFile(app.model(base + ".wtf"), FixtureModelText());
    // Base names of 40 characters are cut so that name and number fit 35: the eleventh object is
    // 33 'a' + "11".
    for (int i = 0; i < 11; i++) ASSERT_NE(qvx7_AddHuman((base + ".wtf").c_str(), kShapeBox), nullptr);
    std::set<std::string> names;
    for (uint32_t i = 0; i < gNumObjects; i++) {
        EXPECT_LE(strlen(gObjects[i].name), 35u);
        names.insert(gObjects[i].name);
    }
    EXPECT_EQ(names.size(), 11u);
    EXPECT_EQ(std::string(gObjects[10].name), std::string(33, 'a') + "11");

    // A rename to another object's name keeps the old one, and so does one longer than the field: cut,
    // it could be the name of another (object 10's name and one more character).
    qvx7_RenameHuman(&gObjects[0], gObjects[1].name);
    EXPECT_EQ(std::string(gObjects[0].name), std::string(34, 'a') + "1");
    const std::string longer = std::string(gObjects[10].name) + "x";
    qvx7_RenameHuman(&gObjects[0], longer.c_str());
    EXPECT_EQ(std::string(gObjects[0].name), std::string(34, 'a') + "1");
    // Lookups do not cut the name they are given, so the 36-character name finds no object.
    EXPECT_EQ(qvx7_GetHumanByName(longer.c_str()), nullptr) << "not object 10, whose name only begins it";
    EXPECT_EQ(qvx7_GetHumanByName(gObjects[10].name), &gObjects[10]);
}

// The smallest free number, found the plain way: every candidate looked up among all names.
std::string ReferenceName(const std::string &base)
{
    for (uint32_t n = 1;; n++) {
        const std::string number = std::to_string(n);
        // The base is cut to leave room for the digits: base 34 'b' with n = 10 gives 33 'b' +
        // "10", so numbered names of different bases can collide.
        const std::string candidate = base.substr(0, 35 - number.size()) + number;
        if (!qvx7_GetHumanByName(candidate.c_str())) return candidate;
    }
}

TEST_F(Objects, NamesTakeTheSmallestFreeNumberAfterRemovalsAndRenames)
{
    // These bases overlap when numbered: "a" + "1" is base "a1", "a1" + "1" is base "a11", and 34
    // 'b' cut for "1" equals 33 'b' + "1".
    const std::string bases[] = {"a", "a1", "a11", std::string(34, 'b'), std::string(33, 'b') + "1"};
    for (const std::string &base : bases) WriteFile(app.model(base + ".wtf"), FixtureModelText());
    uint32_t seed = 7;
    for (int step = 0; step < 400; step++) {
        seed = seed * 1103515245u + 12345u;
        // Removals and renames start only once more than three objects exist, so the scene keeps
        // growing over the 400 steps.
        if (gNumObjects > 3 && (seed >> 16) % 4 == 0) {
            qvx7_RemoveHuman(&gObjects[(seed >> 8) % gNumObjects]);
            continue;
        }
        if (gNumObjects > 3 && (seed >> 16) % 4 == 1) {  // frees a numbered name or takes one
            // Renames use numbers 0 to 13 on any base, freeing a number or taking one ahead of the
            // next addition.
            const std::string name = bases[(seed >> 12) % 5] + std::to_string((seed >> 20) % 14);
            qvx7_RenameHuman(&gObjects[(seed >> 8) % gNumObjects], name.c_str());
            continue;
        }
        const std::string &base = bases[(seed >> 12) % 5];
        // The expected name is found before the addition, while the new object is not yet among
        // the names.
        const std::string expected = ReferenceName(base);
        ASSERT_NE(qvx7_AddHuman((base + ".wtf").c_str(), kShapeBox), nullptr);
        ASSERT_EQ(std::string(gObjects[gNumObjects - 1].name), expected) << "step " << step;
    }
}

TEST_F(Objects, RemovingAnObjectTakesItsJointsAlong)
{
    AddObjects(3);
    const float pivot[3] = {0, 0, 0}, pin1[3] = {0, 1, 0}, pin2[3] = {1, 0, 0};
    // Three joints: a hinge between objects 0 and 1, a type 0 joint between 1 and 2, and a
    // universal joint on object 2 alone.
    JointLink *kept = qvx7_MakeScriptJoint(kJointHinge, pivot, pin1, pin2, gObjects[0].body, gObjects[1].body);
    qvx7_MakeScriptJoint(0, pivot, pin1, pin2, gObjects[1].body, gObjects[2].body);
    qvx7_MakeScriptJoint(kJointUniversal, pivot, pin1, pin2, gObjects[2].body, nullptr);
    const float up[3] = {0, 1, 0};
    gObjects[2].upVectorJoint = NewtonConstraintCreateUpVector(nWorld, up, gObjects[2].body);

    qvx7_RemoveHuman(&gObjects[2]);  // up-vector and two script joints on its body
    // Only the joint that does not touch object 2's body stays in the list after gBaseJoint.
    EXPECT_EQ(gBaseJoint->next, kept);
    EXPECT_EQ(kept->next, nullptr);
    qvx7_DeleteScriptJoint(kept);
    EXPECT_EQ(gBaseJoint->next, nullptr);
    qvx7_DeleteScriptJoint(kept);  // no longer in the list: nothing
    // Object 2's body is gone and the two other bodies remain.
    EXPECT_EQ(NewtonWorldGetBodyCount(nWorld), 2);
}

TEST_F(Objects, TheSceneClearLeavesTheLightsTheCameraAndAnEmptyWorld)
{
    AddObjects(2);
    qvx7_MakeGroup("G");
    const float pivot[3] = {0, 0, 0}, pin[3] = {0, 1, 0};
    qvx7_MakeScriptJoint(0, pivot, pin, pin, gObjects[0].body, gObjects[1].body);
    const uint32_t a = gObjects[0].entity->id, b = gObjects[1].entity->id;
    // A disabled pair and a nonzero active count are set up so the clear can be seen to reset
    // both.
    qvx7_AddDisabledCollision(a, b);
    gNumActiveCollisions = 5;

    qvx7_ReturnToNothing(false);
    EXPECT_EQ(gNumObjects, 0u);
    EXPECT_EQ(gObjects, nullptr);
    EXPECT_EQ(gAllEntities.count, 9u);
    EXPECT_EQ(qvx7_GetGroupByName("G"), nullptr);
    EXPECT_EQ(gBaseJoint->next, nullptr);
    EXPECT_FALSE(qvx7_CollisionDisabled(a, b));
    EXPECT_EQ(gNumActiveCollisions, 0u);
    EXPECT_EQ(NewtonWorldGetBodyCount(nWorld), 0);
    // The clear resets the largest id as well.
    EXPECT_EQ(gBiggestID, 0u);
    EXPECT_EQ(qvx7_AppendRootEntity(kEntityGroup).id, 9u);  // ids start again
    // Sets the count back to nine, so the group entry appended on the previous line is no longer
    // counted.
    gAllEntities.count = 9;
}

TEST_F(Objects, FreezingAndWakingReachEveryObjectBody)
{
    AddObjects(2);
    // Freezing sets each object body's sleeping state to 1, and unfreezing sets it back to 0.
    qvx7_FreezeAllBodies();
    EXPECT_EQ(NewtonBodyGetSleepingState(gObjects[0].body), 1);
    EXPECT_EQ(NewtonBodyGetSleepingState(gObjects[1].body), 1);
    qvx7_UnfreezeAllBodies();
    EXPECT_EQ(NewtonBodyGetSleepingState(gObjects[0].body), 0);
    EXPECT_EQ(NewtonBodyGetSleepingState(gObjects[1].body), 0);
}

}  // namespace

// Groups: the root group's fixed entries, membership, nesting and the group listing.
#include <cstdlib>
#include <string>

#include "scene/groups/group_list.h"
#include "scene/scene_fixture.h"

namespace {

using Groups = SceneTest;

// Copies the listing into a std::string and releases the returned buffer with free, so each call
// hands the caller a heap buffer it must free.
std::string Listing()
{
    char *text = qvx7_GetGroupsList__s();
    std::string s = text;
    free(text);
    return s;
}

TEST_F(Groups, TheRootStartsWithTheLightsAndTheCamera)
{
    // The root always opens with nine fixed entries: lights 0 to 7, whose ids equal their light
    // numbers, then the camera at index 8.
    ASSERT_EQ(gAllEntities.count, 9u);
    for (int i = 0; i < 8; i++) {
        EXPECT_EQ(gAllEntities.members[i].kind, kEntityLight);
        EXPECT_EQ(gAllEntities.members[i].light, i);
        EXPECT_EQ(gAllEntities.members[i].id, (uint32_t)i);
    }
    EXPECT_EQ(gAllEntities.members[8].kind, kEntityCamera);
    // The light's box reaches 0.1 each way: y min is 2 - 0.1 = 1.9 and x max is -0.5 + 0.1 = -0.4.
    EXPECT_FLOAT_EQ(gAllEntities.members[0].boxMin[1], 1.9f);  // around light 0 at (-0.5, 2, -1)
    EXPECT_FLOAT_EQ(gAllEntities.members[0].boxMax[0], -0.4f);
    // With no groups made, the listing is empty; the fixed root entries never appear in it.
    EXPECT_EQ(Listing(), "");
}

TEST_F(Groups, NestedGroupsAreListedOnceUnderTheirTopGroup)
{
    Group *g1 = qvx7_MakeGroup("G1");
    Group *g2 = qvx7_MakeGroup("G2");
    AddObjects(1);
    qvx7_AddEntityToGroup(g1, *gObjects[0].entity);
    qvx7_AddEntityToGroup(g1, gAllEntities.members[0]);
    qvx7_AddEntityToGroup(g1, gAllEntities.members[gAllEntities.count - 2]);  // G2's root entry
    qvx7_AddEntityToGroup(g2, gAllEntities.members[8]);
    // Each nesting level adds one dash, and G2 is listed only under G1, not again at top level;
    // light index 0 shows as "light 1".
    EXPECT_EQ(Listing(), "G1\n-fixture1\n-light 1\n-G2\n--player\n");
    EXPECT_EQ(qvx7_MakeGroup("G1"), g1);
    // Twelve is nine fixed entries plus two group entries plus one object entry; making "G1" again
    // returned the existing group and appended nothing.
    EXPECT_EQ(gAllEntities.count, 12u);

    // Containment follows nested group entries, and a group counts as containing itself.
    EXPECT_TRUE(qvx7_GroupContains(g1, g2));
    EXPECT_TRUE(qvx7_GroupContains(g2, g2));
    EXPECT_FALSE(qvx7_GroupContains(g2, g1));  // so g1 may not go into g2
}

TEST_F(Groups, RemovingMembersReleasesTheListAndKeepsTheLinks)
{
    Group *g = qvx7_MakeGroup("G");
    AddObjects(2);
    qvx7_AddEntityToGroup(g, *gObjects[0].entity);
    qvx7_RemoveHumanFromAllGroups(&gObjects[0]);
    EXPECT_EQ(g->count, 0u);
    // Removing the last member frees the member array, leaving null rather than an empty array.
    EXPECT_EQ(g->members, nullptr);
    qvx7_AddEntityToGroup(g, *gObjects[1].entity);
    EXPECT_EQ(g->count, 1u);

    // Deleting the group takes its root entry; the objects' links stay on their own entries.
    qvx7_DeleteGroup(g);
    EXPECT_EQ(qvx7_GetGroupByName("G"), nullptr);
    EXPECT_FALSE(qvx7_GroupIsLiving(g));
    EXPECT_EQ(g->count, 0u);
    // The object entries keep their indices equal to their object numbers after the group's root
    // entry is gone.
    for (uint32_t k = 0; k < gNumObjects; k++) EXPECT_EQ(gObjects[k].entity->index, k);
    qvx7_DeleteGroup(g);  // a stale handle: nothing
}

TEST_F(Groups, TakingOutEveryObjectEntryKeepsTheOtherEntriesInOrderAndLinked)
{
    Group *mixed = qvx7_MakeGroup("mixed");
    AddObjects(2);
    Group *objectsOnly = qvx7_MakeGroup("objects");
    AddObjects(1);
    qvx7_AddEntityToGroup(mixed, *gObjects[0].entity);
    qvx7_AddEntityToGroup(mixed, gAllEntities.members[3]);
    qvx7_AddEntityToGroup(mixed, *gObjects[2].entity);
    qvx7_AddEntityToGroup(objectsOnly, *gObjects[1].entity);

    // Fourteen root entries (nine fixed, two groups, three objects) drop to eleven; the two group
    // entries slide down to 9 and 10 in creation order and stay linked to their groups.
    qvx7_RemoveAllObjectEntries();
    ASSERT_EQ(gAllEntities.count, 11u);
    EXPECT_EQ(qvx7_EntityGroup(gAllEntities.members[9]), mixed);
    EXPECT_EQ(qvx7_EntityGroup(gAllEntities.members[10]), objectsOnly);
    ASSERT_EQ(mixed->count, 1u);
    EXPECT_EQ(mixed->members[0].light, 3);
    // A group emptied this way also frees its member array.
    EXPECT_EQ(objectsOnly->count, 0u);
    EXPECT_EQ(objectsOnly->members, nullptr);
}

}  // namespace

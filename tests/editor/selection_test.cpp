// The selection text written from and read back into the root group's selected flags, and the
// Delete key's removal of the selected entities.
#include <cstdlib>
#include <string>
#include <vector>

#include <lua.hpp>

#include "app/script/object_info.h"
#include "editor/editor_globals.h"
#include "editor/editor_keys.h"
#include "editor/entity_delete.h"
#include "editor/selection_text.h"
#include "model/model_globals.h"
#include "model/model_records.h"
#include "runtime/app_globals.h"
#include "scene/groups/groups.h"
#include "scene/objects/human_ops.h"
#include "scene/particles/particle_system.h"
#include "scene/sound/sound_fixture.h"
#include "support/key_snapshot.h"

namespace {

// Root members of the fixture: the lights 0 to 7, the camera 8, then these.
enum { kCamera = 8, kFirst = 9, kSecond = 10, kSmoke = 11, kDrip = 12 };

// The fixture adds two objects, a particle system and a sound emitter, so the root members are
// lights 0 to 7, camera 8, objects 9 and 10, smoke 11 and drip 12. It then deselects everything.
class SelectionTest : public SoundTest {
protected:
    ParticleSystem *smoke = nullptr;
    SoundEmitter *drip = nullptr;

    void SetUp() override
    {
        SoundTest::SetUp();
        AddObjects(2);
        qvx7_RenameHuman(&gObjects[0], "lightbulb");   // read back as a light line, not as the object
        qvx7_RenameHuman(&gObjects[1], "crate");
        // The definition file is written before the particle system reads it from routePath.
        WriteFile(std::string(routePath) + "Data/def.txt", "amount=3");
        smoke = qvx7_MakeParticleSystem("smoke", "Data/def.txt");
        drip = qvx7_MakeSoundEmitter("drip");
        ASSERT_NE(smoke, nullptr);
        ASSERT_NE(drip, nullptr);
        // This count pins the member numbering that the enum relies on.
        ASSERT_EQ(gAllEntities.count, (uint32_t)kDrip + 1);
        qvx7_SelectGroupEntities(&gAllEntities, false);
    }
    void TearDown() override
    {
        // gSelBone may still point at a Bone on a test's stack, so it is cleared before the sound
        // fixture tears down.
        gSelBone = nullptr;
        levelingTool = 0;
        SoundTest::TearDown();
    }

    static std::string Selection()
    {
        // The selection text is allocated on the heap, and the caller releases it with free.
        char *text = qvx7_GetSelection__s();
        std::string s = text;
        free(text);
        return s;
    }
    static std::vector<int> SelectedMembers()
    {
        std::vector<int> members;
        for (uint32_t i = 0; i < gAllEntities.count; i++)
            if (gAllEntities.members[i].selected) members.push_back((int)i);
        return members;
    }
    static void Select(std::initializer_list<int> members)
    {
        for (int m : members) gAllEntities.members[m].selected = 1;
    }
};

TEST_F(SelectionTest, TextListsTheSelectionInMemberOrderAndRestoresItWithoutTheBone)
{
    EXPECT_EQ(Selection(), "");
    Bone hip{};
    strcpy(hip.name, "Hip");
    gSelBone = &hip;
    EXPECT_EQ(Selection(), "bone Hip\n");

    // Members are selected out of order, yet the text lists them in member order with the bone
    // line last. Member 2 is light 3, because light numbers start at 1.
    Select({kDrip, kSecond, kCamera, 2, kSmoke});
    const std::string text = Selection();
    EXPECT_EQ(text, "light 3\nplayer\ncrate\nparticles smoke\nsound drip\nbone Hip\n");

    qvx7_SelectGroupEntities(&gAllEntities, false);
    Select({0, kFirst});
    // Reading the text first clears the old selection (members 0 and kFirst), then selects each
    // member the text names.
    qvx7_SetSelection_s(text.c_str());
    EXPECT_EQ(SelectedMembers(), (std::vector<int>{2, kCamera, kSecond, kSmoke, kDrip}));
    EXPECT_EQ(gSelBone, nullptr) << "the bone line names no object";
    EXPECT_EQ(Selection(), "light 3\nplayer\ncrate\nparticles smoke\nsound drip\n");
}

TEST_F(SelectionTest, ABoneOfAModelThatAScriptReplacesIsNoLongerSelected)
{
    WriteFile(app.model("twin.wtf"), FixtureModelText());
    // The script's object 2 is gObjects[1], as the assertion on its model name shows.
    gSelBone = &gObjects[1].model->bones[1];
    lua_State *L = luaL_newstate();
    lua_register(L, "setObjectInfo", l_setObjectInfo);
    ASSERT_EQ(luaL_dostring(L, "setObjectInfo(2, 119, 'twin.wtf')"), 0) << lua_tostring(L, -1);
    lua_close(L);
    ASSERT_STREQ(gObjects[1].model->name, "twin.wtf");
    EXPECT_EQ(gSelBone, nullptr);
    EXPECT_EQ(Selection(), "");
}

TEST_F(SelectionTest, EachLineSelectsByTheFirstRuleItFits)
{
    const struct {
        const char *name;
        const char *text;
        std::vector<int> selected;
    } cases[] = {
        {"second light", "light 2\n", {1}},
        {"light number with blanks and no newline", "light   8", {7}},
        {"light 9 is no light", "light 9\n", {}},
        {"light 0 is no light", "light 0\n", {}},
        {"a light number past the integer range is no light", "light 4294967298\n", {}},
        {"an object named light... reads as a light line", "lightbulb\n", {}},
        {"player is the camera", "player\n", {kCamera}},
        {"object by its whole name", "crate\n", {kSecond}},
        {"names are case-sensitive", "Crate\nPlayer\n", {}},
        {"sound and particles by the names after their words", "particles smoke\nsound drip\n", {kSmoke, kDrip}},
        {"a sound line too short for a name", "sound\n", {}},
        {"an unknown name passes to the next line", "nobody\ncrate\n", {kSecond}},
        {"an empty line ends the reading", "crate\n\nplayer\n", {kSecond}},
        {"an empty text selects nothing", "", {}},
    };
    for (const auto &c : cases) {
        // The previous selection is set again before every case, so each expected list also shows
        // it was cleared.
        Select({0, kFirst, kDrip});
        qvx7_SetSelection_s(c.text);
        EXPECT_EQ(SelectedMembers(), c.selected) << c.name;
    }
}

TEST_F(SelectionTest, ASelectionOfOneObjectMakesItTheSelectedObject)
{
    const struct {
        const char *name;
        const char *text;
        Human *object;
    } cases[] = {
        {"one object", "crate\n", &gObjects[1]},
        {"an object and the camera", "crate\nplayer\n", nullptr},
        {"an object and a sound emitter", "sound drip\ncrate\n", nullptr},
        {"a light", "light 1\n", nullptr},
        {"nothing", "", nullptr},
    };
    for (const auto &c : cases) {
        // selHuman is preset to another object, so a case expecting null shows it was cleared.
        selHuman = &gObjects[0];
        qvx7_SetSelection_s(c.text);
        EXPECT_EQ(selHuman, c.object) << c.name;
    }
}

// The selected object is a place in the objects' array: it follows the object when the array
// closes up, and goes with it.
TEST_F(SelectionTest, TheSelectedObjectFollowsRemovalsAndAnAddedObjectClearsIt)
{
    qvx7_SetSelection_s("crate\n");
    // Removing object 0 moves the crate down to index 0, and selHuman must follow it there.
    qvx7_RemoveHuman(&gObjects[0]);
    ASSERT_NE(selHuman, nullptr);
    EXPECT_STREQ(selHuman->name, "crate");
    qvx7_RemoveHuman(selHuman);
    EXPECT_EQ(selHuman, nullptr);

    AddObjects(2);
    qvx7_SetSelection_s((std::string(gObjects[1].name) + "\n").c_str());
    ASSERT_EQ(selHuman, &gObjects[1]);
    // The crate was the only object selected, so selHuman must end up null even though the array
    // may move.
    AddObjects(1);   // selected alone in its turn, and the array may move
    EXPECT_EQ(selHuman, nullptr);
}

TEST_F(SelectionTest, DeleteRemovesSelectedObjectsParticleSystemsAndSoundEmittersOnly)
{
    // The group becomes member 13, after drip at 12.
    Group *group = qvx7_MakeGroup("g");   // member 13
    qvx7_AddEntityToGroup(group, gAllEntities.members[kFirst]);
    for (uint32_t i = 0; i < gAllEntities.count; i++)
        gAllEntities.members[i].selected = i != kFirst;   // all but the first object, the group included

    qvx7_DeleteSelectedEntities();

    EXPECT_EQ(gNumObjects, 1u);
    EXPECT_STREQ(gObjects[0].name, "lightbulb");
    EXPECT_EQ(gNumPSystems, 0);
    EXPECT_EQ(qvx7_LivingSoundEmitter(drip), nullptr);
    // Lights, the camera and the group are selected but are not of a deletable kind, so they stay;
    // the only object left is lightbulb.
    ASSERT_EQ(gAllEntities.count, (uint32_t)kFirst + 2) << "lights, camera, the object and the group stay";
    EXPECT_EQ(gAllEntities.members[kFirst].kind, kEntityObject);
    EXPECT_EQ(qvx7_GetGroupByName("g"), group);
    EXPECT_EQ(group->count, 1u);
}

TEST_F(SelectionTest, DeleteKeyRemovesEntitiesOnlyWithTheEntityTool)
{
    enum { DeleteKey = 51 };
    Select({kSecond});
    levelingTool = 2;
    qvx7_TestKeySnapshot({DeleteKey}, {});
    qvx7_ApplyEditorKeys();
    EXPECT_EQ(gNumObjects, 2u);
    levelingTool = 0;
    // The second list holds the keys already down, so a Delete key held from before counts as no
    // press.
    qvx7_TestKeySnapshot({DeleteKey}, {DeleteKey});   // held, not pressed
    qvx7_ApplyEditorKeys();
    EXPECT_EQ(gNumObjects, 2u);
    qvx7_TestKeySnapshot({DeleteKey}, {});
    qvx7_ApplyEditorKeys();
    EXPECT_EQ(gNumObjects, 1u);
}

}  // namespace

// Script writes and the body's sleep: a body the world put to sleep while its object was held without
// gravity is woken by a new gravity factor, place, turn, matrix, size, shape, mass or group move, and
// not by a write of what it has already.
#include <cmath>
#include <string>

#include "app/script/script_api.h"
#include "scene/scene_fixture.h"
#include "support/lua_test_state.h"

namespace {

using ObjectGravity = SceneTest;

TEST_F(ObjectGravity, ANewFactorWakesTheSleepingBodyTheSameOneLeavesItAsleep)
{
    const struct {
        const char *name;
        const char *factor;
        int sleeping;  // NewtonBodyGetSleepingState after the call
    } rows[] = {
        {"the factor it has", "0", 1},
        {"not a number: refused", "0/0", 1},
        {"an infinity: refused", "1/0", 1},
        {"gravity", "1", 0},
        {"a negative factor", "-0.5", 0},
    };
    LuaTestState lua;
    qvx7_LinkLuaAndC(lua.L);
    AddObjects(1);
    Human &o = gObjects[0];
    for (const auto &row : rows) {
        o.gravityFactor = 0;
        for (int i = 0; i < 30 && NewtonBodyGetSleepingState(o.body) != 1; i++) NewtonUpdate(nWorld, 0.1f);
        ASSERT_EQ(NewtonBodyGetSleepingState(o.body), 1) << row.name << ": held still, the body sleeps";
        EXPECT_EQ(lua.run(std::string("setObjectInfo(1, 90, ") + row.factor + ")"), "") << row.name;
        EXPECT_EQ(NewtonBodyGetSleepingState(o.body), row.sleeping) << row.name;
    }
}

// A body asleep while gravity pulls it (as one resting on a floor is) after each write: woken, it
// falls in the next half second; left asleep, it stays where it is. Keys: 17 place, 18 turn,
// 35 size, 46 mass and inertia, 47 matrix, 89 body shape, 102 ragdoll, 117 collision scale; a group's 17
// and 18.
TEST_F(ObjectGravity, AWriteThatMovesOrRemakesTheBodyWakesItTheSameValuesLeaveItAsleep)
{
    const struct {
        const char *name;
        const char *write;
        bool wakes;
    } rows[] = {
        {"place", "setObjectInfo(1, 17, 0, 5, 0)", true},
        {"the place it has", "setObjectInfo(1, 17, getObjectInfo(1, 17))", false},
        {"turn", "setObjectInfo(1, 18, 0, 30, 0)", true},
        {"the turn it has", "setObjectInfo(1, 18, getObjectInfo(1, 18))", false},
        {"matrix", "local m = {getObjectInfo(1, 47)} m[14] = m[14] + 1 setObjectInfo(1, 47, unpack(m))", true},
        {"the matrix it has", "setObjectInfo(1, 47, getObjectInfo(1, 47))", false},
        {"size", "setObjectInfo(1, 35, 150, 100, 100)", true},
        {"the size it has", "setObjectInfo(1, 35, 150, 100, 100)", false},
        {"collision scale", "setObjectInfo(1, 117, 2, 1, 1)", true},
        {"the collision scale it has", "setObjectInfo(1, 117, 2, 1, 1)", false},
        {"body shape", "setObjectInfo(1, 89, 2)", true},
        {"the body shape it has", "setObjectInfo(1, 89, 2)", false},
        {"mass", "setObjectInfo(1, 46, 2, 1, 1, 1)", true},
        {"inertia", "setObjectInfo(1, 46, 2, 3, 3, 3)", true},
        {"the mass it has", "setObjectInfo(1, 46, getObjectInfo(1, 46))", false},
        {"group moved", "setGroupInfo(g, 17, 0, 8, 0)", true},
        {"the group place it has", "setGroupInfo(g, 17, getGroupInfo(g, 17))", false},
        {"group turned", "setGroupInfo(g, 18, 0, 45, 0)", true},
        {"the group turn it has", "setGroupInfo(g, 18, getGroupInfo(g, 18))", false},
        {"a ragdoll's own body, placed: left frozen", "setObjectInfo(1, 102, true) setObjectInfo(1, 17, 0, 3, 0)", false},
    };
    LuaTestState lua;
    qvx7_LinkLuaAndC(lua.L);
    AddObjects(1);
    Human &o = gObjects[0];
    ASSERT_EQ(lua.run("g = make(6, 'G') setGroupInfo(g, 53, 2, 1)"), "");
    for (const auto &row : rows) {
        o.gravityFactor = 0;
        ASSERT_EQ(lua.run("setObjectInfo(1, 57, 0, 0, 0) setObjectInfo(1, 64, 0, 0, 0)"), "");
        for (int i = 0; i < 30 && NewtonBodyGetSleepingState(o.body) != 1; i++) ASSERT_EQ(lua.run("newtonPass(0.1)"), "");
        ASSERT_EQ(NewtonBodyGetSleepingState(o.body), 1) << row.name << ": held still, the body sleeps";
        o.gravityFactor = 1;
        EXPECT_EQ(lua.run(row.write), "") << row.name;
        EXPECT_EQ(NewtonBodyGetSleepingState(o.body), row.wakes ? 0 : 1) << row.name;
        const float y = o.position[1];
        ASSERT_EQ(lua.run("newtonPass(0.5)"), "");
        if (row.wakes) EXPECT_LT(o.position[1], y - 0.5f) << row.name << ": woken, it falls";
        else EXPECT_EQ(o.position[1], y) << row.name << ": asleep, it stays";
    }
}

}  // namespace

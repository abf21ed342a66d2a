// setObjectInfo's gravity factor and the body's sleep: a body the world put to sleep while its object
// was held without gravity is woken by a new factor, and only by a new one.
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

}  // namespace

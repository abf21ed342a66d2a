// The editor commands that set what the overlays and the 3D controller show, through their Lua
// wrappers.
#include <gtest/gtest.h>

#include "app/commands/command_table.h"
#include "editor/editor_globals.h"
#include "runtime/app_globals.h"
#include "support/lua_test_state.h"

// Each test links the editor's Lua functions into a fresh state and starts and ends with reset
// editor globals, so a flag set in one test cannot leak into the next.
struct OverlayCommandsTest : ::testing::Test {
    LuaTestState lua;
    void SetUp() override
    {
        qvx7_ResetEditorGlobals();
        qvx7_LinkLuaEditorFunctions(lua.L);
    }
    void TearDown() override { qvx7_ResetEditorGlobals(); }
};

TEST_F(OverlayCommandsTest, FlagsAreSetAndTheControllerFlagsReadBack)
{
    struct Row {
        const char *command;
        uint8_t *flag;
    };
    // Each row pairs a Lua setter with the global byte it writes: true must store 1 and false must
    // store 0.
    const Row rows[] = {
        {"qvx7_SetMeshZBuffering_b", &pointsHaveZBuffer}, {"qvx7_ShowGrid_b", &gDrawGrid},
        {"qvx7_ShowLights_b", &gLightsVisibleInEditor},   {"qvx7_SetPathsVisible_b", &gDrawPaths},
        {"qvx7_Set3DControllerVisibility_b", &gOriginVisible}, {"qvx7_Set3DControllerManual_b", &gOriginManual},
        {"qvx7_SetAuxiliaryBodyVisibility_b", &gShowAuxiliaryBody},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(lua.run(std::string(r.command) + "(true)"), "") << r.command;
        EXPECT_EQ(*r.flag, 1) << r.command;
        EXPECT_EQ(lua.run(std::string(r.command) + "(false)"), "") << r.command;
        EXPECT_EQ(*r.flag, 0) << r.command;
    }
    // The loop ended by setting every flag false, so both controller getters must report false
    // before they are set true again.
    EXPECT_EQ(lua.eval("qvx7_Get3DControllerVisibility__b()"), "false");
    EXPECT_EQ(lua.eval("qvx7_Get3DControllerManual__b()"), "false");
    lua.run("qvx7_Set3DControllerVisibility_b(true) qvx7_Set3DControllerManual_b(true)");
    EXPECT_EQ(lua.eval("qvx7_Get3DControllerVisibility__b()"), "true");
    EXPECT_EQ(lua.eval("qvx7_Get3DControllerManual__b()"), "true");
}

TEST_F(OverlayCommandsTest, ColoursSizesAndConeLengths)
{
    lua.run("qvx7_SetGridColor_3f(0.1, 0.2, 0.3)");
    lua.run("qvx7_SetAuxiliaryBodySize_3f(2, 3, 4)");
    lua.run("qvx7_SetAuxiliaryBodyPosition_3f(-1, 0.5, 7)");
    const float want[3][3] = {{0.1f, 0.2f, 0.3f}, {2, 3, 4}, {-1, 0.5f, 7}};
    // The three _3f setters write x, y and z to elements 0, 1 and 2 of their arrays, in argument
    // order.
    const float *got[3] = {gGridColor, gAuxiliaryBodySize, gAuxiliaryBodyPosition};
    for (int k = 0; k < 3; k++)
        for (int a = 0; a < 3; a++) EXPECT_FLOAT_EQ(got[k][a], want[k][a]) << k << " " << a;

    // Light numbers start at 1: light 1 writes gConeLengths[0] and light 8 writes gConeLengths[7].
    lua.run("qvx7_SetLightConeLength_if(1, 2.5) qvx7_SetLightConeLength_if(8, 4)");
    EXPECT_FLOAT_EQ(gConeLengths[0], 2.5f);
    EXPECT_FLOAT_EQ(gConeLengths[7], 4);
    // Numbers 0, 9 and -3 fall outside 1 to 8, so none of the eight lengths may become 9.
    lua.run("qvx7_SetLightConeLength_if(0, 9) qvx7_SetLightConeLength_if(9, 9) qvx7_SetLightConeLength_if(-3, 9)");
    for (int n = 0; n < 8; n++) EXPECT_NE(gConeLengths[n], 9) << "light " << n + 1;
}

// The auxiliary body and the light cones are drawn where their numbers put them: three numbers not all
// within the world's reach are refused whole, and so is a cone length beyond it, the old values kept.
TEST_F(OverlayCommandsTest, PlacesAndSizesBeyondTheWorldsReachAreRefused)
{
    // Known values are set first so that each refused call can be seen to leave them unchanged.
    lua.run("qvx7_SetAuxiliaryBodySize_3f(2, 3, 4) qvx7_SetAuxiliaryBodyPosition_3f(-1, 0.5, 7)");
    lua.run("qvx7_SetLightConeLength_if(2, 2.5)");
    // One bad component refuses the whole triple, as in (1, 1000001, 1). Magnitudes above 1e6, NaN
    // from 0/0 and infinity from 1/0 are all refused.
    const char *refused[] = {
        "qvx7_SetAuxiliaryBodySize_3f(3e38, 1, 1)",       "qvx7_SetAuxiliaryBodySize_3f(1, 1000001, 1)",
        "qvx7_SetAuxiliaryBodySize_3f(1, 1, 0/0)",        "qvx7_SetAuxiliaryBodyPosition_3f(3e38, 3e38, -3e38)",
        "qvx7_SetAuxiliaryBodyPosition_3f(0, -1e7, 0)",  "qvx7_SetAuxiliaryBodyPosition_3f(1/0, 0, 0)",
        "qvx7_SetLightConeLength_if(2, 3e38)",            "qvx7_SetLightConeLength_if(2, -1000001)",
        "qvx7_SetLightConeLength_if(2, 0/0)",
    };
    for (const char *call : refused) {
        lua.run(call);
        const float want[2][3] = {{2, 3, 4}, {-1, 0.5f, 7}};
        const float *got[2] = {gAuxiliaryBodySize, gAuxiliaryBodyPosition};
        for (int k = 0; k < 2; k++)
            for (int a = 0; a < 3; a++) EXPECT_FLOAT_EQ(got[k][a], want[k][a]) << call;
        EXPECT_FLOAT_EQ(gConeLengths[1], 2.5f) << call;
    }
    // Exactly ±1e6 is accepted, so the limit includes 1e6 itself.
    lua.run("qvx7_SetAuxiliaryBodyPosition_3f(1e6, -1e6, 0) qvx7_SetLightConeLength_if(2, 1e6)");
    EXPECT_FLOAT_EQ(gAuxiliaryBodyPosition[0], 1e6f);
    EXPECT_FLOAT_EQ(gConeLengths[1], 1e6f);
}

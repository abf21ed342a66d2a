// The game loop's pass: clock stops, the Lua rebuild, script callbacks and the editor's flags.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/commands/app_commands.h"
#include "app/loop/game_loop.h"
#include "app/script/lua_state.h"
#include "editor/editor_globals.h"
#include "mesh/mesh_globals.h"
#include "model/human.h"
#include "model/model_dispose.h"
#include "runtime/app_globals.h"
#include "runtime/loop/game_clock.h"
#include "runtime/loop/loop_globals.h"
#include "runtime/lua/lua_globals.h"
#include "runtime/shell/keyboard.h"
#include "runtime/shell/mouse.h"
#include "runtime/shell/shell_globals.h"
#include "scene/scene_globals.h"
#include "support/host_event_log.h"

// The fixture points routePath at the test data's script_api folder, opens a fresh Lua state and
// starts every test in the running game with the clock, level and mouse-view flags down; TearDown
// closes the state again.
struct GameLoopTest : ::testing::Test {
    void SetUp() override
    {
        // The folder comes from QVX7_TEST_DATA, and the trailing slash lets relative paths be
        // appended to routePath directly.
        snprintf(routePath, sizeof routePath, "%s/script_api/", getenv("QVX7_TEST_DATA"));
        ASSERT_EQ(qvx7_InitLua(), 1);
        // Giving both modes the same value means the first pass sees no mode change, which would
        // otherwise stop the clock for the pass after it.
        editMode = kEditGame;
        oldEditMode = kEditGame;
        stopClock = levelChanged = levelLoad = 0;
        gGameMouseView = doMouseView = oldDoMouseView = 0;
    }
    void TearDown() override { qvx7_CloseLua(); }

    // One pass at game time now (ms), the previous pass having been at before.
    static void Pass(uint32_t before, uint32_t now)
    {
        // The loop may move gOldTime itself: a stopped clock shows up as gOldTime equal to now
        // after the pass.
        gOldTime = before;
        gCurrentTime = now;
        GameLoop();
    }
    // A failing chunk makes ASSERT_EQ return only from this helper, so the test goes on running.
    static void Run(const char *chunk) { ASSERT_EQ(luaL_dostring(g_qvx7_LuaState, chunk), 0); }
};

TEST_F(GameLoopTest, EnteringTheGameStopsTheClockForTheNextPass)
{
    editMode = kEditLevel;
    Pass(0, 10);
    editMode = kEditGame;
    Pass(10, 20);                 // the pass that sees the new mode
    Pass(20, 30);                 // the next one lasts 0 ms
    // Pass set gOldTime to 20, so reading 30 shows the loop pulled it up to now and this pass took
    // 0 ms.
    EXPECT_EQ(gOldTime, 30u);
    Pass(30, 40);
    // 30 goes in and 30 comes back, so the stop lasts a single pass.
    EXPECT_EQ(gOldTime, 30u);
}

TEST_F(GameLoopTest, ALevelLoadMakesALoadPassAndStopsTheNext)
{
    levelChanged = 1;
    Pass(0, 10);
    EXPECT_EQ(levelChanged, 0);
    // The load pass raises levelLoad, and the running game's pass lowers it before returning.
    EXPECT_EQ(levelLoad, 0);      // cleared again at the end of the running game's pass
    EXPECT_EQ(stopClock, 1);
    Pass(10, 20);
    // Because stopClock was left at 1, this pass also reads gOldTime 20: 20 - 20 gives 0 ms.
    EXPECT_EQ(gOldTime, 20u);
}

TEST_F(GameLoopTest, FailingCallbacksNeverGrowTheStack)
{
    Run("function game_idle() error('boom') end function edit_idle() error('bang') end");
    for (int k = 0; k < 50; k++)
        Pass(0, 0);
    editMode = kEditLevel;
    for (int k = 0; k < 50; k++)
        Pass(0, 0);
    EXPECT_EQ(lua_gettop(g_qvx7_LuaState), 0);
}

TEST_F(GameLoopTest, CallbacksSeeTheWheelForOnePassAndTheBranchPicksTheirName)
{
    // Trace: pass one is the game, so 'g', and the wheel is cleared; pass two is the editor, so
    // 'e', and edit_idle switches to mode 4; pass three runs the game again, so 'g', giving "geg".
    Run("seen = '' function game_idle() seen = seen .. 'g' end function edit_idle() seen = seen .. 'e' "
        "qvx7_SetMode_i(4) end");
    gMouseWheelDeltaY = 2;
    Pass(0, 0);
    EXPECT_EQ(gMouseWheelDeltaY, 0);
    editMode = kEditLevel;
    Pass(0, 0);                   // edit_idle switches to the game: game_idle runs next pass
    Pass(0, 0);
    lua_getglobal(g_qvx7_LuaState, "seen");
    EXPECT_STREQ(lua_tostring(g_qvx7_LuaState, -1), "geg");
    lua_pop(g_qvx7_LuaState, 1);
}

TEST_F(GameLoopTest, AFullClearRebuildsTheLuaStateBeforeTheCallbacks)
{
    Run("leftover = 1 function game_idle() leftover = 2 end");
    gRestartLuaInNextLoop = 1;
    Pass(0, 0);
    EXPECT_EQ(gRestartLuaInNextLoop, 0);
    // The rebuilt state has lost the test's globals but has the API global key again, so the
    // rebuild ran before game_idle could set leftover.
    EXPECT_EQ(luaL_dostring(g_qvx7_LuaState, "assert(leftover == nil and game_idle == nil and key ~= nil)"), 0);
}

TEST_F(GameLoopTest, TheEditorPassResetsTheTintAndClearsTheChangeFlags)
{
    editMode = kEditLevel;
    baseCol1 = baseCol2 = baseCol3 = 0.5f;
    tintColor[0] = tintColor[1] = tintColor[2] = 1;
    gSendUpdateEntityEvent = gSendUpdateMeshEvent = 1;
    Pass(0, 0);
    // The editor pass sets the tint back to the base colour, 0.5.
    EXPECT_EQ(tintColor[0], 0.5f);
    EXPECT_EQ(gSendUpdateEntityEvent, 0);
    EXPECT_EQ(gSendUpdateMeshEvent, 0);
    EXPECT_EQ(firstTime, 0);
}

// At the end of an editor pass each raised flag becomes one host event, entity first, however often it
// went up; the running game leaves the flags raised for the editor's next pass.
TEST_F(GameLoopTest, TheEditorPassTellsTheHostOfEachRaisedFlagOnce)
{
    const struct {
        int32_t mode;
        uint8_t entity, mesh;
        std::vector<std::string> events;
        uint8_t flagsAfter;
    } cases[] = {
        {kEditLevel, 0, 0, {}, 0},
        {kEditLevel, 1, 0, {"update_entity:pos"}, 0},
        {kEditModel, 0, 1, {"update_mesh:pos"}, 0},
        {kEditLevel, 1, 1, {"update_entity:pos", "update_mesh:pos"}, 0},
        {kEditGame, 1, 1, {}, 1},
    };
    for (auto &c : cases) {
        // Each case gets its own log, so events from an earlier case never count.
        HostEventLog log;
        editMode = oldEditMode = c.mode;
        gSendUpdateEntityEvent = c.entity;
        gSendUpdateMeshEvent = c.mesh;
        Pass(0, 0);
        EXPECT_EQ(log.events(), c.events) << "mode " << c.mode << " flags " << +c.entity << +c.mesh;
        EXPECT_EQ(gSendUpdateEntityEvent, c.flagsAfter) << "mode " << c.mode;
        EXPECT_EQ(gSendUpdateMeshEvent, c.flagsAfter) << "mode " << c.mode;
    }
    // SetUp leaves these flags alone, so the game case's raised flags are lowered here to keep
    // them from reaching later tests.
    gSendUpdateEntityEvent = gSendUpdateMeshEvent = 0;
}

// One object whose root bone has a timeline that sets its rotation from game time 0 on.
TEST_F(GameLoopTest, TheEditorPassPosesTheObjectsOnlyWhilePosingOnIdleIsOn)
{
    // calloc zeroes the bone, so its rotation starts at 0 and any pointer not set below is null.
    Model *model = static_cast<Model *>(calloc(1, sizeof(Model)));
    model->bones = static_cast<Bone *>(calloc(1, sizeof(Bone)));
    model->boneTimelines = static_cast<BoneTimeline *>(calloc(1, sizeof(BoneTimeline)));
    model->ownerObject = -1;
    BoneTimeline &timeline = model->boneTimelines[0];
    timeline.numInstructions = 1;
    timeline.instructions = static_cast<AnimationInstruction *>(calloc(1, sizeof(AnimationInstruction)));
    timeline.instructions[0].kind = kInstructionSet;
    timeline.instructions[0].targetRotation[2] = 30;
    Human object = {};
    object.model = model;
    // gObjects points at a stack object, so it is set back to null below, before that object goes
    // out of scope.
    gObjects = &object;
    gNumObjects = 1;
    editMode = kEditLevel;

    // With posing on idle off, the editor pass leaves the bone untouched even though the timeline
    // applies from time 0.
    Pass(0, 10);
    EXPECT_EQ(model->bones[0].rotation[2], 0.0f);
    qvx7_SetAutoBoneUpdating_b(true);
    Pass(10, 20);
    EXPECT_EQ(model->bones[0].rotation[2], 30.0f);

    qvx7_SetAutoBoneUpdating_b(false);
    EXPECT_EQ(gUpdatePoseOnIdle, 0);
    gObjects = nullptr;
    gNumObjects = 0;
    qvx7_Dispose_Quorvex_Mdl(model);
}

TEST_F(GameLoopTest, MouseDeltasUseThePositionOfThePreviousPass)
{
    gOldMouseLoc = {100, 200};
    gMouseLoc = {90, 230};
    gTimeSinceMouseMoved = 5000;
    Pass(0, 16);
    // The new location minus the old one, taken per coordinate: gDeltaX is 230 - 200 = 30 and
    // gDeltaY is 90 - 100 = -10; the move also sets gTimeSinceMouseMoved back to 0.
    EXPECT_EQ(gDeltaX, 30);
    EXPECT_EQ(gDeltaY, -10);
    EXPECT_EQ(gTimeSinceMouseMoved, 0);
}

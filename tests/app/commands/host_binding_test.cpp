// The host wrappers of the editor commands: the set of them, the conversion of argument texts and
// results, the change flags, and the host events that commands send.
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/commands/command_table.h"
#include "app/commands/host_binding.h"
#include "editor/command_signature.h"
#include "mesh/mesh_globals.h"
#include "model/model_globals.h"
#include "model/model_records.h"
#include "render/render_globals.h"
#include "runtime/app_globals.h"
#include "runtime/loop/loop_globals.h"
#include "scene/scene_fixture.h"
#include "scene/scene_globals.h"
#include "support/host_event_log.h"

// Called by their exported names, as a host finds them.
extern "C" HostWrapper rqvx7_SetMode_i, rqvx7_GetMode__i, rqvx7_TellFocus_b, rqvx7_SetPointSize_f, rqvx7_SetBackgroundColor_3f,
    rqvx7_GetPointSize__f, rqvx7_LoadMesh_sf_b, rqvx7_RotatePointAroundPoint_9f_3f,
    rqvx7_SetObjectBoneInfo_2s6f, rqvx7_GetObjectBoneInfo_2s_6f, rqvx7_UpdateBones, rqvx7_ClearScene_b;

struct HostReply {
    std::string result;
    int passOn, error;
};

// Calls the wrapper with the texts (their count passed along) and frees the result as a host does. Both
// flags start at 1, so a wrapper that leaves them alone shows.
static HostReply CallHost(HostWrapper *wrapper, std::vector<const char *> args)
{
    char *result = nullptr;
    uint8_t passOn = 1, error = 1;
    wrapper(args.data(), (int32_t)args.size(), &result, &passOn, &error);
    HostReply reply{result ? result : "(null)", passOn, error};
    free(result);
    return reply;
}

// ---------------------------------------------------------------- the set of host wrappers

TEST(HostBinding, HasAWrapperForExactlyTheHostRowsWithABody)
{
    std::set<std::string> expected, actual;
    for (const EditorCommand &command : LuaEditorBinding)
        if (command.host && command.wrapper)
            expected.insert(command.name);
    for (int k = 0; k < kNumHostCommands; k++) {
        EXPECT_TRUE(actual.insert(ExternalHostBinding[k].name).second) << "twice: " << ExternalHostBinding[k].name;
        EXPECT_NE(ExternalHostBinding[k].wrapper, nullptr) << ExternalHostBinding[k].name;
    }
    for (const std::string &name : expected)
        EXPECT_TRUE(actual.count(name)) << name << " has a body and a host column of true: add X(" << name
                                        << ") to QVX_HOST_COMMANDS in Engine/editor/host_binding.cpp";
    for (const std::string &name : actual)
        EXPECT_TRUE(expected.count(name)) << name << " has a host wrapper but no body or no host column";
}

// ---------------------------------------------------------------- arguments

TEST(HostBinding, ArgumentTextsConvertByLetter)
{
    auto mode = [] { return std::to_string(editMode); };
    auto focus = [] { return std::to_string(gDoingKeyboardFocus); };
    auto pointSize = [] { return testing::PrintToString(gPointSize); };  // shortest text of the float
    auto red = [] { return testing::PrintToString(backCol[0]); };
    const struct {
        HostWrapper *wrapper;
        std::vector<const char *> args;
        std::function<std::string()> read;
        const char *value;
    } cases[] = {
        {rqvx7_SetMode_i, {"2"}, mode, "2"},
        {rqvx7_SetMode_i, {" \t-17 apples"}, mode, "-17"},    // blanks and a sign; stops at the first other
        {rqvx7_SetMode_i, {"+5"}, mode, "5"},
        {rqvx7_SetMode_i, {"abc"}, mode, "0"},                // no digits
        {rqvx7_SetMode_i, {"99999999999"}, mode, "2147483647"},  // saturates
        {rqvx7_SetMode_i, {"-99999999999"}, mode, "-2147483648"},
        {rqvx7_SetMode_i, {}, mode, "0"},                     // fewer texts than arguments: empty text
        {rqvx7_SetMode_i, {nullptr}, mode, "0"},
        {rqvx7_TellFocus_b, {"true"}, focus, "1"},
        {rqvx7_TellFocus_b, {"True"}, focus, "0"},            // only exactly "true"
        {rqvx7_TellFocus_b, {"1"}, focus, "0"},
        {rqvx7_TellFocus_b, {"true "}, focus, "0"},
        {rqvx7_SetPointSize_f, {"2.5"}, pointSize, "2.5"},
        {rqvx7_SetBackgroundColor_3f, {" -0.125x", "0", "0"}, red, "-0.125"},
        {rqvx7_SetBackgroundColor_3f, {"none", "0", "0"}, red, "0"},
        {rqvx7_SetPointSize_f, {" 12.125x"}, pointSize, "12.125"},
        {rqvx7_SetPointSize_f, {"-0.125"}, pointSize, "9"},      // a size GL does not draw: refused
        {rqvx7_SetPointSize_f, {"1e39"}, pointSize, "9"},        // beyond a float: the call does nothing
        {rqvx7_SetPointSize_f, {"-inf"}, pointSize, "9"},
        {rqvx7_SetPointSize_f, {"nan"}, pointSize, "9"},
    };
    for (auto &c : cases) {
        editMode = kEditLevel;
        gDoingKeyboardFocus = 1;
        gPointSize = 9;
        const std::string arg = c.args.empty() || !c.args[0] ? "(none)" : c.args[0];
        HostReply reply = CallHost(c.wrapper, c.args);
        EXPECT_EQ(c.read(), c.value) << arg;
        EXPECT_EQ(reply.result, "") << arg;
        EXPECT_EQ(reply.passOn, 0) << arg;
        EXPECT_EQ(reply.error, 0) << arg;
    }
    editMode = kEditLevel;
}

// ---------------------------------------------------------------- results

TEST(HostBinding, ResultsComeBackAsNewTexts)
{
    editMode = kEditModel;
    EXPECT_EQ(CallHost(rqvx7_GetMode__i, {}).result, "2");  // handed over directly, written as "%d"
    gPointSize = 2.5f;
    EXPECT_EQ(CallHost(rqvx7_GetPointSize__f, {}).result, "2.500000");
    HostReply loaded = CallHost(rqvx7_LoadMesh_sf_b, {"/nonexistent/mesh.3ds", "100"});
    EXPECT_EQ(loaded.result, "false");  // a boolean handed over directly
    EXPECT_EQ(loaded.passOn + loaded.error, 0);
    // Several values stay joined by commas.
    EXPECT_EQ(CallHost(rqvx7_RotatePointAroundPoint_9f_3f, {"1", "2", "3", "1", "2", "3", "0", "0", "0"}).result,
              "1.000000,2.000000,3.000000");
    editMode = kEditLevel;
    qvx7_ResetMeshGlobals();
}

class HostBindingScene : public SceneTest {};

TEST_F(HostBindingScene, BoneInfoTravelsAsTexts)
{
    AddObjects(1);
    const char *object = gObjects[0].name;
    CallHost(rqvx7_SetObjectBoneInfo_2s6f, {object, "None", "1", "-2.5", "3", "10", "20", "30"});
    EXPECT_EQ(CallHost(rqvx7_GetObjectBoneInfo_2s_6f, {object, "None"}).result,
              "1.000000,-2.500000,3.000000,10.000000,20.000000,30.000000");
    EXPECT_EQ(CallHost(rqvx7_GetObjectBoneInfo_2s_6f, {"nobody", "None"}).result, "");
}

// ---------------------------------------------------------------- change flags and host events

// A host's call moves the same change flag as a script's: the one its row names, after each run.
TEST_F(HostBindingScene, EveryHostCommandRaisesTheFlagItsRowNames)
{
    int checked = 0;
    for (int k = 0; k < kNumHostCommands; k++) {
        const EditorCommand *row = qvx7_FindEditorCommand(ExternalHostBinding[k].name);
        ASSERT_NE(row, nullptr) << ExternalHostBinding[k].name;
        if (row->raises != kRaisesMesh && row->raises != kRaisesEntity) continue;
        std::vector<const char *> empty(strlen(qvx7_ParseSignature(row->name).args), "");
        gSendUpdateMeshEvent = gSendUpdateEntityEvent = 0;
        CallHost(ExternalHostBinding[k].wrapper, empty);
        EXPECT_EQ(gSendUpdateMeshEvent, row->raises == kRaisesMesh) << row->name;
        EXPECT_EQ(gSendUpdateEntityEvent, row->raises == kRaisesEntity) << row->name;
        checked++;
    }
    EXPECT_GT(checked, 20);
    qvx7_ResetMeshGlobals();
    gSendUpdateMeshEvent = gSendUpdateEntityEvent = 0;
}

TEST_F(HostBindingScene, ClearingTheSceneTellsTheHostAfterTheClear)
{
    HostEventLog log;
    gSendUpdateMeshEvent = 0;
    CallHost(rqvx7_ClearScene_b, {"false"});
    EXPECT_EQ(log.events(), std::vector<std::string>{"update_obj_list:"});
    EXPECT_EQ(gSendUpdateMeshEvent, 1);
    gSendUpdateMeshEvent = 0;
}

TEST(HostBinding, UpdateBonesNamesTheSelectedBoneOnly)
{
    HostEventLog log;
    Bone bone{};
    strcpy(bone.name, "Forearm");
    gSelBone = nullptr;
    CallHost(rqvx7_UpdateBones, {});
    gSelBone = &bone;
    CallHost(rqvx7_UpdateBones, {});
    gSelBone = nullptr;
    EXPECT_EQ(log.events(), std::vector<std::string>{"selectBone:Forearm"});
}

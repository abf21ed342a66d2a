// Editor command binding: signature parsing, argument and result conversion, and the command table.
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/commands/command_table.h"
#include "editor/command_binding.h"
#include "mesh/mesh_globals.h"
#include "runtime/app_globals.h"
#include "runtime/loop/loop_globals.h"
#include "support/lua_test_state.h"

// ---------------------------------------------------------------- bodies used by the tests

static std::string gotText;
// These globals record what the binding passed into qvx7_Capture_sifb, so each case can compare
// them after its call.
static int32_t gotInt;
static float gotFloat;
static bool gotFlag;

// The suffix sifb makes the binding pass a text, an int, a float and a bool, in that order. A null
// text is stored as "(null)" so it cannot be confused with an empty one.
static void qvx7_Capture_sifb(const char *s, int32_t i, float f, bool b)
{
    gotText = s ? s : "(null)";
    gotInt = i;
    gotFloat = f;
    gotFlag = b;
}

static const char *nextResult;

// Each call returns a new heap copy of nextResult, or null when nextResult is null; the null case
// is how a body that returns no text is tested.
static char *qvx7_ResultOf(void)
{
    return nextResult ? strdup(nextResult) : nullptr;
}
// These bodies return the same text. Only the result letters after the double underscore differ,
// and the binding converts that text into Lua values according to those letters.
static char *qvx7_Result__s(void) { return qvx7_ResultOf(); }
static char *qvx7_Result__i(void) { return qvx7_ResultOf(); }
static char *qvx7_Result__f(void) { return qvx7_ResultOf(); }
static char *qvx7_Result__b(void) { return qvx7_ResultOf(); }
static char *qvx7_Result__if(void) { return qvx7_ResultOf(); }
static char *qvx7_Result__4i(void) { return qvx7_ResultOf(); }
static char *qvx7_Result__b5f(void) { return qvx7_ResultOf(); }
static char *qvx7_Result__3f(void) { return qvx7_ResultOf(); }

// Each test gets its own LuaTestState, with every body registered as a global under the short name
// used in the calls.
struct BindingTest : ::testing::Test {
    LuaTestState lua;
    void SetUp() override
    {
        // The last row wraps the same body as f3 with QVX_COMMAND_OR_NOTHING. The results test
        // shows it turns an empty or null text into nil instead of 0,0,0.
        const struct { const char *name; lua_CFunction f; } bodies[] = {
            {"capture", QVX_COMMAND(qvx7_Capture_sifb)},
            {"s", QVX_COMMAND(qvx7_Result__s)},
            {"i", QVX_COMMAND(qvx7_Result__i)},
            {"f", QVX_COMMAND(qvx7_Result__f)},
            {"b", QVX_COMMAND(qvx7_Result__b)},
            {"if_", QVX_COMMAND(qvx7_Result__if)},
            {"i4", QVX_COMMAND(qvx7_Result__4i)},
            {"b5f", QVX_COMMAND(qvx7_Result__b5f)},
            {"f3", QVX_COMMAND(qvx7_Result__3f)},
            {"f3OrNothing", QVX_COMMAND_OR_NOTHING(qvx7_Result__3f)},
        };
        for (auto &body : bodies) {
            lua_pushcfunction(lua.L, body.f);
            lua_setglobal(lua.L, body.name);
        }
    }
};

// ---------------------------------------------------------------- signature suffix

TEST(CommandSignature, ReadsArgumentAndResultGroups)
{
    // As these cases show, an underscore group made of digits and the letters s, i, f and b lists
    // the arguments, and the group after a second underscore lists the results. A digit repeats
    // the letter after it, so 4i4f2s reads as iiiiffffss. Underscores inside the name, as in
    // Sound_emitter, are not taken for groups, and a double underscore means no arguments.
    const struct { const char *name, *args, *results; } cases[] = {
        {"qvx7_Exit", "", ""},
        {"qvx7_SetMode_i", "i", ""},
        {"qvx7_GetMode__i", "", "i"},
        {"qvx7_GetObjectInfo_s_s", "s", "s"},
        {"qvx7_SetSound_emitterInfo_2s", "ss", ""},
        {"qvx7_GetParticle_emitterInfo_s_s", "s", "s"},
        {"qvx7_SetMesh_tagName_is", "is", ""},
        {"qvx7_GetFogInfo__b5f", "", "bfffff"},
        {"qvx7_SetTextboxInfo_4i4f2s", "iiiiffffss", ""},
        {"qvx7_RotatePointAroundPoint_9f_3f", "fffffffff", "fff"},
        {"qvx7_GetColorInTexture_s6i_4f", "siiiiii", "ffff"},
    };
    for (auto &c : cases) {
        CommandSignature sig = qvx7_ParseSignature(c.name);
        EXPECT_TRUE(sig.valid) << c.name;
        EXPECT_STREQ(sig.args, c.args) << c.name;
        EXPECT_STREQ(sig.results, c.results) << c.name;
    }
}

// ---------------------------------------------------------------- arguments

TEST_F(BindingTest, ArgumentsConvertByLetter)
{
    // Ints are cut toward zero (2.9 gives 2, -2.9 gives -2) and are clamped to the int32 range.
    // Floats parse numeric strings and give 0 for other text. A number passed as text is formatted
    // the way Lua prints it, so 1e15 becomes "1e+15". Arguments past the fourth are ignored.
    const struct {
        const char *call;
        const char *text;
        int32_t i;
        float f;
        bool b;
    } cases[] = {
        {"capture('abc', 2.9, 1.5, 0)", "abc", 2, 1.5f, true},      // 0 is true for b
        {"capture(12, '4', '2.25', '')", "12", 4, 2.25f, true},     // numeric strings; "" is true
        {"capture(0.1, -2.9, 'x', nil)", "0.1", -2, 0.0f, false},
        {"capture()", "", 0, 0.0f, false},                          // missing: empty text, 0, false
        {"capture(true, {}, true, false)", "", 0, 0.0f, false},
        {"capture({}, 1e300, 3e38, 1)", "", INT32_MAX, 3e38f, true},  // saturates
        {"capture(nil, -1e300, 0, 1)", "", INT32_MIN, 0.0f, true},
        {"capture(nil, 0/0, 0, 1)", "", 0, 0.0f, true},             // NaN gives 0
        {"capture(1e15, 3, 3, 3, 'surplus')", "1e+15", 3, 3.0f, true},
    };
    for (auto &c : cases) {
        ASSERT_EQ(lua.run(c.call), "") << c.call;
        EXPECT_EQ(gotText, c.text) << c.call;
        EXPECT_EQ(gotInt, c.i) << c.call;
        EXPECT_EQ(gotFloat, c.f) << c.call;
        EXPECT_EQ(gotFlag, c.b) << c.call;
    }
}

// A float argument that is NaN or infinite, including 1e39, which overflows a float, stops the
// call before the body runs, so gotText keeps "before". Exactly one console line names the body,
// and no Lua error is raised.
TEST_F(BindingTest, AFloatThatIsNotFiniteRefusesTheCall)
{
    // The vector is static so the lambda can reach it without a capture.
    static std::vector<std::string> lines;
    toConsole = [](const char *text) { lines.emplace_back(text); };
    for (const char *value : {"0/0", "1/0", "-1/0", "1e39", "'inf'"}) {
        lines.clear();
        gotText = "before";
        const std::string call = std::string("capture('after', 1, ") + value + ", true)";
        ASSERT_EQ(lua.run(call.c_str()), "") << call;
        EXPECT_EQ(gotText, "before") << call;
        ASSERT_EQ(lines.size(), 1u) << call;
        EXPECT_NE(lines[0].find("qvx7_Capture_sifb"), std::string::npos) << lines[0];
    }
    // toConsole is set back to null so later tests do not keep appending to this vector.
    toConsole = nullptr;
}

TEST_F(BindingTest, NumberTextArgumentStaysANumber)
{
    // The assert inside the chunk checks that x is still a number after its value was read as
    // text.
    ASSERT_EQ(lua.run("local x = 7; capture(x, 0, 0, 0); assert(type(x) == 'number')"), "");
    EXPECT_EQ(gotText, "7");
}

// ---------------------------------------------------------------- results

TEST_F(BindingTest, ResultTextsConvertByLetter)
{
    const struct {
        const char *text;
        const char *call;
        const char *values;
    } cases[] = {
        {"", "s()", "\"\""},
        {"", "i()", "0"},
        {"", "f()", "0"},
        {"", "b()", "false"},
        {nullptr, "s()", "\"\""},
        {"hello, world", "s()", "\"hello, world\""},
        {" -12abc", "i()", "-12"},
        {"2.500000", "f()", "2.5"},
        {"true", "b()", "true"},
        {"True", "b()", "false"},
        {"1,7.500000", "if_()", "1,7.5"},
        {"10,20,650,500", "i4()", "10,20,650,500"},
        {"7", "i4()", "7,7,7,7"},                       // a short result repeats its last item
        {"1,2", "i4()", "1,2,2,2"},
        {"", "b5f()", "false,0,0,0,0,0"},
        {"true,1.0, 2.0,3.0,4.0,5.0\n", "b5f()", "true,1,2,3,4,5"},
        // A command whose empty text means nothing found gives no values then, never the origin.
        {"", "f3()", "0,0,0"},
        {"", "f3OrNothing()", "nil"},
        {nullptr, "f3OrNothing()", "nil"},
        {"0.000000,0.000000,0.000000", "f3OrNothing()", "0,0,0"},
        {"1.5,-2,3", "f3OrNothing()", "1.5,-2,3"},
    };
    // nextResult is set before each call. lua.eval joins the values with commas and quotes the
    // texts. Ints are read from a leading number (" -12abc" gives -12), a bool is true only for
    // the exact text "true", and a short list repeats its last item ("1,2" fills four ints as
    // 1,2,2,2).
    for (auto &c : cases) {
        nextResult = c.text;
        EXPECT_EQ(lua.eval(c.call), c.values) << (c.text ? c.text : "(null)") << " via " << c.call;
    }
}

// ---------------------------------------------------------------- the table

TEST(CommandTable, HoldsEveryCommandOnceWithAValidSignature)
{
    std::set<std::string> names;
    for (const EditorCommand &command : LuaEditorBinding) {
        // set::insert returns false in .second when the name is already present, which is how a
        // duplicate shows up.
        EXPECT_TRUE(names.insert(command.name).second) << "twice: " << command.name;
        EXPECT_EQ(strncmp(command.name, "qvx7_", 5), 0) << command.name;
        EXPECT_TRUE(qvx7_ParseSignature(command.name).valid) << command.name;
    }
    // The count and the fixed names at indexes 0, 196 and 197 pin the table's size and order.
    // Adding or moving a command means updating these values.
    EXPECT_EQ(names.size(), 198u);
    EXPECT_STREQ(LuaEditorBinding[0].name, "qvx7_SelectAVisibleVertex__b");
    EXPECT_STREQ(LuaEditorBinding[196].name, "qvx7_GetMode__i");
    EXPECT_STREQ(LuaEditorBinding[197].name, "qvx7_Get2DViewScales__3f");

    // Rows with no host are gathered here, and they must be exactly these ten commands.
    std::set<std::string> luaOnly;
    for (const EditorCommand &command : LuaEditorBinding)
        if (!command.host)
            luaOnly.insert(command.name);
    std::set<std::string> expected = {
        "qvx7_SelectAVisibleVertex__b", "qvx7_RemoveDuplicateEdges", "qvx7_AddFileToLoadedList_s",
        "qvx7_RebuildMacMenubar", "qvx7_ScaleAllTexturesDownToWidth_i", "qvx7_GetNumberOfTextboxes__i",
        "qvx7_DeleteTextbox_i", "qvx7_SetTextboxInfo_4i4f2s", "qvx7_GetTextboxInfo_i_3i4f2s",
        "qvx7_GetLoadedFilesList__s"};
    EXPECT_EQ(luaOnly, expected);
}

TEST(CommandTable, RegistersExactlyTheCommandsWithBodies)
{
    LuaTestState lua;
    qvx7_LinkLuaEditorFunctions(lua.L);
    for (const EditorCommand &command : LuaEditorBinding) {
        lua_getglobal(lua.L, command.name);
        // A command is registered if and only if its row has a wrapper.
        EXPECT_EQ(lua_iscfunction(lua.L, -1) != 0, command.wrapper != nullptr) << command.name;
        lua_pop(lua.L, 1);
    }
}

// The call of a command with plain arguments of its signature ('' for s, 0 for i and f, false for b).
static std::string PlainCall(const char *name)
{
    // For example, qvx7_SetMesh_tagName_is gives "qvx7_SetMesh_tagName_is(0, '')".
    std::string call = std::string(name) + "(";
    const CommandSignature sig = qvx7_ParseSignature(name);
    for (const char *a = sig.args; *a; a++) {
        if (a != sig.args) call += ", ";
        call += *a == 's' ? "''" : *a == 'b' ? "false" : "0";
    }
    return call + ")";
}

// The binding raises the flag a row names after each run of its command, whatever the body did with
// its arguments; the other flag stays down.
TEST(CommandTable, EveryCommandWhoseRowNamesAFlagRaisesItThroughItsBinding)
{
    LuaTestState lua;
    qvx7_LinkLuaEditorFunctions(lua.L);
    int checked = 0;
    for (const EditorCommand &command : LuaEditorBinding) {
        // Only rows that have a wrapper and name the mesh or the entity flag are run.
        if (!command.wrapper || (command.raises != kRaisesMesh && command.raises != kRaisesEntity)) continue;
        // Both flags are cleared before each call, so each check sees only what that one command
        // raised.
        gSendUpdateMeshEvent = gSendUpdateEntityEvent = 0;
        EXPECT_EQ(lua.run(PlainCall(command.name)), "") << command.name;
        EXPECT_EQ(gSendUpdateMeshEvent, command.raises == kRaisesMesh) << command.name;
        EXPECT_EQ(gSendUpdateEntityEvent, command.raises == kRaisesEntity) << command.name;
        checked++;
    }
    // This floor catches a filter that would skip nearly every row and still pass.
    EXPECT_GT(checked, 20);
    // The mesh globals are reset because the commands run here may have changed them.
    qvx7_ResetMeshGlobals();
    gSendUpdateMeshEvent = gSendUpdateEntityEvent = 0;
}

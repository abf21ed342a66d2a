// Script files and texts run protected in the Lua state under the chunk name "line".
#include "runtime/lua/lua_exec.h"

#include <cstring>
#include <string>

#include "platform/plat_file.h"
#include "runtime/lua/lua_globals.h"
#include "runtime/lua/lua_output.h"

namespace {

// Loads and runs a chunk protected; a load or run error goes to the console. Returns 1 on
// success, 0 after a reported error (or when there is no state to run it in), with its message in
// `error` when given.
int runChunk(const char *text, size_t length, std::string *error = nullptr)
{
    lua_State *L = g_qvx7_LuaState;
    if (!L) {
        if (error) *error = "no Lua state";
        return 0;
    }
    int top = lua_gettop(L);
    int status = luaL_loadbuffer(L, text, length, "line");
    if (status == 0) status = lua_pcall(L, 0, 0, 0);
    if (status != 0) {
        // the message belongs to the state: the console decodes a copy of it
        const char *message = lua_tostring(L, -1);
        std::string copy = message ? message : "(error object is not a string)";
        lua_settop(L, top);
        qvx7_OutputToConsole(copy.c_str());
        if (error) *error = copy;
        return 0;
    }
    lua_settop(L, top);
    return 1;
}

int gScriptNesting;     // script files running inside one another

}  // namespace

std::string (*g_qvx7_ScriptFileStarts)(const char *path, const std::string &text) = nullptr;
void (*g_qvx7_ScriptFileEnds)(const char *path, const std::string &error) = nullptr;

bool qvx7_ScriptNestingIsFull(void)
{
    return gScriptNesting >= kMaxScriptNesting;
}

int qvx7_ExecuteLuaScript(const char *path, std::string *error)
{
    if (error) error->clear();
    if (qvx7_ScriptNestingIsFull()) {
        qvx7_OutputToConsole(kScriptNestingMessage);
        if (error) *error = kScriptNestingMessage;
        return 0;
    }
    // A folder opens like a file but cannot be read: it is no script either.
    std::string text;
    if (!plat_ReadFileToString(path, &text)) {
        qvx7_ErrorFileNotFound(path ? path : "");
        if (error) *error = "the file could not be read";
        return 0;
    }
    if (g_qvx7_ScriptFileStarts) text = g_qvx7_ScriptFileStarts(path, text);
    std::string stopped;
    qvx7_ExecuteLuaScriptText(text, &stopped);
    if (g_qvx7_ScriptFileEnds) g_qvx7_ScriptFileEnds(path, stopped);
    if (error) *error = stopped;
    return 1;
}

int qvx7_ExecuteLuaScriptText(const std::string &text, std::string *error)
{
    error->clear();
    if (qvx7_ScriptNestingIsFull()) {
        qvx7_OutputToConsole(kScriptNestingMessage);
        *error = kScriptNestingMessage;
        return 0;
    }
    gScriptNesting++;
    runChunk(text.c_str(), strlen(text.c_str()), error);   // the text ends at its first NUL byte
    gScriptNesting--;
    return 1;
}

int qvx7_ExecuteLua(const char *text)
{
    if (!text) return 0;
    return runChunk(text, strlen(text));
}

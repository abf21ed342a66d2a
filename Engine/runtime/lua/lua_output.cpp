// Console output through the script function print, escape decoding and console messages.
#include "runtime/lua/lua_output.h"

#include <cstdio>
#include <string>
#include <vector>

#include "runtime/app_globals.h"
#include "runtime/lua/lua_escape.h"
#include "runtime/lua/lua_globals.h"

namespace {

// The sinks receive a decoded copy: the caller's text may be a string of the Lua state,
// which must never be changed.
void decodeAndSend(QvxOutputFunc sink, const char *text)
{
    if (!sink || !text) return;
    std::vector<char> copy(text, text + std::char_traits<char>::length(text) + 1);
    sink(qvx7_InterpretEscapeSequences(copy.data()));
}

}  // namespace

void qvx7_OutputToConsole(const char *text)
{
    decodeAndSend(toConsole, text);
}

void qvx7_OutputToDialog(const char *text)
{
    decodeAndSend(toDialog, text);
}

void qvx7_MyOutputToConsole(const char *text)
{
    lua_State *L = g_qvx7_LuaState;
    if (!L || !text) return;
    int top = lua_gettop(L);
    lua_getfield(L, LUA_GLOBALSINDEX, "print");
    lua_pushstring(L, text);
    lua_pcall(L, 1, 0, 0);      // an error of print is discarded with the rest of the stack
    lua_settop(L, top);
}

void qvx7_MessageAboutQuotedObject(const char *text, const char *name)
{
    char message[1024];
    snprintf(message, sizeof message, "%s \"%s\"", text ? text : "", name ? name : "");
    qvx7_OutputToConsole(message);
}

void qvx7_ErrorFileNotFound(const char *path)
{
    qvx7_MessageAboutQuotedObject("-- ERROR: Could not open file ", path);
}

// Globals of the Lua host and their reset.
#include "runtime/lua/lua_globals.h"


lua_State *g_qvx7_LuaState = nullptr;
QvxScript baseScript = {nullptr, nullptr, 0, nullptr};

void qvx7_CloseLua(void)
{
    // The global is nulled before lua_close, so output sent during the close, such as through
    // qvx7_MyOutputToConsole, finds no state and is dropped.
    lua_State *L = g_qvx7_LuaState;
    g_qvx7_LuaState = nullptr;
    if (L) lua_close(L);
}

void qvx7_ResetLuaGlobals(void)
{
    qvx7_CloseLua();
    for (QvxScript *script = baseScript.next; script;) {
        // The next link is read first because disposal frees the record.
        QvxScript *next = script->next;
        qvx7_DisposeScript(script);
        script = next;
    }
    baseScript = QvxScript{nullptr, nullptr, 0, nullptr};
}

// The GUI kit's opening order in a fresh Lua state, and its built-in texts.
#include "platform/guikit/kit_open.h"

#include <csignal>
#include <cstdio>

#include <lfs.h>

// The openers of Debian's LuaSocket and lua-zlib (their own headers need files that are
// not installed).
extern "C" {
int luaopen_socket_core(lua_State *L);
int luaopen_mime_core(lua_State *L);
int luaopen_zlib(lua_State *L);
}

#include "platform/guikit/fltk/bind_open.h"
#include "platform/guikit/modules/kit_modules.h"
#include "platform/guikit/texts/kit_texts.h"
#include "platform/guikit/tovra/tovra.h"

namespace {

// The state that a built-in text runs in while SIGINT is caught.
lua_State *interruptedState = nullptr;

// ---------------------------------------------------------------- modules

// Calls a module opener the way require would (with its name) and leaves its table.
void openModule(lua_State *L, lua_CFunction opener, const char *name)
{
    lua_pushcfunction(L, opener);
    lua_pushstring(L, name);
    lua_call(L, 1, 1);
}

// Stores the value on top as package.loaded[name]; leaves the stack as it was.
void setLoaded(lua_State *L, const char *name)
{
    lua_getfield(L, LUA_REGISTRYINDEX, "_LOADED");
    lua_pushvalue(L, -2);
    lua_setfield(L, -2, name);
    lua_pop(L, 1);
}

void setGlobal(lua_State *L, const char *name)
{
    lua_pushvalue(L, -1);
    lua_setfield(L, LUA_GLOBALSINDEX, name);
}

// LuaSocket's and MIME's cores return their tables but set no global and no loaded entry.
void openSocketAndMime(lua_State *L)
{
    openModule(L, luaopen_socket_core, "socket.core");
    setGlobal(L, "socket");
    setLoaded(L, "socket");
    setLoaded(L, "socket.core");
    lua_pop(L, 1);
    openModule(L, luaopen_mime_core, "mime.core");
    setGlobal(L, "mime");
    setLoaded(L, "mime.core");
    lua_pop(L, 1);
}

// ---------------------------------------------------------------- built-in texts

void stopOnHook(lua_State *L, lua_Debug *)
{
    lua_sethook(L, nullptr, 0, 0);
    luaL_error(L, "interrupted!");
}

// SIGINT while a built-in text runs: the next Lua instruction raises "interrupted!".
void onInterrupt(int)
{
    signal(SIGINT, SIG_DFL);
    if (interruptedState)
        lua_sethook(interruptedState, stopOnHook, LUA_MASKCALL | LUA_MASKRET | LUA_MASKCOUNT, 1);
}

int traceback(lua_State *L)
{
    if (!lua_isstring(L, 1)) return 1;      // keep a non-string error object as it is
    lua_getfield(L, LUA_GLOBALSINDEX, "debug");
    if (!lua_istable(L, -1)) { lua_pop(L, 1); return 1; }
    lua_getfield(L, -1, "traceback");
    if (!lua_isfunction(L, -1)) { lua_pop(L, 2); return 1; }
    lua_pushvalue(L, 1);
    lua_pushinteger(L, 2);
    lua_call(L, 2, 1);
    return 1;
}

int runProtected(lua_State *L)
{
    int base = lua_gettop(L);               // the chunk
    lua_pushcfunction(L, traceback);
    lua_insert(L, base);
    interruptedState = L;
    void (*previous)(int) = signal(SIGINT, onInterrupt);
    int status = lua_pcall(L, 0, 1, base);
    signal(SIGINT, previous == SIG_ERR ? SIG_DFL : previous);
    interruptedState = nullptr;
    lua_sethook(L, nullptr, 0, 0);          // an interrupt that came too late stops nothing
    lua_remove(L, base);
    if (status != 0) lua_gc(L, LUA_GCCOLLECT, 0);
    return status;
}

void reportError(lua_State *L)
{
    if (!lua_isnil(L, -1)) {
        const char *message = lua_tostring(L, -1);
        fprintf(stderr, "%s: ", "lua");
        fprintf(stderr, "%s\n", message ? message : "(error object is not a string)");
        fflush(stderr);
    }
    lua_pop(L, 1);
}

void runNamedText(lua_State *L, const char *name)
{
    const KitText *text = kit_FindBuiltInText(name);
    if (text) kit_RunBuiltInText(L, name, text->text, text->length);
}

// package.preload.coxpcall: the compiled built-in text, so that copas can require it.
void preloadCoxpcall(lua_State *L)
{
    const KitText *text = kit_FindBuiltInText("coxpcall");
    if (!text) return;
    if (luaL_loadbuffer(L, text->text, text->length, "coxpcall") != 0) {
        reportError(L);
        return;
    }
    lua_getfield(L, LUA_GLOBALSINDEX, "package");
    lua_getfield(L, -1, "preload");
    lua_pushvalue(L, -3);
    lua_setfield(L, -2, "coxpcall");
    lua_pop(L, 3);
}

}  // namespace

void kit_RunBuiltInText(lua_State *L, const char *name, const char *text, size_t length)
{
    int status = luaL_loadbuffer(L, text, length, name);
    if (status == 0) status = runProtected(L);
    if (status != 0) {
        reportError(L);
        return;
    }
    if (!lua_isnil(L, -1)) {
        setLoaded(L, name);
        lua_getfield(L, LUA_GLOBALSINDEX, name);
        bool unset = lua_isnil(L, -1);
        lua_pop(L, 1);
        if (unset) setGlobal(L, name);
    }
    lua_pop(L, 1);
}

void init_more_tovra_stuff(lua_State *L)
{
    preloadCoxpcall(L);
    runNamedText(L, "tovraLua");
    runNamedText(L, "copas");
}

void kit_OpenScriptModules(lua_State *L)
{
    openSocketAndMime(L);
    openModule(L, luaopen_lfs, "lfs");
    openModule(L, luaopen_lzo, "lzo");
    tovra_OpenIoString(L);
    openModule(L, luaopen_random, "random");
    openModule(L, luaopen_zlib, "zlib");
    openModule(L, luaopen_gzip, "gzip");
    lua_pop(L, 5);
}

void kit_OpenGuiKit(lua_State *L)
{
    openModule(L, luaopen_fltk, "fltk");
    lua_pop(L, 1);
    tovra_OpenTable(L);
    init_more_tovra_stuff(L);
}

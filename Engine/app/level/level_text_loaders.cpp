// The base library's chunk loaders, each wrapped so that the level save rule sees the text it loads.
#include "app/level/level_text_loaders.h"

#include <lua.hpp>

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/level/level_save_rule.h"
#include "app/level/level_script.h"

namespace {

// As many leading bytes as tell a level script from any other text: its begin line and a line break.
constexpr size_t kTellingBytes = sizeof kBeginOfAutoScript + 1;

// `runsAtOnce`: the loader runs the chunk itself (dofile, require), rather than answering it to the script.
void NoteStart(const char *text, size_t length, bool runsAtOnce)
{
    qvx7_NoteChunkTextLoads(std::string(text, std::min(length, kTellingBytes)), runsAtOnce);
}

// The start of the file at `path`, when it can be opened.
void NoteFileStartAt(const char *path, bool runsAtOnce)
{
    if (FILE *file = fopen(path, "rb")) {
        char start[kTellingBytes];
        const size_t got = fread(start, 1, sizeof start, file);
        fclose(file);
        NoteStart(start, got, runsAtOnce);
    }
}

// Calls the wrapped loader (upvalue 1) with the arguments from `first` on and answers what it answers.
int CallWrapped(lua_State *L, int first)
{
    const int given = lua_gettop(L) - first + 1;
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, first);
    lua_call(L, given, LUA_MULTRET);
    return lua_gettop(L) - first + 1;
}

// The start of the file at the path argument 1 gives. Standard input (no path) and a file that cannot
// be read tell nothing; the loader reports the latter.
void NoteFileStart(lua_State *L, bool runsAtOnce)
{
    if (lua_type(L, 1) == LUA_TSTRING) NoteFileStartAt(lua_tostring(L, 1), runsAtOnce);
}

// loadfile(path)
int l_loadfile(lua_State *L)
{
    NoteFileStart(L, false);
    return CallWrapped(L, 1);
}

// dofile(path), in place of the base library's: it loads and runs the file as that does, so that
// scripts run by dofile inside one another take no more of the nested C calls Lua allows than before.
int l_dofile(lua_State *L)
{
    NoteFileStart(L, true);
    const char *path = luaL_optstring(L, 1, nullptr);
    const int given = lua_gettop(L);
    if (luaL_loadfile(L, path) != 0) return lua_error(L);
    lua_call(L, 0, LUA_MULTRET);
    return lua_gettop(L) - given;
}

// loadstring(text [, name])
int l_loadstring(lua_State *L)
{
    if (lua_type(L, 1) == LUA_TSTRING) {
        size_t length = 0;
        const char *text = lua_tolstring(L, 1, &length);
        qvx7_NoteChunkTextLoads(std::string(text, length), false);  // whole: lines may stand before the begin line
    }
    return CallWrapped(L, 1);
}

// The reader load was given (upvalue 1), whose pieces' start is kept in upvalue 2.
int l_readerPiece(lua_State *L)
{
    lua_settop(L, 0);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_call(L, 0, 1);
    size_t kept = 0, length = 0;
    const char *start = lua_tolstring(L, lua_upvalueindex(2), &kept);
    if (lua_type(L, 1) == LUA_TSTRING && kept < kTellingBytes) {
        const char *piece = lua_tolstring(L, 1, &length);
        const std::string joined = std::string(start, kept) + std::string(piece, std::min(length, kTellingBytes - kept));
        lua_pushlstring(L, joined.data(), joined.size());
        lua_replace(L, lua_upvalueindex(2));
    }
    return 1;
}

// load(reader [, name]): the loader reads the text through a reader that keeps its start, told once the
// loader is done with it (before the chunk can run).
int l_load(lua_State *L)
{
    if (lua_type(L, 1) != LUA_TFUNCTION) return CallWrapped(L, 1);
    lua_pushvalue(L, 1);
    lua_pushliteral(L, "");
    lua_pushcclosure(L, l_readerPiece, 2);
    lua_replace(L, 1);
    lua_pushvalue(L, 1);
    lua_insert(L, 1);  // the wrapped reader stays below the loader's answers
    const int answers = CallWrapped(L, 2);
    lua_getupvalue(L, 1, 2);
    size_t length = 0;
    const char *start = lua_tolstring(L, -1, &length);
    NoteStart(start, length, false);
    lua_pop(L, 1);
    return answers;
}

// require's searcher of Lua files (package.loaders[2]), wrapped: the file it will load is the first
// that opens of package.path's templates ("?" the module name, its dots turned into slashes), which
// are read from the package table the searcher itself reads (upvalue 2). The wrapped searcher then
// finds, loads and raises as it does.
int l_luaFileSearcher(lua_State *L)
{
    if (lua_type(L, 1) == LUA_TSTRING) {
        std::string name = lua_tostring(L, 1);
        std::replace(name.begin(), name.end(), '.', '/');
        lua_getfield(L, lua_upvalueindex(2), "path");
        const std::string templates = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : "";
        lua_pop(L, 1);
        for (size_t at = 0; at < templates.size();) {
            const size_t end = std::min(templates.find(';', at), templates.size());
            std::string path = templates.substr(at, end - at);
            at = end + 1;
            if (path.empty()) continue;
            for (size_t mark = path.find('?'); mark != std::string::npos; mark = path.find('?', mark + name.size()))
                path.replace(mark, 1, name);
            if (FILE *file = fopen(path.c_str(), "r")) {
                fclose(file);
                NoteFileStartAt(path.c_str(), true);  // require runs what its searcher answers
                break;
            }
        }
    }
    return CallWrapped(L, 1);
}

void WrapLuaFileSearcher(lua_State *L)
{
    lua_getglobal(L, "package");
    if (lua_istable(L, -1)) {
        lua_getfield(L, -1, "loaders");
        if (lua_istable(L, -1)) {
            lua_rawgeti(L, -1, 2);
            if (lua_isfunction(L, -1)) {
                lua_getfenv(L, -1);  // the package table the searcher reads its path from
                lua_pushcclosure(L, l_luaFileSearcher, 2);
                lua_rawseti(L, -2, 2);
            } else {
                lua_pop(L, 1);
            }
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
}

void Wrap(lua_State *L, const char *name, lua_CFunction wrapper)
{
    lua_getglobal(L, name);
    if (!lua_isfunction(L, -1)) {
        lua_pop(L, 1);
        return;
    }
    lua_pushcclosure(L, wrapper, 1);
    lua_setglobal(L, name);
}

}  // namespace

void qvx7_WatchChunkLoaders(lua_State *L)
{
    lua_register(L, "dofile", l_dofile);
    Wrap(L, "loadfile", l_loadfile);
    Wrap(L, "loadstring", l_loadstring);
    Wrap(L, "load", l_load);
    WrapLuaFileSearcher(L);
}

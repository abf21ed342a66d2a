// A bare Lua state for tests that call script functions and editor commands through Lua.
#pragma once

#include <string>

#include <lua.hpp>

struct LuaTestState {
    lua_State *L;

    LuaTestState() : L(luaL_newstate()) { luaL_openlibs(L); }
    ~LuaTestState() { lua_close(L); }
    LuaTestState(const LuaTestState &) = delete;
    LuaTestState &operator=(const LuaTestState &) = delete;

    // Runs a chunk; returns its error message, or the empty text when it ran.
    std::string run(const std::string &chunk)
    {
        if (luaL_loadbuffer(L, chunk.data(), chunk.size(), "test") || lua_pcall(L, 0, 0, 0)) {
            std::string message = lua_tostring(L, -1) ? lua_tostring(L, -1) : "(no message)";
            lua_pop(L, 1);
            return message;
        }
        return "";
    }

    // Evaluates an expression and returns its values joined by "," as tostring writes them
    // ("nil" for no values), or "error: <message>".
    std::string eval(const std::string &expression)
    {
        std::string chunk = "local function pack(...) return {n = select('#', ...), ...} end\n"
            "local t = pack(" + expression + ")\n"
            "local parts = {}\n"
            "for k = 1, t.n do parts[k] = type(t[k]) == 'string' and string.format('%q', t[k]) or tostring(t[k]) end\n"
            "return t.n == 0 and 'nil' or table.concat(parts, ',')";
        if (luaL_loadbuffer(L, chunk.data(), chunk.size(), "test") || lua_pcall(L, 0, 1, 0)) {
            std::string message = std::string("error: ") + (lua_tostring(L, -1) ? lua_tostring(L, -1) : "?");
            lua_pop(L, 1);
            return message;
        }
        std::string result = lua_tostring(L, -1);
        lua_pop(L, 1);
        return result;
    }
};

// Module random: independent 32-bit Mersenne twister generators.
#include <cmath>
#include <cstdint>
#include <new>
#include <random>

#include "platform/guikit/modules/kit_modules.h"
#include "platform/guikit/modules/kit_support.h"

namespace {

const char *const kGeneratorType = "random.generator";

std::mt19937 *checkGenerator(lua_State *L, int arg)
{
    return static_cast<std::mt19937 *>(luaL_checkudata(L, arg, kGeneratorType));
}

// Any number becomes a 32-bit seed (taken modulo 2^32; non-finite values give 0).
uint32_t toSeed(lua_Number value)
{
    if (!std::isfinite(value)) return 0;
    double wrapped = std::fmod(std::floor(value), 4294967296.0);
    if (wrapped < 0) wrapped += 4294967296.0;
    return (uint32_t)wrapped;
}

uint32_t optSeed(lua_State *L, int arg)
{
    return lua_isnoneornil(L, arg) ? std::mt19937::default_seed : toSeed(luaL_checknumber(L, arg));
}

std::mt19937 *pushGenerator(lua_State *L, const std::mt19937 &from)
{
    void *memory = lua_newuserdata(L, sizeof(std::mt19937));
    std::mt19937 *g = new (memory) std::mt19937(from);
    luaL_getmetatable(L, kGeneratorType);
    lua_setmetatable(L, -2);
    return g;
}

// A real in [0, 1) with 53 random bits.
double nextReal(std::mt19937 &g)
{
    uint32_t a = g() >> 5, b = g() >> 6;
    return (a * 67108864.0 + b) * (1.0 / 9007199254740992.0);
}

// new([seed])
int randomNew(lua_State *L)
{
    pushGenerator(L, std::mt19937(optSeed(L, kit_FirstArg(L))));
    return 1;
}

// value(): real in [0, 1); value(n): integer 1 .. n; value(m, n): integer m .. n.
int randomValue(lua_State *L)
{
    std::mt19937 *g = checkGenerator(L, 1);
    double r = nextReal(*g);
    if (lua_isnoneornil(L, 2)) {
        lua_pushnumber(L, r);
        return 1;
    }
    double low = 1, high;
    if (lua_isnoneornil(L, 3)) {
        high = std::floor(luaL_checknumber(L, 2));
    } else {
        low = std::floor(luaL_checknumber(L, 2));
        high = std::floor(luaL_checknumber(L, 3));
    }
    luaL_argcheck(L, low <= high, 2, "interval is empty");
    lua_pushnumber(L, low + std::floor(r * (high - low + 1)));
    return 1;
}

// seed([s]): restarts the sequence; returns the generator.
int randomSeed(lua_State *L)
{
    std::mt19937 *g = checkGenerator(L, 1);
    g->seed(optSeed(L, 2));
    lua_settop(L, 1);
    return 1;
}

// clone(): a generator in the same state, continuing the same sequence independently.
int randomClone(lua_State *L)
{
    pushGenerator(L, *checkGenerator(L, 1));
    return 1;
}

int randomToString(lua_State *L)
{
    lua_pushfstring(L, "random generator (%p)", lua_touserdata(L, 1));
    return 1;
}

const luaL_Reg kRandomFunctions[] = {
    {"new", randomNew},
    {"value", randomValue},
    {"seed", randomSeed},
    {"clone", randomClone},
    {nullptr, nullptr},
};

}  // namespace

int luaopen_random(lua_State *L)
{
    luaL_register(L, "random", kRandomFunctions);
    luaL_newmetatable(L, kGeneratorType);
    lua_pushvalue(L, -2);
    lua_setfield(L, -2, "__index");          // generator methods are the module's functions
    lua_pushcfunction(L, randomToString);
    lua_setfield(L, -2, "__tostring");
    lua_pop(L, 1);
    return 1;
}

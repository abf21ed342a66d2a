// Reading game-script and editor-command arguments from the Lua stack without ever raising an error.
#pragma once

#include <cstdint>

#include <lua.hpp>

// A text argument: a string unchanged, a number as its "%.14g" text in the C locale, anything else
// (nil, a boolean, a table, a missing argument) the empty text. The text lives on the Lua stack
// until the calling function returns; the argument itself is never converted in place.
const char *qvx7_ArgText(lua_State *L, int k);

// A number argument: a number or a numeric string gives its value, anything else 0.
double qvx7_ArgNumber(lua_State *L, int k);

// An integer argument: the number truncated toward zero; saturates at the 32-bit range, NaN gives 0.
int32_t qvx7_ArgInt(lua_State *L, int k);

// A real-number argument rounded to a 32-bit float.
float qvx7_ArgFloat(lua_State *L, int k);

// A flag: false only for nil, false and a missing argument.
bool qvx7_ArgFlag(lua_State *L, int k);

// A handle: the address of a userdata, null for anything else. Callers look it up among the
// living records before using it.
void *qvx7_ArgHandle(lua_State *L, int k);

// Conversions of a double that C++ leaves undefined outside the target range.
int32_t qvx7_SaturateToInt32(double value);
uint32_t qvx7_SaturateToUInt32(double value);

// Pushes the flag as a boolean and gives 1.
int qvx7_PushFlag(lua_State *L, bool flag);

// Pushes the floats as Lua numbers and gives their count.
int qvx7_PushFloats(lua_State *L, const float *values, int count);

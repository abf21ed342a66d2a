// Reading game-script and editor-command arguments from the Lua stack without ever raising an error.
#pragma once

#include <cmath>
#include <cstdint>

#include <lua.hpp>

#include "runtime/math/math_scalar.h"

// A text argument: a string unchanged, a number as its "%.14g" text in the C locale, anything else
// (nil, a boolean, a table, a missing argument) the empty text. The text lives on the Lua stack
// until the calling function returns; the argument itself is never converted in place.
const char *qvx7_ArgText(lua_State *L, int k);
// A name argument: the text as qvx7_ArgText gives it; null, after a console line with the name, for a
// string holding a zero byte, which every name field would keep cut there as another name.
const char *qvx7_ArgName(lua_State *L, int k);

// Conversions of a double that C++ leaves undefined outside the target range (the signed one is in
// runtime/math/math_scalar.h).
uint32_t qvx7_SaturateToUInt32(double value);

// The number readers are inline: every script call reads its arguments through them, and the
// fastest calls (object placement) do little else.
//
// A number argument: a number or a numeric string gives its value, anything else 0.
inline double qvx7_ArgNumber(lua_State *L, int k) { return lua_tonumber(L, k); }

// An integer argument: the number truncated toward zero; saturates at the 32-bit range, NaN gives 0.
inline int32_t qvx7_ArgInt(lua_State *L, int k) { return qvx7_SaturateToInt32(lua_tonumber(L, k)); }

// A real-number argument rounded to a 32-bit float; one below the normal floats is 0. Every setter
// takes its real numbers through here, so none keeps a subnormal a script gave it.
inline float qvx7_ArgFloat(lua_State *L, int k) { return (float)qvx7_FlushedSubnormal((float)lua_tonumber(L, k)); }

// Reads `count` real-number arguments from k on as 32-bit floats into values when every one is
// finite, and gives true; otherwise leaves values as they were and gives false. Setters refuse such
// values whole: a value that is not a number cannot be drawn, heard or placed, and a level saved
// with one would not load.
bool qvx7_ArgFiniteFloats(lua_State *L, int k, float *values, int count);

// A flag: false only for nil, false and a missing argument.
bool qvx7_ArgFlag(lua_State *L, int k);

// A handle: the address of a userdata, null for anything else. Callers look it up among the
// living records before using it.
void *qvx7_ArgHandle(lua_State *L, int k);

// Pushes the flag as a boolean and gives 1.
int qvx7_PushFlag(lua_State *L, bool flag);

// Pushes a real number for a script, one below the normal floats as 0, and gives 1. Every real
// number a script reads is handed over through here, so none is subnormal.
int qvx7_PushReal(lua_State *L, double value);

// Pushes the floats as Lua numbers, as qvx7_PushReal does, and gives their count.
int qvx7_PushFloats(lua_State *L, const float *values, int count);

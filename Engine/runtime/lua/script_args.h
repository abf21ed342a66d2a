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

// Reads `count` real-number arguments from k on as 32-bit floats into values when every one is a
// finite number, a numeric text or missing (0), and gives true; otherwise (a text such as "3m", a
// flag, a table, a number that is not finite) leaves values as they were, notes
// the call as refused (qvx7_NoteRefusedCall) and gives false. Setters refuse such values whole: a
// value that is not a number cannot be drawn, heard or placed, and a level saved with one would not
// load.
bool qvx7_ArgFiniteFloats(lua_State *L, int k, float *values, int count);

// Script calls that refuse what they are given: an unknown key, a handle, number or name that names
// nothing living, a value the setter does not take as given. Every refusal of the script functions
// goes through here, so that a level load can tell whether the generated part of its script was
// taken whole (a hand edit, or a line of a newer program, that this build drops would otherwise be
// dropped again by the next save). The script's line is that of the Lua code that made the call.
void qvx7_NoteRefusedCall(lua_State *L);
// Notes the call as refused and gives 0, the count of its results: `default: return
// qvx7_RefuseCall(L);` for a key the function does not know.
int qvx7_RefuseCall(lua_State *L);
// Gives `taken`, noting the call as refused when it is false.
bool qvx7_Taken(lua_State *L, bool taken);
// Gives `found`, noting the call as refused when it is null (a handle lookup that found nothing).
template <class Record>
Record *qvx7_Found(lua_State *L, Record *found)
{
    if (!found) qvx7_NoteRefusedCall(L);
    return found;
}
// Starts counting refused calls anew; qvx7_RefusedCallsSinceWatch gives how many were refused since,
// and the script line of the first of them in `firstLine` (0 when Lua had none).
void qvx7_WatchRefusedCalls(void);
uint32_t qvx7_RefusedCallsSinceWatch(int *firstLine);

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

// The script functions drawVertex and drawLine: placing a vertex, and joining the selection to a point.
#pragma once

#include <lua.hpp>

void qvx7_DrawLine(float x, float y, float z);

// drawVertex(x, y, z): places a vertex as qvx7_CreateVertex_3f does; three numbers, no results.
// Numbers that are not all finite as floats do nothing, here and in drawLine.
int l_drawVertex(lua_State *L);

// drawLine(x, y, z): three numbers, no results.
int l_drawLine(lua_State *L);

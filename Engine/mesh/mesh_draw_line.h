// The script function drawLine: joining the selected vertices to a point, closing triangles.
#pragma once

#include <lua.hpp>

void qvx7_DrawLine(float x, float y, float z);

// drawLine(x, y, z): three numbers, no results.
int l_drawLine(lua_State *L);

// The four Lua functions on text boxes; they read their arguments from the Lua stack and push their
// results themselves. A number k outside 1 to gNumTextboxes does nothing and returns no value.
#pragma once

#include <lua.hpp>

// k, size, x, y, red, green, blue, alpha, font name, text: sets them all, then measures the rectangle.
// A size, place or colour that is not finite is refused with a console line, and nothing is set.
int qvx7_SetTextboxInfo_4i4f2s(lua_State *L);
// k: size, x, y, red, green, blue, alpha, font name, text.
int qvx7_GetTextboxInfo_i_3i4f2s(lua_State *L);
// k: removes text box k.
int qvx7_DeleteTextbox_i(lua_State *L);
// The number of text boxes.
int qvx7_GetNumberOfTextboxes__i(lua_State *L);

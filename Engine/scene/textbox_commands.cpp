// The four Lua functions on text boxes; they read their arguments from the Lua stack and push their
// results themselves. A number k outside 1 to gNumTextboxes does nothing and returns no value.
#include "scene/textbox_commands.h"

#include "runtime/lua/script_args.h"
#include "scene/scene_globals.h"
#include "scene/textbox.h"

int qvx7_SetTextboxInfo_4i4f2s(lua_State *L)
{
    Textbox *box = qvx7_GetTextbox(qvx7_ArgInt(L, 1));
    if (!box || !qvx7_TextboxArgsFinite(L, 2, 7)) return 0;
    box->size = qvx7_ArgInt(L, 2);
    qvx7_PlaceTextbox(box, qvx7_ArgInt(L, 3), qvx7_ArgInt(L, 4));
    for (int c = 0; c < 4; c++) box->colour[c] = qvx7_ArgFloat(L, 5 + c);
    qvx7_SetTextboxFont(box, qvx7_ArgText(L, 9));
    qvx7_SetTextboxText(box, qvx7_ArgText(L, 10));
    qvx7_MeasureTextbox(box);
    return 0;
}

int qvx7_GetTextboxInfo_i_3i4f2s(lua_State *L)
{
    const Textbox *box = qvx7_GetTextbox(qvx7_ArgInt(L, 1));
    if (!box) return 0;
    lua_pushnumber(L, box->size);
    lua_pushnumber(L, box->left);
    lua_pushnumber(L, box->top);
    qvx7_PushFloats(L, box->colour, 4);
    lua_pushstring(L, qvx7_TextboxFontName(box));
    lua_pushstring(L, box->text);
    return 9;
}

int qvx7_DeleteTextbox_i(lua_State *L)
{
    qvx7_DeleteTextbox(qvx7_ArgInt(L, 1));
    return 0;
}

int qvx7_GetNumberOfTextboxes__i(lua_State *L)
{
    lua_pushnumber(L, gNumTextboxes);
    return 1;
}

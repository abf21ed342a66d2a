// Game-script functions of the keyboard, the mouse button and the game clock.
#include "app/script/script_input.h"

#include "platform/platform.h"
#include "runtime/loop/game_clock.h"
#include "runtime/loop/loop_globals.h"
#include "runtime/lua/script_args.h"
#include "runtime/shell/keyboard.h"
#include "runtime/shell/mouse.h"
#include "runtime/shell/shell_globals.h"

// ---------------------------------------------------------------- key

// key(key, mode): pressed in this pass for a mode starting with n, released for o, else down.
int l_key(lua_State *L)
{
    int32_t key;
    if (lua_type(L, 1) == LUA_TNUMBER) {
        uint32_t number = qvx7_SaturateToUInt32(lua_tonumber(L, 1));
        key = number > kLastSpecialKey ? -1 : (int32_t)number;
    } else if (lua_type(L, 1) == LUA_TSTRING) {
        key = (int8_t)lua_tostring(L, 1)[0];
    } else {
        key = -1;  // a missing key is never down
    }
    const char *mode = qvx7_ArgText(L, 2);
    bool result;
    if (mode[0] == 'n')
        result = qvx7_IsKeyDownNow(key);
    else if (mode[0] == 'o')
        result = qvx7_IsKeyReleased(key);
    else
        result = qvx7_IsKeyDown(key);
    lua_pushboolean(L, result);
    return 1;
}

// ---------------------------------------------------------------- input

struct KeyName {
    int number;
    const char *name;
};

static const KeyName kKeyNames[] = {
    {8, "Delete"}, {9, "Tab"}, {27, "Escape"}, {32, "Space"}, {256, "Hat"}, {260, "End"},
    {298, "Numpad *"}, {308, "Forward Delete"}, {309, "Return"}, {310, "Shift"}, {311, "Control"},
    {314, "Caps-Lock"}, {315, "Option"}, {330, "Home"}, {331, "Left arrow"}, {332, "Up arrow"},
    {333, "Right arrow"}, {334, "Down arrow"}, {341, "Help"}, {346, "Numpad 0"}, {347, "Numpad 1"},
    {348, "Numpad 2"}, {349, "Numpad 3"}, {350, "Numpad 4"}, {351, "Numpad 5"}, {352, "Numpad 6"},
    {353, "Numpad 7"}, {354, "Numpad 8"}, {355, "Numpad 9"}, {356, "Numpad multiply"},
    {360, "Numpad decimal"}, {361, "Numpad Divide"}, {381, "Numpad Equal"}, {382, "Hat/Tilde"},
    {383, "-"}, {384, "="}, {385, "`"}, {386, "Numlock"}, {387, "["}, {388, ";"}, {389, "'"},
    {390, "\\"}, {391, ","}, {392, "."}, {393, "/"}, {394, "]"}, {419, "Numpad +"},
    {421, "Numpad -"}, {459, "Page down"}, {460, "Page up"}, {461, "Enter"}, {462, "Command"},
};

static const char *qvx7_KeyNameOf(int number)
{
    for (const KeyName &entry : kKeyNames)
        if (entry.number == number)
            return entry.name;
    return nullptr;
}

// Whether input looks at key number k: digits, lower-case letters, keypad digits and the blank, and
// outside text mode the accepted special keys.
static bool qvx7_InputLooksAt(int k, bool textMode)
{
    if ((k >= '0' && k <= '9') || (k >= 'a' && k <= 'z') || (k >= 346 && k <= 355) || k == ' ')
        return true;
    return !textMode && qvx7_IsAcceptedSpecialKeyCode(k);
}

// input(textMode): the last key number pressed in this pass as (character, number, name), or nil.
int l_input(lua_State *L)
{
    bool textMode = qvx7_ArgFlag(L, 1);
    bool shift = qvx7_IsKeyDown(310), capsLock = qvx7_IsKeyDown(314);
    int found = -1;
    for (int k = 0; k <= 511; k++) {
        if (!qvx7_InputLooksAt(k, textMode) || !qvx7_IsKeyDownNow(k))
            continue;
        int r = k;
        if (textMode && (shift || capsLock)) {
            if (k >= 'a' && k <= 'z')
                r = k - 32;
            else if (shift && k >= '0' && k <= '9')
                r = k - 16;
        }
        found = r;
    }
    if (found < 0) {
        lua_pushnil(L);
        return 1;
    }
    char character = (char)(found <= 300 ? found : (found - 300) % 256);
    lua_pushlstring(L, &character, character ? 1 : 0);
    lua_pushnumber(L, found);
    const char *name = qvx7_KeyNameOf(found);
    if (name)
        lua_pushstring(L, name);
    else
        lua_pushvalue(L, -2);
    return 3;
}

// ---------------------------------------------------------------- ascii, click, time, passed

int l_ascii(lua_State *L)
{
    int32_t code = qvx7_ArgInt(L, 1);
    char character = (char)(((code % 256) + 256) % 256);
    lua_pushlstring(L, &character, character ? 1 : 0);
    return 1;
}

// click(mode): a new press in this pass for a mode starting with n, its release for o, else the
// button down over the view. New presses and releases are those of gScriptPress: a button that was
// already down when the pointer came into the view, or when the game started or ended, has neither.
int l_click(lua_State *L)
{
    const char *mode = qvx7_ArgText(L, 1);
    bool pressed = gScriptPress != 0, wasPressed = gOldScriptPress != 0;
    bool result;
    if (mode[0] == 'n')
        result = pressed && !wasPressed;
    else if (mode[0] == 'o')
        result = !pressed && wasPressed;
    else
        result = gMouseButtons[0] != 0;
    lua_pushboolean(L, result);
    return 1;
}

int l_time(lua_State *L)
{
    lua_pushnumber(L, gFloatTime * 0.000001);
    return 1;
}

int l_passed(lua_State *L)
{
    lua_pushnumber(L, (curMicros - prevMicros) * 0.000001 * gGameSpeedFactor);
    return 1;
}

// ---------------------------------------------------------------- beep, quit

int l_beep(lua_State *L)
{
    plat_Beep();
    return 0;
}

// Ends the event loop once the running handler returns; the program then shuts down.
int l_quit(lua_State *L)
{
    plat_QuitApplicationEventLoop();
    return 0;
}

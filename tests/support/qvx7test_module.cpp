// The test-only Lua module "qvx7test": injects keyboard and mouse input into the X server with XTest,
// so that a script test drives the engine's input pass by pass. Each call waits until the server has
// the event.
//   qvx7test.key(xkbName, down)   qvx7test.button(n, down)   qvx7test.motion(dx, dy)
//   qvx7test.warp(h, v)
#include <cstring>

#include <lua.hpp>
#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>

static Display *sDisplay;

static Display *qvx7test_Display(void)
{
    if (!sDisplay)
        sDisplay = XOpenDisplay(nullptr);
    return sDisplay;
}

// The X keycode of an XKB key name ("AC01", "LFSH", "KP7"), 0 when there is none.
static int qvx7test_Keycode(Display *dpy, const char *name)
{
    XkbDescPtr xkb = XkbGetMap(dpy, 0, XkbUseCoreKbd);
    if (!xkb)
        return 0;
    int found = 0;
    if (XkbGetNames(dpy, XkbKeyNamesMask, xkb) == Success && xkb->names && xkb->names->keys)
        for (int x = xkb->min_key_code; x <= xkb->max_key_code && !found; x++)
            if (strncmp(xkb->names->keys[x].name, name, XkbKeyNameLength) == 0 && strlen(name) <= XkbKeyNameLength)
                found = x;
    XkbFreeKeyboard(xkb, 0, True);
    return found;
}

static int qvx7test_key(lua_State *L)
{
    Display *dpy = qvx7test_Display();
    int keycode = dpy ? qvx7test_Keycode(dpy, luaL_checkstring(L, 1)) : 0;
    if (!keycode)
        return luaL_error(L, "no key %s", lua_tostring(L, 1));
    XTestFakeKeyEvent(dpy, keycode, lua_toboolean(L, 2), CurrentTime);
    XSync(dpy, False);
    return 0;
}

static int qvx7test_button(lua_State *L)
{
    Display *dpy = qvx7test_Display();
    if (!dpy)
        return luaL_error(L, "no X display");
    XTestFakeButtonEvent(dpy, (unsigned)luaL_checkinteger(L, 1), lua_toboolean(L, 2), CurrentTime);
    XSync(dpy, False);
    return 0;
}

static int qvx7test_motion(lua_State *L)
{
    Display *dpy = qvx7test_Display();
    if (!dpy)
        return luaL_error(L, "no X display");
    XTestFakeRelativeMotionEvent(dpy, (int)luaL_checkinteger(L, 1), (int)luaL_checkinteger(L, 2), CurrentTime);
    XSync(dpy, False);
    return 0;
}

static int qvx7test_warp(lua_State *L)
{
    Display *dpy = qvx7test_Display();
    if (!dpy)
        return luaL_error(L, "no X display");
    XWarpPointer(dpy, None, DefaultRootWindow(dpy), 0, 0, 0, 0, (int)luaL_checkinteger(L, 1),
                 (int)luaL_checkinteger(L, 2));
    XSync(dpy, False);
    return 0;
}

extern "C" int luaopen_qvx7test(lua_State *L)
{
    static const luaL_Reg functions[] = {
        {"key", qvx7test_key}, {"button", qvx7test_button}, {"motion", qvx7test_motion},
        {"warp", qvx7test_warp}, {nullptr, nullptr}};
    luaL_register(L, "qvx7test", functions);
    return 1;
}

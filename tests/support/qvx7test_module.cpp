// The test-only Lua module "qvx7test": injects keyboard and mouse input into the X server with XTest,
// so that a script test drives the engine's input pass by pass. Each call waits until the server has
// the event; given a delay (milliseconds), it returns at once and the server makes the event that much
// after the one before (a held menu runs FLTK's own event loop, in which the script's passes stop).
// It also compares the frame on screen with a reference image, and reads a pixel of a PNG file.
//   qvx7test.key(xkbName, down [, delayMs])   qvx7test.button(n, down [, delayMs])   qvx7test.motion(dx, dy)
//   qvx7test.warp(h, v [, delayMs])   qvx7test.compareFrame(name) -> "" when it matches, else why not
//   qvx7test.focusAway(away): a window of the module's own takes the keyboard focus (true), as when the
//   user turns to another program, or gives it back to the window under the pointer (false)
//   qvx7test.closeWindow(): the close request a window manager's taskbar sends (WM_DELETE_WINDOW), to
//   every shown top-level window that takes one, without moving the focus
//   qvx7test.pngPixel(path, x, y) -> r, g, b, a of the pixel x, y from the top-left (nothing when the
//   file cannot be read or the pixel lies outside it)
#include <cstring>
#include <string>

#include <sys/stat.h>

#include <lua.hpp>

#include "../render/images/reference_image.h"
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
    const lua_Integer delay = luaL_optinteger(L, 3, 0);
    XTestFakeKeyEvent(dpy, keycode, lua_toboolean(L, 2), delay > 0 ? (unsigned long)delay : CurrentTime);
    if (delay > 0)
        XFlush(dpy);
    else
        XSync(dpy, False);
    return 0;
}

static int qvx7test_button(lua_State *L)
{
    Display *dpy = qvx7test_Display();
    if (!dpy)
        return luaL_error(L, "no X display");
    const lua_Integer delay = luaL_optinteger(L, 3, 0);
    XTestFakeButtonEvent(dpy, (unsigned)luaL_checkinteger(L, 1), lua_toboolean(L, 2),
                         delay > 0 ? (unsigned long)delay : CurrentTime);
    if (delay > 0)
        XFlush(dpy);
    else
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
    const int h = (int)luaL_checkinteger(L, 1), v = (int)luaL_checkinteger(L, 2);
    const lua_Integer delay = luaL_optinteger(L, 3, 0);
    if (delay > 0) {
        XTestFakeMotionEvent(dpy, DefaultScreen(dpy), h, v, (unsigned long)delay);
        XFlush(dpy);
        return 0;
    }
    XWarpPointer(dpy, None, DefaultRootWindow(dpy), 0, 0, 0, 0, h, v);
    XSync(dpy, False);
    return 0;
}

static int qvx7test_focusAway(lua_State *L)
{
    Display *dpy = qvx7test_Display();
    if (!dpy)
        return luaL_error(L, "no X display");
    static Window other;
    if (!lua_toboolean(L, 1)) {
        XSetInputFocus(dpy, PointerRoot, RevertToPointerRoot, CurrentTime);
        XSync(dpy, False);
        return 0;
    }
    if (!other) {
        other = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 20, 20, 0, 0, 0);
        XSelectInput(dpy, other, ExposureMask);
        XMapWindow(dpy, other);
        XEvent shown;
        XWindowEvent(dpy, other, ExposureMask, &shown);   // focus goes only to a window that is shown
    }
    XSetInputFocus(dpy, other, RevertToPointerRoot, CurrentTime);
    XSync(dpy, False);
    return 0;
}

static int qvx7test_closeWindow(lua_State *L)
{
    Display *dpy = qvx7test_Display();
    if (!dpy)
        return luaL_error(L, "no X display");
    const Atom protocols = XInternAtom(dpy, "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(dpy, "WM_DELETE_WINDOW", False);
    Window root, parent, *children = nullptr;
    unsigned n = 0;
    XQueryTree(dpy, DefaultRootWindow(dpy), &root, &parent, &children, &n);
    for (unsigned i = 0; i < n; i++) {
        XWindowAttributes attributes;
        Atom *taken = nullptr;
        int count = 0;
        if (!XGetWindowAttributes(dpy, children[i], &attributes) || attributes.map_state != IsViewable ||
            !XGetWMProtocols(dpy, children[i], &taken, &count))
            continue;
        for (int k = 0; k < count; k++) {
            if (taken[k] != deleteWindow)
                continue;
            XEvent e = {};
            e.xclient.type = ClientMessage;
            e.xclient.window = children[i];
            e.xclient.message_type = protocols;
            e.xclient.format = 32;
            e.xclient.data.l[0] = (long)deleteWindow;
            e.xclient.data.l[1] = CurrentTime;
            XSendEvent(dpy, children[i], False, NoEventMask, &e);
        }
        XFree(taken);
    }
    if (children)
        XFree(children);
    XSync(dpy, False);
    return 0;
}

// The last frame drawn in the game window (the size of the viewport) against the reference of that
// name. It is read from the back buffer: Mesa's software renderer keeps the frame there after the
// swap, while its front buffer of a window reads back black.
static int qvx7test_compareFrame(lua_State *L)
{
    const char *name = luaL_checkstring(L, 1);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    glReadBuffer(GL_BACK);
    const reference_image::Image frame = reference_image::ReadFrame(viewport[2], viewport[3]);
    lua_pushstring(L, reference_image::CompareWithReference(name, frame).c_str());
    return 1;
}

// The image last read stays decoded while its file keeps its name, size and change time: a test
// reads thousands of pixels from one screenshot.
static const reference_image::Image *qvx7test_CachedPng(const char *path)
{
    static reference_image::Image image;
    static std::string cachedPath;
    static struct stat cachedStat;
    struct stat now;
    if (stat(path, &now) != 0)
        return nullptr;
    if (cachedPath == path && now.st_size == cachedStat.st_size && now.st_mtim.tv_sec == cachedStat.st_mtim.tv_sec &&
        now.st_mtim.tv_nsec == cachedStat.st_mtim.tv_nsec)
        return &image;
    cachedPath.clear();
    if (!reference_image::ReadPng(path, &image))
        return nullptr;
    cachedPath = path;
    cachedStat = now;
    return &image;
}

static int qvx7test_pngPixel(lua_State *L)
{
    const reference_image::Image *found = qvx7test_CachedPng(luaL_checkstring(L, 1));
    const lua_Integer x = luaL_checkinteger(L, 2), y = luaL_checkinteger(L, 3);
    if (!found || x < 0 || y < 0 || x >= found->width || y >= found->height)
        return 0;
    const reference_image::Image &image = *found;
    const uint8_t *p = &image.rgba[4 * ((size_t)y * image.width + x)];
    for (int c = 0; c < 4; c++)
        lua_pushinteger(L, p[c]);
    return 4;
}

extern "C" int luaopen_qvx7test(lua_State *L)
{
    static const luaL_Reg functions[] = {
        {"key", qvx7test_key}, {"button", qvx7test_button}, {"motion", qvx7test_motion},
        {"warp", qvx7test_warp}, {"compareFrame", qvx7test_compareFrame},
        {"focusAway", qvx7test_focusAway}, {"closeWindow", qvx7test_closeWindow},
        {"pngPixel", qvx7test_pngPixel}, {nullptr, nullptr}};
    luaL_register(L, "qvx7test", functions);
    return 1;
}

// Keyboard and mouse on X11: live key map, XKB keymap snapshot, pointer, counted cursor hiding,
// warping, mouse-look decoupling and the wheel hook. Uses FLTK's display connection.
#include "platform/plat_input.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/XKBlib.h>
#include <X11/extensions/Xfixes.h>
#include <cstring>

#include "platform/keymap/keycodes.h"
#include "platform/x11/plat_x11.h"

// ---------------------------------------------------------------- state of the layer

static bool sXkbChecked, sHasXkb;
static int sXkbEventBase;
static int sKeymapGeneration;            // counted up when the server's keymap changes
static int sKeyboardGroup;               // current XKB group
static int8_t sCodeOfX[kSnapshotKeycodes];
static bool sCommandToo[kSnapshotKeycodes];
static bool sKeycodeMapBuilt;
static KeymapSnapshot sSnapshot;
// Keys pressed since the last pass's reading, for the keys that were up at it: a tap between two
// passes is down in the next reading. Keys down at the reading are not latched, so that an
// autorepeat press of a held key never outlasts its release. A tap keeps the modifiers held at its
// press and its place among the taps of the gap (1, 2, ...). A key let go and pressed again in the
// gap keeps that second press too (S, then Ctrl+S), for the pass after the one that shows the first.
// An autorepeat press of a key held comes right after a release of it of the same time, so it is no
// second press.
static bool sTappedSincePass[kSnapshotKeycodes];
static unsigned sTapModifiers[kSnapshotKeycodes];
static unsigned sTapOrder[kSnapshotKeycodes];
static bool sReleasedSinceTap[kSnapshotKeycodes];
static XKeyEvent sLastKeyEvent;
static bool sTappedAgain[kSnapshotKeycodes];
static unsigned sAgainModifiers[kSnapshotKeycodes];
static unsigned sAgainOrder[kSnapshotKeycodes];
static unsigned sTapsInGap;
static bool sDownAtPass[kSnapshotKeycodes];
static bool sShownByTap[kSnapshotKeycodes];   // the last pass showed the key only for its tap
static bool sTapsHeldBack;                     // the last reading left taps latched for a later pass
static const unsigned kTapModifierMask = ShiftMask | ControlMask | Mod1Mask | Mod4Mask;

static int sHideCount;                   // hides minus shows, never below 0
static bool sHasXFixes;
static bool sDecoupled;
static PlatPoint sFrozen;                // where the pointer stood when it was decoupled
static PlatPoint sLastPointer;           // last reading, for deltas while coupled
static void (*sWheelHandler)(int axis, float delta);
static int qvx7_ButtonHandler(void *event, void *);   // counts the left button's presses and releases

static Display *qvx7_Display(void)
{
    return fl_display;
}

// ---------------------------------------------------------------- XKB keymap

static int qvx7_KeyPressHandler(void *event, void *)
{
    const XEvent *xe = (const XEvent *)event;
    if ((xe->type != KeyPress && xe->type != KeyRelease) || xe->xkey.keycode >= kSnapshotKeycodes)
        return 0;
    const unsigned x = xe->xkey.keycode;
    const bool autorepeat = xe->type == KeyPress && sLastKeyEvent.type == KeyRelease &&
                            sLastKeyEvent.keycode == x && sLastKeyEvent.time == xe->xkey.time;
    sLastKeyEvent = xe->xkey;
    if (xe->type == KeyRelease) {
        sReleasedSinceTap[x] = sTappedSincePass[x];
    } else if (!sDownAtPass[x] && !sTappedSincePass[x]) {
        sTappedSincePass[x] = true;
        sReleasedSinceTap[x] = false;
        sTapModifiers[x] = xe->xkey.state & kTapModifierMask;
        sTapOrder[x] = ++sTapsInGap;
    } else if (sTappedSincePass[x] && sReleasedSinceTap[x] && !autorepeat && !sTappedAgain[x]) {
        sTappedAgain[x] = true;
        sAgainModifiers[x] = xe->xkey.state & kTapModifierMask;
        sAgainOrder[x] = ++sTapsInGap;
    }
    return 0;
}

// XKB notifications: a new keymap or a group change changes the layout id.
static int qvx7_XkbEventHandler(void *event, void *)
{
    XEvent *xe = (XEvent *)event;
    if (!sHasXkb || xe->type != sXkbEventBase + XkbEventCode)
        return 0;
    XkbEvent *xkb = (XkbEvent *)xe;
    if (xkb->any.xkb_type == XkbNewKeyboardNotify || xkb->any.xkb_type == XkbMapNotify)
        sKeymapGeneration++;
    else if (xkb->any.xkb_type == XkbStateNotify)
        sKeyboardGroup = xkb->state.group;
    return 0;
}

static bool qvx7_CheckExtensions(void)
{
    Display *dpy = qvx7_Display();
    if (!dpy)
        return false;
    if (sXkbChecked)
        return sHasXkb;
    sXkbChecked = true;
    int opcode, error, major = XkbMajorVersion, minor = XkbMinorVersion;
    sHasXkb = XkbQueryExtension(dpy, &opcode, &sXkbEventBase, &error, &major, &minor);
    if (!sHasXkb)
        return false;
    XkbSelectEvents(dpy, XkbUseCoreKbd, XkbNewKeyboardNotifyMask | XkbMapNotifyMask,
                    XkbNewKeyboardNotifyMask | XkbMapNotifyMask);
    XkbSelectEventDetails(dpy, XkbUseCoreKbd, XkbStateNotify, XkbGroupStateMask, XkbGroupStateMask);
    XkbStateRec state;
    if (XkbGetState(dpy, XkbUseCoreKbd, &state) == Success)
        sKeyboardGroup = state.group;
    Fl::add_system_handler(qvx7_XkbEventHandler, nullptr);
    Fl::add_system_handler(qvx7_KeyPressHandler, nullptr);
    Fl::add_system_handler(qvx7_ButtonHandler, nullptr);
    int event, fixesError;
    sHasXFixes = XFixesQueryExtension(dpy, &event, &fixesError);
    return true;
}

// Reads the server's keymap for the current group into the snapshot; false when it has none.
static bool qvx7_ReadKeymapSnapshot(KeymapSnapshot *snapshot)
{
    Display *dpy = qvx7_Display();
    memset(snapshot, 0, sizeof *snapshot);
    XkbDescPtr xkb = XkbGetMap(dpy, XkbKeyTypesMask | XkbKeySymsMask, XkbUseCoreKbd);
    if (!xkb)
        return false;
    if (XkbGetNames(dpy, XkbKeyNamesMask | XkbGroupNamesMask, xkb) != Success || !xkb->names ||
        !xkb->names->keys) {
        XkbFreeKeyboard(xkb, 0, True);
        return false;
    }
    for (int x = xkb->min_key_code; x <= xkb->max_key_code && x < kSnapshotKeycodes; x++) {
        memcpy(snapshot->keys[x].name, xkb->names->keys[x].name, XkbKeyNameLength);
        int groups = XkbKeyNumGroups(xkb, x);
        if (groups == 0)
            continue;
        int group = sKeyboardGroup < groups ? sKeyboardGroup : 0;
        int width = XkbKeyGroupWidth(xkb, x, group);
        for (int level = 0; level < kSnapshotLevels && level < width; level++)
            snapshot->keys[x].keysyms[level] = (uint32_t)XkbKeySymEntry(xkb, x, level, group);
    }
    Atom groupName = xkb->names->groups[sKeyboardGroup & 3];
    if (groupName != None) {
        char *name = XGetAtomName(dpy, groupName);
        if (name) {
            strncpy(snapshot->layoutName, name, sizeof snapshot->layoutName - 1);
            XFree(name);
        }
    }
    XkbFreeKeyboard(xkb, 0, True);
    return true;
}

// The X keycode → engine key code map of the snapshot.
static void qvx7_BuildKeycodeMap(const KeymapSnapshot *snapshot)
{
    for (int x = 0; x < kSnapshotKeycodes; x++) {
        sCodeOfX[x] = (int8_t)qvx7_KeyCodeOfXkbName(snapshot->keys[x].name);
        sCommandToo[x] = qvx7_XkbNameIsCommandToo(snapshot->keys[x].name);
    }
    sKeycodeMapBuilt = true;
}

void platinput_ForgetTap(unsigned keycode)
{
    if (keycode >= kSnapshotKeycodes)
        return;
    if (sTappedAgain[keycode])
        sTappedAgain[keycode] = false;
    else
        sTappedSincePass[keycode] = false;
}

int plat_LayoutId(void)
{
    return (sKeymapGeneration * 4 + sKeyboardGroup) & 0xFFFF;
}

int plat_BuildLayoutTable(uint16_t table[385])
{
    bool ok = qvx7_CheckExtensions() && qvx7_ReadKeymapSnapshot(&sSnapshot);
    if (!ok)
        memset(&sSnapshot, 0, sizeof sSnapshot);
    qvx7_FillLayoutTable(&sSnapshot, (uint16_t)plat_LayoutId(), table);
    qvx7_BuildKeycodeMap(&sSnapshot);
    return ok ? 0 : -192;
}

int plat_KeyCodeToChar(int code)
{
    return qvx7_CharacterOfKeyCode(&sSnapshot, code);
}

// The server's key bits (XQueryKeymap's 32 bytes); false without a display or its keycode map.
static bool qvx7_QueryKeys(char keys[32])
{
    Display *dpy = qvx7_Display();
    if (!dpy || !qvx7_CheckExtensions())
        return false;
    if (!sKeycodeMapBuilt) {
        KeymapSnapshot snapshot;
        if (!qvx7_ReadKeymapSnapshot(&snapshot))
            return false;
        qvx7_BuildKeycodeMap(&snapshot);
    }
    XQueryKeymap(dpy, keys);
    return true;
}

static void qvx7_SetKeyOfX(uint8_t map[16], int x)
{
    if (sCodeOfX[x] >= 0)
        map[sCodeOfX[x] >> 3] |= (uint8_t)(1 << (sCodeOfX[x] & 7));
    if (sCommandToo[x])
        map[kCommandKeyCode >> 3] |= (uint8_t)(1 << (kCommandKeyCode & 7));
}

static bool qvx7_BitOfX(const char keys[32], int x)
{
    return (keys[x >> 3] >> (x & 7)) & 1;
}

void plat_GetKeys(uint8_t map[16])
{
    memset(map, 0, 16);
    char keys[32];
    if (!qvx7_QueryKeys(keys))
        return;
    for (int x = 0; x < kSnapshotKeycodes; x++)
        if (qvx7_BitOfX(keys, x))
            qvx7_SetKeyOfX(map, x);
}

static bool qvx7_IsModifierOfX(int x)
{
    const int code = sCodeOfX[x];
    return sCommandToo[x] || code == kCommandKeyCode || code == kShiftKeyCode || code == kOptionKeyCode ||
           code == kControlKeyCode;
}

// The earliest tap of a key that is not a modifier, or -1 when the gap had none.
static int qvx7_LeadingTap(void)
{
    int lead = -1;
    for (int x = 0; x < kSnapshotKeycodes; x++)
        if (sTappedSincePass[x] && !qvx7_IsModifierOfX(x) && (lead < 0 || sTapOrder[x] < sTapOrder[lead]))
            lead = x;
    return lead;
}

static void qvx7_SetCode(uint8_t map[16], int code, bool down)
{
    if (down)
        map[code >> 3] |= (uint8_t)(1 << (code & 7));
    else
        map[code >> 3] &= (uint8_t)~(1 << (code & 7));
}

// A pass that shows taps shows the modifiers as they were held at the press of its earliest tap,
// whatever the reading says: Ctrl let go in the gap after Ctrl+S still makes Ctrl+S, and Ctrl pressed
// after a plain S does not. Taps of the gap typed with other modifiers are not shown in this pass:
// they stay latched for the next one, which shows them with their own modifiers; so does a key's
// second press of the gap, for the pass after the one that shows its first. Control counts as
// Command too, as either Super key does.
void plat_GetPassKeys(uint8_t map[16], uint8_t pressedAgain[16])
{
    memset(map, 0, 16);
    memset(pressedAgain, 0, 16);
    char keys[32];
    const bool read = qvx7_QueryKeys(keys);
    const int lead = read ? qvx7_LeadingTap() : -1;
    const unsigned modifiers = lead >= 0 ? sTapModifiers[lead] : 0;
    bool anyWaits = false;
    for (int x = 0; x < kSnapshotKeycodes; x++) {
        sDownAtPass[x] = read && qvx7_BitOfX(keys, x);
        const bool waits = lead >= 0 && sTappedSincePass[x] && !sDownAtPass[x] && !qvx7_IsModifierOfX(x) &&
                           sTapModifiers[x] != modifiers;
        const bool tapShown = read && sTappedSincePass[x] && !sDownAtPass[x] && !waits;
        if (sDownAtPass[x] || tapShown)
            qvx7_SetKeyOfX(map, x);
        if (tapShown && sShownByTap[x])
            qvx7_SetKeyOfX(pressedAgain, x);
        sShownByTap[x] = tapShown;
        sTappedSincePass[x] = waits;
        if (tapShown && sTappedAgain[x] && !qvx7_IsModifierOfX(x)) {   // it waits for the next pass
            sTappedSincePass[x] = true;
            sReleasedSinceTap[x] = true;
            sTapModifiers[x] = sAgainModifiers[x];
            sTapOrder[x] = sAgainOrder[x];
        }
        if (!waits)
            sTappedAgain[x] = false;
        anyWaits = anyWaits || sTappedSincePass[x];
    }
    sTapsHeldBack = anyWaits;
    if (!anyWaits)
        sTapsInGap = 0;
    if (lead < 0)
        return;
    qvx7_SetCode(map, kShiftKeyCode, modifiers & ShiftMask);
    qvx7_SetCode(map, kOptionKeyCode, modifiers & Mod1Mask);
    qvx7_SetCode(map, kControlKeyCode, modifiers & ControlMask);
    qvx7_SetCode(map, kCommandKeyCode, modifiers & (ControlMask | Mod4Mask));
}

bool plat_TapsHeldBack(void)
{
    return sTapsHeldBack;
}

// ---------------------------------------------------------------- pointer

// The live pointer in root coordinates, and the button mask; false without a display.
static bool qvx7_QueryPointer(PlatPoint *p, unsigned int *mask)
{
    Display *dpy = qvx7_Display();
    if (!dpy)
        return false;
    Window root, child;
    int rootX, rootY, winX, winY;
    unsigned int buttons;
    if (!XQueryPointer(dpy, DefaultRootWindow(dpy), &root, &child, &rootX, &rootY, &winX, &winY, &buttons))
        return false;
    if (p) {
        p->h = rootX;
        p->v = rootY;
    }
    if (mask)
        *mask = buttons;
    return true;
}

void plat_GetGlobalMouse(PlatPoint *p)
{
    if (sDecoupled) {
        *p = sFrozen;
        return;
    }
    if (!qvx7_QueryPointer(p, nullptr))
        p->h = p->v = 0;
}

// The left button's presses on the game's drawing area and releases that no pass has shown yet, the
// last two at most, and the state after the last: a pass shows one of them to all its readings, so a
// quick click between two passes is down in one and up in the next, and a release and a new press are
// a release and then a press. A pass with none shows the pointer's own state.
static int sButtonChanges;
static bool sButtonAfter, sButtonShown, sButtonLatched;

static int qvx7_ButtonHandler(void *event, void *)
{
    const XEvent *xe = (const XEvent *)event;
    if ((xe->type != ButtonPress && xe->type != ButtonRelease) || xe->xbutton.button != Button1 ||
        !platwin_IsOwnWindow(xe->xbutton.window))
        return 0;
    // A press counts where it goes down over the drawing area; its release wherever it comes.
    const PlatPoint where = {xe->xbutton.y_root, xe->xbutton.x_root};
    if (xe->type == ButtonPress && !plat_PointIsInGameContent(where))
        return 0;
    sButtonAfter = xe->type == ButtonPress;
    sButtonChanges = sButtonChanges < 2 ? sButtonChanges + 1 : 2;
    return 0;
}

void plat_BeginButtonPass(void)
{
    qvx7_CheckExtensions();   // installs the handler that counts the presses and releases
    sButtonLatched = sButtonChanges > 0;
    if (sButtonLatched)
        sButtonShown = --sButtonChanges > 0 ? !sButtonAfter : sButtonAfter;
}

int plat_MouseButton(void)
{
    if (sButtonLatched)
        return sButtonShown ? 1 : 0;
    unsigned int mask = 0;
    return qvx7_QueryPointer(nullptr, &mask) && (mask & Button1Mask) ? 1 : 0;
}

// True when the deepest window under the point is the game window's drawing area (not a tool
// window, a menu or another application covering it).
int plat_PointIsInGameContent(PlatPoint p)
{
    Display *dpy = qvx7_Display();
    Window content = platwin_GameDrawable();
    if (!dpy || !content)
        return 0;
    Window root = DefaultRootWindow(dpy), window = root, child = None;
    for (int depth = 0; depth < 64; depth++) {
        int x, y;
        if (!XTranslateCoordinates(dpy, root, window, p.h, p.v, &x, &y, &child) || child == None)
            break;
        window = child;
    }
    return window == content;
}

void plat_WarpCursor(int h, int v)
{
    Display *dpy = qvx7_Display();
    if (!dpy)
        return;
    XWarpPointer(dpy, None, DefaultRootWindow(dpy), 0, 0, 0, 0, h, v);
    XFlush(dpy);
    sLastPointer.h = h;
    sLastPointer.v = v;
}

// ---------------------------------------------------------------- cursor

void plat_HideCursor(void)
{
    Display *dpy = qvx7_Display();
    if (++sHideCount == 1 && dpy && qvx7_CheckExtensions() && sHasXFixes) {
        XFixesHideCursor(dpy, DefaultRootWindow(dpy));
        XFlush(dpy);
    }
}

void plat_ShowCursor(void)
{
    if (sHideCount == 0)
        return;
    Display *dpy = qvx7_Display();
    if (--sHideCount == 0 && dpy && sHasXFixes) {
        XFixesShowCursor(dpy, DefaultRootWindow(dpy));
        XFlush(dpy);
    }
}

// ---------------------------------------------------------------- mouse look

void plat_DecoupleCursor(PlatPoint centre)
{
    if (sDecoupled)
        return;
    if (!qvx7_QueryPointer(&sFrozen, nullptr))
        sFrozen.h = sFrozen.v = 0;
    plat_WarpCursor(centre.h, centre.v);
    sDecoupled = true;
}

void plat_CoupleCursor(void)
{
    if (!sDecoupled)
        return;
    sDecoupled = false;
    plat_WarpCursor(sFrozen.h, sFrozen.v);
}

// The pointer's movement since the last reading. While decoupled it is measured from the centre, and
// the pointer is put back there.
void plat_GetMouseDelta(PlatPoint centre, int *dx, int *dy)
{
    *dx = *dy = 0;
    PlatPoint now;
    if (!qvx7_QueryPointer(&now, nullptr))
        return;
    PlatPoint from = sDecoupled ? centre : sLastPointer;
    *dx = now.h - from.h;
    *dy = now.v - from.v;
    sLastPointer = now;
    if (sDecoupled && (*dx || *dy))
        plat_WarpCursor(from.h, from.v);
}

// ---------------------------------------------------------------- wheel

// Wheel events that no widget used. FLTK's deltas are positive toward the user, the opposite of the
// sign the engine's handler negates.
static int qvx7_WheelEventHandler(int event)
{
    if (event != FL_MOUSEWHEEL || !sWheelHandler)
        return 0;
    if (Fl::event_dy())
        sWheelHandler(1, (float)-Fl::event_dy());
    if (Fl::event_dx())
        sWheelHandler(0, (float)-Fl::event_dx());
    return 0;
}

void plat_SetWheelHandler(void (*fn)(int axis, float delta))
{
    if (!sWheelHandler)
        Fl::add_handler(qvx7_WheelEventHandler);
    sWheelHandler = fn;
}

// Keyboard and mouse on X11: live key map, XKB keymap snapshot, pointer, counted cursor hiding,
// warping, mouse-look decoupling and the wheel hook; the queue of their events that the passes take.
// Uses FLTK's display connection.
#include "platform/plat_input.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/XKBlib.h>
#include <X11/extensions/Xfixes.h>
#include <cstring>
#include <vector>

#include "platform/input/input_queue.h"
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
// Every key press and release, left-button press and release and wheel notch that comes, in order,
// with the pointer's place at it, for the passes to take (platform/input/input_queue.h); what the
// passes showed; whether this pass reads the live state (it found the queue empty), and whether it
// shows the pointer at the place of its last event rather than where it is now. An autorepeat press of a key held comes right after a
// release of it of the same time: the two are no events.
static InputQueue sQueue;
static InputShown sShown;
static bool sPassIsLive = true;
static bool sPlaceHeld;
static bool sTurnEndRead;                // the pass's turn was read, or the pointer warped, since it began
// The warps the events still to come may have been made before: each warp's request number and how
// far it moved the pointer's path (plat_WarpCursor).
struct WarpMade {
    unsigned long request;
    int h, v;
};
static std::vector<WarpMade> sWarpsMade;
static InputPass sPass;                  // what this pass took from the queue
static bool sPassKeysRead = true;        // a pass read the keys of what was taken last
static XKeyEvent sLastKeyEvent;

static int sHideCount;                   // hides minus shows, never below 0
static bool sHasXFixes;
static bool sDecoupled;
static PlatPoint sFrozen;                // where the pointer stood when it was decoupled
static PlatPoint sLastPointer;           // last reading, for deltas while coupled
static void (*sWheelHandler)(int axis, float delta);
static int (*sAreaOf)(PlatPoint place);   // the view under a place, for the queue's events
static int qvx7_ButtonHandler(void *event, void *);   // queues the left button's presses and releases
static bool qvx7_IsModifierOfX(int x);

static Display *qvx7_Display(void)
{
    return fl_display;
}

// Whether the server made the event (whose serial is the last request of ours it had carried out)
// before it carried out the request.
static bool qvx7_MadeBefore(unsigned long serial, unsigned long request)
{
    return (long)(serial - request) < 0;
}

// An event comes after the warps that the server had carried out when it made it, and so does every
// later event: those warps are forgotten.
static void qvx7_ForgetWarpsDone(unsigned long serial)
{
    size_t done = 0;
    while (done < sWarpsMade.size() && !qvx7_MadeBefore(serial, sWarpsMade[done].request))
        done++;
    sWarpsMade.erase(sWarpsMade.begin(), sWarpsMade.begin() + done);
}

static int qvx7_WarpEventHandler(void *event, void *)
{
    qvx7_ForgetWarpsDone(((const XEvent *)event)->xany.serial);
    return 0;
}

// An event the server made before it carried out a warp did not wait in the queue when the warp moved
// the places there: its own place is on the path from before the warp, and moves with it here.
static PlatPoint qvx7_PlaceAfterWarps(PlatPoint place, unsigned long serial)
{
    qvx7_ForgetWarpsDone(serial);
    for (const WarpMade &warp : sWarpsMade) {
        place.h += warp.h;
        place.v += warp.v;
    }
    return place;
}

// The event at the place of the X event with that serial, over the area the program's finder gives
// it.
static InputEvent qvx7_EventAt(InputKind kind, PlatPoint place, unsigned long serial)
{
    place = qvx7_PlaceAfterWarps(place, serial);
    InputEvent event = {};
    event.kind = kind;
    event.place = place;
    event.area = sAreaOf ? sAreaOf(place) : 0;
    return event;
}

static void qvx7_ShowLiveState(void);

// Queues the event. When the queue lets everything go at its cap, the events that come after are
// changes of the keys and button as they are now, not as the last pass showed them.
static void qvx7_QueueInput(const InputEvent &event)
{
    if (!qvx7_AppendInput(&sQueue, event))
        qvx7_ShowLiveState();
}

// ---------------------------------------------------------------- XKB keymap

// Whether the release is the first half of an autorepeat pair: the press of the same key at the same
// time comes next (FLTK takes that press as a repeat without showing it to the system handlers).
static bool qvx7_ReleaseRepeats(const XKeyEvent &release)
{
    Display *dpy = qvx7_Display();
    if (!dpy || XEventsQueued(dpy, QueuedAfterReading) == 0)
        return false;
    XEvent next;
    XPeekEvent(dpy, &next);
    return next.type == KeyPress && next.xkey.keycode == release.keycode && next.xkey.time == release.time;
}

static int qvx7_KeyEventHandler(void *event, void *)
{
    const XEvent *xe = (const XEvent *)event;
    if ((xe->type != KeyPress && xe->type != KeyRelease) || xe->xkey.keycode >= kSnapshotKeycodes)
        return 0;
    const unsigned x = xe->xkey.keycode;
    const bool autorepeat = xe->type == KeyPress && sLastKeyEvent.type == KeyRelease &&
                            sLastKeyEvent.keycode == x && sLastKeyEvent.time == xe->xkey.time;
    sLastKeyEvent = xe->xkey;
    if (autorepeat) {
        qvx7_DropLastKeyEvent(&sQueue, x, false);
        return 0;
    }
    if (xe->type == KeyRelease && qvx7_ReleaseRepeats(xe->xkey))
        return 0;
    InputEvent key = qvx7_EventAt(kInputKey, {xe->xkey.y_root, xe->xkey.x_root}, xe->xkey.serial);
    key.down = xe->type == KeyPress;
    key.key = (uint8_t)x;
    key.modifier = qvx7_IsModifierOfX((int)x);
    qvx7_QueueInput(key);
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
    Fl::add_system_handler(qvx7_KeyEventHandler, nullptr);
    Fl::add_system_handler(qvx7_ButtonHandler, nullptr);
    Fl::add_system_handler(qvx7_WarpEventHandler, nullptr);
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
    qvx7_DropLastKeyEvent(&sQueue, keycode, true);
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

// The pass shows the keys as the queue's events it took left them, or, when it found the queue empty,
// as they are now. Control counts as Command too, as either Super key does.
void plat_GetPassKeys(uint8_t map[16], uint8_t pressedAgain[16])
{
    memset(map, 0, 16);
    memset(pressedAgain, 0, 16);
    char keys[32];
    if (!qvx7_QueryKeys(keys))
        return;
    sPassKeysRead = true;
    for (int x = 0; x < kSnapshotKeycodes; x++) {
        if (sPassIsLive)
            sShown.key[x] = qvx7_BitOfX(keys, x);
        if (sShown.key[x])
            qvx7_SetKeyOfX(map, x);
        if (!sPassIsLive && sPass.pressedAgain[x])
            qvx7_SetKeyOfX(pressedAgain, x);
    }
}

bool plat_InputWaits(void)
{
    return !sQueue.events.empty();
}

unsigned plat_InputLosses(void)
{
    return sQueue.losses;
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
    if (sPlaceHeld)
        *p = sShown.place;
    else if (!qvx7_QueryPointer(p, nullptr))
        p->h = p->v = 0;
}

// A press counts where it goes down over the drawing area; its release wherever it comes.
static int qvx7_ButtonHandler(void *event, void *)
{
    const XEvent *xe = (const XEvent *)event;
    if ((xe->type != ButtonPress && xe->type != ButtonRelease) || xe->xbutton.button != Button1 ||
        !platwin_IsOwnWindow(xe->xbutton.window))
        return 0;
    InputEvent button = qvx7_EventAt(kInputButton, {xe->xbutton.y_root, xe->xbutton.x_root}, xe->xbutton.serial);
    button.down = xe->type == ButtonPress;
    if (button.down && !plat_PointIsInGameContent(button.place))
        return 0;
    qvx7_QueueInput(button);
    return 0;
}

// The state the next events change: what the last pass showed, or the live state when it read that.
static void qvx7_ShowLiveState(void)
{
    char keys[32];
    const bool read = qvx7_QueryKeys(keys);
    for (int x = 0; x < kSnapshotKeycodes; x++)
        sShown.key[x] = read && qvx7_BitOfX(keys, x);
    unsigned int mask = 0;
    sShown.button = qvx7_QueryPointer(nullptr, &mask) && (mask & Button1Mask);
}

// The pointer stays at the place of the pass's last event while the events after it wait, and at a
// click's or the wheel's place in the pass that takes it, so that each acts where it was made however
// far the pointer went on in the gap. Events taken that no pass has read the keys of (the program
// paused between two samples) stay this pass's: none goes unseen. A wheel event's notches go to the
// handler one by one, each a step, the turns up and down before those across.
void plat_BeginInputPass(void)
{
    qvx7_CheckExtensions();   // installs the handlers that queue the events
    if (!sPassIsLive && !sPassKeysRead)
        return;
    sTurnEndRead = false;
    if (sQueue.events.empty()) {
        sPassIsLive = true;
        sPlaceHeld = false;
        qvx7_ShowLiveState();
        return;
    }
    sPassIsLive = false;
    sPassKeysRead = false;
    qvx7_TakeInputPass(&sQueue, &sShown, &sPass);
    sPlaceHeld = sPass.buttonChanged || sPass.turned || !sQueue.events.empty();
    for (int axis = 1; axis >= 0; axis--)
        for (int k = 0; sPass.turned && sWheelHandler && k < qvx7_NotchCount(sPass.notch, axis); k++)
            sWheelHandler(axis, sPass.notch.notch[axis]);
}

bool plat_ButtonChangeTaken(void)
{
    return !sPassIsLive && sPass.buttonChanged;
}

int plat_MouseButton(void)
{
    if (!sPassIsLive)
        return sShown.button ? 1 : 0;
    unsigned int mask = 0;
    sShown.button = qvx7_QueryPointer(nullptr, &mask) && (mask & Button1Mask);
    return sShown.button ? 1 : 0;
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

// Where the program sees the pointer: the place the pass shows while events wait (the motion after it
// belongs to them), else where it is (live).
static PlatPoint qvx7_PointerSeen(PlatPoint live)
{
    return sPlaceHeld ? sShown.place : live;
}

// The warp moves the pointer's path from where the program saw the pointer (qvx7_PointerSeen) to
// (h, v). The events that wait and the pointer itself move with it, so that their places, and the
// pointer after the last of them, count the hand's motion after the warp's point once. A place the
// pass holds moves to (h, v) and stays held: a second warp in the same pass (a look's end after its
// turn) moves the path from there, not from the live pointer, whose motion past the held place
// belongs to the events that wait. Events the server made before it carried out the warp, but that
// were not read yet, move with it as they come (qvx7_PlaceAfterWarps).
void plat_WarpCursor(int h, int v)
{
    Display *dpy = qvx7_Display();
    if (!dpy)
        return;
    PlatPoint live;
    if (!qvx7_QueryPointer(&live, nullptr))
        live = {v, h};
    const PlatPoint seen = qvx7_PointerSeen(live);
    qvx7_ShiftInputPlaces(&sQueue, h - seen.h, v - seen.v);
    if (h != seen.h || v != seen.v)
        sWarpsMade.push_back({NextRequest(dpy), h - seen.h, v - seen.v});
    XWarpPointer(dpy, None, DefaultRootWindow(dpy), 0, 0, 0, 0, live.h + h - seen.h, live.v + v - seen.v);
    XFlush(dpy);
    if (sPlaceHeld) {
        sShown.place.h = h;
        sShown.place.v = v;
    }
    sTurnEndRead = true;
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

// Mouse look begins at the place of the pass's last event when the pass took any (the key that began
// it): the cursor comes back there, and the motion made after it counts from the centre, as the first
// turn.
void plat_DecoupleCursor(PlatPoint centre)
{
    if (sDecoupled)
        return;
    PlatPoint live;
    if (!qvx7_QueryPointer(&live, nullptr))
        live.h = live.v = 0;
    sFrozen = sPassIsLive ? live : sShown.place;
    const PlatPoint seen = qvx7_PointerSeen(live);
    plat_WarpCursor(centre.h + seen.h - sFrozen.h, centre.v + seen.v - sFrozen.v);
    sDecoupled = true;
}

void plat_CoupleCursor(void)
{
    if (!sDecoupled)
        return;
    sDecoupled = false;
    plat_WarpCursor(sFrozen.h, sFrozen.v);
}

// The pointer's movement since the last reading, up to the place of the pass's last event when the
// pass took any (a key let go in the gap ends the pass's motion there; what the hand did after it is
// the next pass's), else up to where the program sees it (qvx7_PointerSeen). While decoupled it is
// measured from the centre, and the path is put back there, the motion after the reading's end with it.
void plat_GetMouseDelta(PlatPoint centre, int *dx, int *dy)
{
    *dx = *dy = 0;
    PlatPoint live;
    if (!qvx7_QueryPointer(&live, nullptr))
        return;
    const PlatPoint seen = qvx7_PointerSeen(live);
    const PlatPoint now = sPassIsLive || sTurnEndRead ? seen : sShown.place;
    PlatPoint from = sDecoupled ? centre : sLastPointer;
    *dx = now.h - from.h;
    *dy = now.v - from.v;
    sLastPointer = now;
    sTurnEndRead = true;
    if (!sDecoupled)
        return;
    // The pass shows the pointer where its turn ended, put back at the centre: the motion past that
    // place is the next pass's turn, or, when the look ends in this pass, moves the pointer on from
    // where it comes back.
    sShown.place = now;
    sPlaceHeld = true;
    if (*dx || *dy)
        plat_WarpCursor(from.h, from.v);
}

// ---------------------------------------------------------------- wheel

// Wheel events that no widget used join the queue, a notch on each axis that turned, where the
// pointer stood. FLTK's deltas are positive toward the user, the opposite of the sign the engine's
// handler negates.
static int qvx7_WheelEventHandler(int event)
{
    if (event != FL_MOUSEWHEEL || !sWheelHandler || (Fl::event_dx() == 0 && Fl::event_dy() == 0))
        return 0;
    InputEvent notch = qvx7_EventAt(kInputWheel, {Fl::event_y_root(), Fl::event_x_root()}, fl_xevent->xany.serial);
    notch.notch[0] = (float)-Fl::event_dx();
    notch.notch[1] = (float)-Fl::event_dy();
    qvx7_QueueInput(notch);
    return 0;
}

void plat_SetWheelHandler(void (*fn)(int axis, float delta))
{
    if (!sWheelHandler)
        Fl::add_handler(qvx7_WheelEventHandler);
    sWheelHandler = fn;
}

void plat_SetAreaFinder(int (*areaOf)(PlatPoint place))
{
    sAreaOf = areaOf;
}

// Platform windows on X11: the game window (menu bar and GL content), the About window, titles,
// bounds, full screen, menu items from the interface file, alerts and dropped documents.
#include "platform/platform.h"
#include "platform/interface/interface_file.h"
#include "platform/plat_file.h"
#include "platform/x11/plat_x11.h"
#include "platform/x11/uri_list.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Window.H>
#include <FL/fl_ask.H>
#define FL_INTERNALS     // Fl_X::make_xid gives the GL content the engine's visual
#include <FL/x.H>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

int (*gPlatMenuHandler)(uint32_t command);
int (*gPlatDocumentsHandler)(int n, const char *const *paths);

enum { kMenuBarHeight = 25 };

class GameGLWindow;
class GameOuterWindow;

// ---------------------------------------------------------------- state

static InterfaceDesc sInterface;                 // the interface file last loaded
static bool sInterfaceLoaded;

// The menu bar built from the interface file: FLTK keeps pointers to the items and their labels.
static std::vector<Fl_Menu_Item> sMenuItems;
static std::deque<std::string> sMenuLabels;      // a deque keeps every label's address
static std::vector<int> sMenuLabelOf;            // item index -> its label in sMenuLabels, or -1
static std::map<std::pair<int, int>, int> sMenuSlot;   // (menu id, item number) -> index or -1
static std::vector<std::pair<uint32_t, std::string>> sMenuURLs;

static GameOuterWindow *sOuter;
static Fl_Menu_Bar *sMenuBar;
static bool sInMenuBar;                          // inside the menu bar's handling of an event
static bool sMenuKeyDropped;                     // meanwhile, a key press its open menu did not take
static GameGLWindow *sGL;
static Fl_Double_Window *sAbout;
static void (*sBoundsHandler)(void);
static bool sFullScreen;
static int sSavedX, sSavedY, sSavedW, sSavedH;  // the outer window's bounds before full screen

// ---------------------------------------------------------------- window classes

// The GL content: an X window of the engine's GL visual. FLTK never draws into it nor owns a GL
// context for it; the engine binds its own context to it.
class GameGLWindow : public Fl_Window {
public:
    GameGLWindow(int x, int y, int w, int h) : Fl_Window(x, y, w, h) { end(); }

    void show() override
    {
        if (!shown() && gPlatVisual)
            Fl_X::make_xid(this, gPlatVisual, gPlatColormap);
        Fl_Window::show();
    }

    void flush() override {}    // the engine's ticks draw the frames

    int handle(int event) override
    {
        switch (event) {
        case FL_PUSH:
            return 1;           // clicks belong to the engine, which reads the button itself
        case FL_DND_ENTER:
        case FL_DND_DRAG:
        case FL_DND_RELEASE:
            return gPlatDocumentsHandler ? 1 : 0;
        case FL_DND_LEAVE:
            return 1;
        case FL_PASTE:
            if (gPlatDocumentsHandler)
                deliverDrop(Fl::event_text(), Fl::event_length());
            return 1;
        default:
            return Fl_Window::handle(event);
        }
    }

private:
    static void deliverDrop(const char *text, int length)
    {
        std::vector<std::string> paths = uri_ParseFileList(std::string(text ? text : "", text ? (size_t)length : 0));
        std::vector<const char *> ptrs;
        for (const auto &p : paths)
            ptrs.push_back(p.c_str());
        if (!ptrs.empty())
            gPlatDocumentsHandler((int)ptrs.size(), ptrs.data());
    }
};

// While a menu of the bar is open (held open, or opened by a click), FLTK runs the menu's own event
// loop and the engine's passes, which read the keys, wait until it closes: a key the menu does not
// use (Ctrl+S, Ctrl+Z) reaches the editor only as a tap in the pass after it, while the menu takes its
// own shortcuts and picks at once. An item picked from a menu that did not take a key does not act: a
// pick may act ahead of the pass that sees the key (in the running game it acts at once), and Ctrl+S
// then Ctrl+Q, or Quit, would quit without the save asked for.
class GameMenuBar : public Fl_Menu_Bar {
public:
    GameMenuBar(int x, int y, int w, int h) : Fl_Menu_Bar(x, y, w, h) {}

    // Closing the menu sends the bar events of its own inside the outer one, which holds the menu.
    int handle(int event) override
    {
        const bool outer = !sInMenuBar;
        if (outer) {
            sInMenuBar = true;
            sMenuKeyDropped = false;
        }
        int used = Fl_Menu_Bar::handle(event);
        if (outer) {
            sInMenuBar = false;
            sMenuKeyDropped = false;
        }
        return used;
    }
};

// Every event FLTK delivers passes here. A key press nothing used while the bar's menu has the grab
// did not reach the editor then (the pass after the menu sees it as a tap); modifiers alone are part
// of a shortcut still to come. One the menu used is not the editor's.
static int menu_DispatchEvent(int event, Fl_Window *window)
{
    int used = Fl::handle_(event, window);
    if (event != FL_KEYBOARD || !sInMenuBar || !Fl::grab())
        return used;
    if (used && fl_xevent && fl_xevent->type == KeyPress)
        platinput_ForgetTap(fl_xevent->xkey.keycode);
    else if (!used && !IsModifierKey((KeySym)Fl::event_key()))
        sMenuKeyDropped = true;
    return used;
}

// Picks the menu item; 0 when there is none or it does nothing.
static int menu_PickItem(const Fl_Menu_Item *item)
{
    if (!sMenuBar || !item || !item->callback())
        return 0;
    item->do_callback(sMenuBar);
    return 1;
}

static int menu_PickShortcut(void)
{
    return sMenuBar ? menu_PickItem(sMenuItems.data()->test_shortcut()) : 0;
}

// The Command key is Control or either Super key, and the menu's shortcuts name Control: a key typed
// with Super and without Control that nothing used picks the item it names with Control.
static int menu_PickShortcutTypedWithSuper(void)
{
    if (!sMenuBar || !Fl::event_state(FL_META) || Fl::event_state(FL_CTRL))
        return 0;
    const int state = Fl::e_state;
    Fl::e_state = (state & ~FL_META) | FL_CTRL;
    const Fl_Menu_Item *item = sMenuItems.data()->test_shortcut();
    Fl::e_state = state;
    return menu_PickItem(item);
}

// The game window: menu bar on top, GL content below (or over the whole window in full screen).
class GameOuterWindow : public Fl_Double_Window {
public:
    GameOuterWindow(int x, int y, int w, int h) : Fl_Double_Window(x, y, w, h) {}

    void resize(int x, int y, int w, int h) override
    {
        Fl_Double_Window::resize(x, y, w, h);
        layout();
        if (sBoundsHandler && !sFullScreen)
            sBoundsHandler();
    }

    // In full screen the menu bar is hidden, and FLTK sends shortcuts only to shown widgets: the
    // window answers the menu's shortcuts itself then, so that the player can still leave or quit.
    // A shortcut typed with Super that nothing took is tried last, as typed with Control.
    int handle(int event) override
    {
        if (event == FL_SHORTCUT && sFullScreen && menu_PickShortcut())
            return 1;
        if (Fl_Double_Window::handle(event))
            return 1;
        return event == FL_SHORTCUT && menu_PickShortcutTypedWithSuper();
    }

    void layout()
    {
        int bar = (sMenuBar && !sFullScreen) ? kMenuBarHeight : 0;
        if (sMenuBar)
            sMenuBar->resize(0, 0, w(), kMenuBarHeight);
        if (sGL)
            sGL->resize(0, bar, w(), h() - bar > 1 ? h() - bar : 1);
        init_sizes();
    }
};

// Escape never closes the game window; the close box quits like the menu command.
static void outer_Callback(Fl_Widget *, void *)
{
    if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape)
        return;
    if (gPlatMenuHandler)
        gPlatMenuHandler(iface_CommandFromText("quit"));
}

// ---------------------------------------------------------------- interface file and menus

int plat_LoadInterfaceFile(const char *name)
{
    char folder[1024];
    if (plat_GetApplicationFolder(folder, sizeof folder) != 0)
        return -1;
    std::string path = std::string(folder) + "Resources/" + name + ".xml";
    std::string text;
    if (!plat_ReadFileToString(path.c_str(), &text))
        return -1;
    InterfaceDesc desc;
    std::string err;
    if (iface_Parse(text.c_str(), &desc, &err) != 0)
        return -1;
    sInterface = std::move(desc);
    sInterfaceLoaded = true;
    return 0;
}

static void menu_Callback(Fl_Widget *, void *data)
{
    if (sMenuKeyDropped) {
        fl_beep(FL_BEEP_DEFAULT);
        return;
    }
    if (gPlatMenuHandler)
        gPlatMenuHandler((uint32_t)(uintptr_t)data);
}

static Fl_Menu_Item menu_Item(const char *label, int shortcut, uint32_t command, int flags)
{
    Fl_Menu_Item it;
    memset(&it, 0, sizeof it);
    it.label(label);
    it.shortcut(shortcut);
    if (command)
        it.callback(menu_Callback, (void *)(uintptr_t)command);
    it.flags = flags;
    return it;
}

// Builds the FLTK item array of a menu bar. A separator is not an FLTK item: it becomes the divider
// flag of the item before it, and its number maps to no item.
static void menu_Build(const InterfaceMenuBar &bar)
{
    sMenuItems.clear();
    sMenuLabels.clear();
    sMenuLabelOf.clear();
    sMenuSlot.clear();
    sMenuURLs.clear();
    auto push = [](const std::string &label, int shortcut, uint32_t command, int flags) {
        sMenuLabels.push_back(label);
        sMenuLabelOf.push_back((int)sMenuLabels.size() - 1);
        sMenuItems.push_back(menu_Item(sMenuLabels.back().c_str(), shortcut, command, flags));
    };
    auto pushEnd = [] {
        sMenuLabelOf.push_back(-1);
        sMenuItems.push_back(menu_Item(nullptr, 0, 0, 0));
    };
    for (const InterfaceMenu &m : bar.menus) {
        push(m.title, 0, 0, FL_SUBMENU);
        int n = 0;
        for (const InterfaceItem &item : m.items) {
            n++;
            if (item.separator) {
                sMenuSlot[{m.id, n}] = -1;
                if (!(sMenuItems.back().flags & FL_SUBMENU))
                    sMenuItems.back().flags |= FL_MENU_DIVIDER;
                continue;
            }
            sMenuSlot[{m.id, n}] = (int)sMenuItems.size();
            push(item.title, item.shortcut, item.command, 0);
            if (item.command && !item.url.empty())
                sMenuURLs.emplace_back(item.command, item.url);
        }
        pushEnd();
    }
    pushEnd();
}

int plat_SetMenuBar(const char *name)
{
    const InterfaceMenuBar *bar = sInterfaceLoaded ? iface_FindMenuBar(sInterface, name) : nullptr;
    if (!bar)
        return -1;
    menu_Build(*bar);
    if (sMenuBar) {
        sMenuBar->menu(sMenuItems.data());
        sMenuBar->redraw();
    }
    return 0;
}

void plat_SetMenuCommandHandler(int (*fn)(uint32_t command))
{
    gPlatMenuHandler = fn;
}

void plat_SetMenuItemText(int menuId, int item, const char *text)
{
    auto it = sMenuSlot.find({menuId, item});
    if (it == sMenuSlot.end() || it->second < 0)
        return;
    std::string &label = sMenuLabels[(size_t)sMenuLabelOf[(size_t)it->second]];
    label = text ? text : "";
    sMenuItems[(size_t)it->second].label(label.c_str());
    if (sMenuBar)
        sMenuBar->redraw();
}

int plat_GetMenuCommandURL(uint32_t command, char *out, size_t cap)
{
    for (const auto &u : sMenuURLs)
        if (u.first == command && u.second.size() < cap) {
            memcpy(out, u.second.c_str(), u.second.size() + 1);
            return 0;
        }
    return -1;
}

// ---------------------------------------------------------------- the game window

int plat_CreateGameWindow(const char *name)
{
    if (!gPlatDisplay || sOuter)
        return -1;
    const InterfaceWindow *desc = sInterfaceLoaded ? iface_FindWindow(sInterface, name) : nullptr;
    int x = 100, y = 100, w = 640, h = 480;
    std::string title;
    if (desc) {
        if (desc->hasPosition) {
            x = desc->x;
            y = desc->y;
        }
        if (desc->width > 0 && desc->height > 0) {
            w = desc->width;
            h = desc->height;
        }
        title = desc->title;
    }
    bool withBar = !sMenuItems.empty();
    int bar = withBar ? kMenuBarHeight : 0;
    sOuter = new GameOuterWindow(x, y - bar, w, h + bar);
    sOuter->copy_label(title.c_str());
    sOuter->xclass("quorvex");
    if (withBar) {
        sMenuBar = new GameMenuBar(0, 0, w, kMenuBarHeight);
        sMenuBar->menu(sMenuItems.data());
        Fl::event_dispatch(menu_DispatchEvent);
    }
    sGL = new GameGLWindow(0, bar, w, h);
    sOuter->end();
    sOuter->resizable(sGL);
    sOuter->callback(outer_Callback);
    sOuter->show();             // no waiting for the expose: that would run menu commands mid-start-up
    XSync(gPlatDisplay, False);
    return 0;
}

void plat_SetBoundsChangedHandler(void (*fn)(void))
{
    sBoundsHandler = fn;
}

void plat_GetGameContentOrigin(PlatPoint *p)
{
    p->h = p->v = 0;
    if (!sGL)
        return;
    Window gl = platwin_GameDrawable();
    if (gl) {
        Window child;
        int x = 0, y = 0;
        XTranslateCoordinates(gPlatDisplay, gl, DefaultRootWindow(gPlatDisplay), 0, 0, &x, &y, &child);
        p->h = x;
        p->v = y;
    } else {
        p->h = sOuter->x() + sGL->x();
        p->v = sOuter->y() + sGL->y();
    }
}

void plat_GetGameContentBounds(PlatRect *r)
{
    PlatPoint o;
    plat_GetGameContentOrigin(&o);
    int w = sGL ? sGL->w() : 0, h = sGL ? sGL->h() : 0;
    r->top = o.v;
    r->left = o.h;
    r->bottom = o.v + h;
    r->right = o.h + w;
}

void plat_ClampGameContentBounds(PlatRect *r)
{
    const int kLow = -32768, kHigh = 32767, kMaxSide = 32767;
    const int bar = sMenuBar ? kMenuBarHeight : 0;
    int maxW = kMaxSide, maxH = kMaxSide - bar;     // the menu bar above it is in the window too
    platgl_LimitToDrawable(&maxW, &maxH);
    r->left = std::clamp(r->left, kLow, kHigh);
    r->top = std::clamp(r->top, kLow + bar, kHigh);
    r->right = std::clamp(r->right, kLow, std::min(kHigh, r->left + maxW));
    r->bottom = std::clamp(r->bottom, kLow, std::min(kHigh, r->top + maxH));
}

void plat_SetGameContentBounds(const PlatRect *r)
{
    if (!sOuter || sFullScreen)
        return;
    int bar = sMenuBar ? kMenuBarHeight : 0;
    int w = r->right - r->left, h = r->bottom - r->top;
    if (w < 1 || h < 1)
        return;
    sOuter->resize(r->left, r->top - bar, w, h + bar);
    Fl::flush();
    XSync(gPlatDisplay, False);
}

void plat_ShowGameWindow(int show)
{
    if (!sOuter)
        return;
    if (show && !sOuter->shown()) {
        sOuter->show();
        XSync(gPlatDisplay, False);
        platgl_Rebind();
    } else if (!show && sOuter->shown()) {
        platgl_ParkContext();
        sOuter->hide();
    }
}

void plat_SetGameWindowTitle(const char *text)
{
    if (sOuter)
        sOuter->copy_label(text ? text : "");
}

void plat_DisposeGameWindow(void)
{
    platgl_ParkContext();
    delete sAbout;
    sAbout = nullptr;
    delete sOuter;      // deletes the menu bar and the GL content with it
    sOuter = nullptr;
    Fl::event_dispatch(nullptr);
    sMenuBar = nullptr;
    sGL = nullptr;
    sFullScreen = false;
}

Window platwin_GameDrawable(void)
{
    return sGL && sGL->shown() && sOuter->shown() ? fl_xid(sGL) : 0;
}

int platwin_IsFullScreen(void)
{
    return sFullScreen;
}

int platwin_IsOwnWindow(Window w)
{
    for (Fl_Window *win = Fl::first_window(); win; win = Fl::next_window(win))
        if (fl_xid(win) == w)
            return 1;
    return 0;
}

// ---------------------------------------------------------------- full screen

// The switches never wait for an expose: a nested event loop would run a menu command typed
// meanwhile inside the one that is switching.

int plat_BeginFullScreen(PlatRect *displayRect)
{
    if (!sOuter)
        return -1;
    int screen = Fl::screen_num(0, 0);
    int sx, sy, sw, sh;
    Fl::screen_xywh(sx, sy, sw, sh, screen);
    displayRect->top = sy;
    displayRect->left = sx;
    displayRect->bottom = sy + sh;
    displayRect->right = sx + sw;
    if (sFullScreen)
        return 0;
    platgl_ParkContext();
    sSavedX = sOuter->x();
    sSavedY = sOuter->y();
    sSavedW = sOuter->w();
    sSavedH = sOuter->h();
    sFullScreen = true;
    if (sMenuBar)
        sMenuBar->hide();
    sOuter->fullscreen_screens(screen, screen, screen, screen);
    sOuter->fullscreen();
    sOuter->layout();
    XSync(gPlatDisplay, False);
    return 0;
}

void plat_EndFullScreen(void)
{
    if (!sOuter || !sFullScreen)
        return;
    platgl_ParkContext();
    sOuter->fullscreen_off(sSavedX, sSavedY, sSavedW, sSavedH);
    sFullScreen = false;
    if (sMenuBar)
        sMenuBar->show();
    sOuter->layout();
    XSync(gPlatDisplay, False);
}

// ---------------------------------------------------------------- About window, alerts

static void about_Close(Fl_Widget *, void *)
{
    if (sAbout)
        sAbout->hide();
}

void plat_ShowAboutWindow(void)
{
    if (!gPlatDisplay)
        return;
    if (!sAbout) {
        const InterfaceWindow *d = sInterfaceLoaded ? iface_FindWindow(sInterface, "About") : nullptr;
        int w = d && d->width > 0 ? d->width : 320, h = d && d->height > 0 ? d->height : 160;
        sAbout = new Fl_Double_Window(w, h);
        sAbout->copy_label(d ? d->title.c_str() : "About");
        Fl_Box *text = new Fl_Box(10, 10, w - 20, h - 55);
        text->copy_label(d ? d->text.c_str() : "");
        text->align(FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
        Fl_Button *ok = new Fl_Button(w - 90, h - 35, 80, 25, "OK");
        ok->callback(about_Close);
        sAbout->end();
    }
    sAbout->show();
}

static bool alert_NonInteractive(void)
{
    const char *v = getenv("QVX7_NONINTERACTIVE");
    return !gPlatDisplay || (v && *v && strcmp(v, "0") != 0);
}

void plat_NoteAlert(const char *text)
{
    if (alert_NonInteractive()) {
        fprintf(stderr, "ALERT: %s\n", text ? text : "");
        fflush(stderr);
        return;
    }
    fl_message_title("");
    fl_message("%s", text ? text : "");
}

void plat_SetOpenDocumentsHandler(int (*fn)(int n, const char *const *paths))
{
    gPlatDocumentsHandler = fn;
}

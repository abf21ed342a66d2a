// Platform process services on X11: display, application folder, clock, beep, front test, URLs and
// the engine-owned event loop with its fixed tick.
#include "platform/platform.h"
#include "platform/x11/plat_x11.h"

#include <FL/Fl.H>
#include <FL/fl_ask.H>
#include <FL/filename.H>
#include <FL/x.H>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <unistd.h>

Display *gPlatDisplay = nullptr;

// ---------------------------------------------------------------- display

// A request the X server refused (a drawable too large for it, a window already gone) is reported and
// the program goes on: Xlib's own handler would end it over a window it could not resize.
static int LogXError(Display *display, XErrorEvent *error)
{
    char text[256] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    fprintf(stderr, "X error: %s (request %d.%d)\n", text, (int)error->request_code, (int)error->minor_code);
    return 0;
}

int plat_Init(int argc, char **argv)
{
    (void)argc;
    (void)argv;
    if (gPlatDisplay)
        return 0;
    // FLTK exits the process when it cannot open a display itself, so open it here and hand it over.
    const char *name = getenv("DISPLAY");
    if (!name || !*name)
        return -1;
    gPlatDisplay = XOpenDisplay(nullptr);
    if (!gPlatDisplay)
        return -1;
    fl_open_display(gPlatDisplay);
    XSetErrorHandler(LogXError);
    return 0;
}

int plat_HasDisplay(void)
{
    return gPlatDisplay != nullptr;
}

// ---------------------------------------------------------------- application folder

int plat_GetApplicationFolder(char *out, size_t cap)
{
    std::string folder;
    const char *env = getenv("QVX7_APP_FOLDER");
    if (env && *env) {
        folder = env;
    } else {
        char exe[PATH_MAX];
        ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
        if (n <= 0)
            return -1;
        exe[n] = '\0';
        char *slash = strrchr(exe, '/');
        if (!slash)
            return -1;
        folder.assign(exe, (size_t)(slash - exe));
    }
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    if (folder.size() + 1 > cap)
        return -1;
    memcpy(out, folder.c_str(), folder.size() + 1);
    return 0;
}

// ---------------------------------------------------------------- clock, beep, URLs

uint64_t plat_Microseconds(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (uint64_t)ts.tv_sec * 1000000u + (uint64_t)ts.tv_nsec / 1000u;
}

void plat_Beep(void)
{
    if (gPlatDisplay)
        fl_beep(FL_BEEP_DEFAULT);
    else
        fputc('\a', stderr);
}

int plat_OpenURL(const char *url)
{
    char msg[512];
    return url && fl_open_uri(url, msg, sizeof msg) ? 0 : -1;
}

// ---------------------------------------------------------------- front process

// The program is in front when the keyboard focus is in one of its windows. Without a window
// manager the focus follows the pointer (PointerRoot), which counts as in front.
int plat_IsFrontProcess(void)
{
    if (!gPlatDisplay)
        return 1;
    static Window lastFocus = 0;
    static int lastAnswer = 1;
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(gPlatDisplay, &focus, &revert);
    if (focus == PointerRoot)
        return 1;
    if (focus == None)
        return 0;
    if (focus == lastFocus)
        return lastAnswer;
    int answer = 0;
    for (Window w = focus; w && !answer;) {
        answer = platwin_IsOwnWindow(w);
        Window root = 0, parent = 0, *children = nullptr;
        unsigned n = 0;
        if (!XQueryTree(gPlatDisplay, w, &root, &parent, &children, &n))
            break;
        if (children)
            XFree(children);
        w = parent == root ? 0 : parent;
    }
    lastFocus = focus;
    lastAnswer = answer;
    return answer;
}

// ---------------------------------------------------------------- event loop

static void (*sIdleFn)(void);
static double sFirstDelay, sInterval = 0.005;
static bool sQuit;

static double loop_Now(void)
{
    return (double)plat_Microseconds() / 1e6;
}

void plat_InstallIdleTimer(void (*fn)(void), double first, double interval)
{
    sIdleFn = fn;
    sFirstDelay = first > 0 ? first : 0;
    sInterval = interval > 0 ? interval : 0.005;
}

// The tick runs only from here, between two reads of the event queue, so it never nests inside a
// dialog or another FLTK loop, and a late tick is never followed by a burst of catch-up ticks.
// A quit asked for before the loop started (by the start script) ends it at once.
void plat_RunApplicationEventLoop(void)
{
    double next = loop_Now() + sFirstDelay;
    while (!sQuit) {
        if (gPlatDisplay) {
            double wait = next - loop_Now();
            if (!sIdleFn)
                Fl::wait(1.0);
            else if (wait > 0)
                Fl::wait(wait);
            else
                Fl::check();
        } else if (!sIdleFn) {
            break;      // nothing could ever end the loop
        } else {
            double wait = next - loop_Now();
            if (wait > 0)
                usleep((useconds_t)(wait * 1e6));
        }
        if (sQuit)
            break;
        if (sIdleFn && loop_Now() >= next) {
            sIdleFn();
            next += sInterval;
            double now = loop_Now();
            if (next < now)
                next = now;     // missed ticks are dropped, never caught up
        }
    }
}

void plat_QuitApplicationEventLoop(void)
{
    sQuit = true;
}

void plat_FlushEvents(void)
{
    if (!gPlatDisplay)
        return;
    Fl::check();
    XSync(gPlatDisplay, True);
}

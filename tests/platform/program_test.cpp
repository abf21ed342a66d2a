// The real program under X: start-up output, the game window, quitting, full screen and no display.
// Each test runs its own X server, so that parallel tests never see each other's windows or keys.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/private_x_server.h"

// ---------------------------------------------------------------- helpers

struct ProgramRun {
    int pid = -1;
    std::string outPath, errPath;

    // Starts the program with args; env entries are set ("NAME=value") or unset ("NAME").
    bool start(const std::vector<std::string> &args, const std::vector<std::string> &env);
    // The exit status, or -1 after killing a program that did not end within the time.
    int wait(double seconds);
    std::string out() const;
    std::string err() const;
    // Polls until the standard output holds text; false after the time.
    bool waitForOutput(const char *text, double seconds) const;
    ~ProgramRun();
};

static double now_Seconds(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec + (double)ts.tv_nsec / 1e9;
}

static void sleep_Briefly(void)
{
    usleep(20000);
}

static std::string test_AppFolder(void)
{
    std::string dir = getenv("QVX7_APP_DIR") ? getenv("QVX7_APP_DIR") : ".";
    return dir.back() == '/' ? dir : dir + "/";
}

bool ProgramRun::start(const std::vector<std::string> &args, const std::vector<std::string> &env)
{
    char tmpl[] = "/tmp/qvx_program_XXXXXX";
    if (!mkdtemp(tmpl))
        return false;
    outPath = std::string(tmpl) + "/out.txt";
    errPath = std::string(tmpl) + "/err.txt";
    pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(err, 2);
        for (const std::string &e : env) {
            size_t eq = e.find('=');
            if (eq == std::string::npos)
                unsetenv(e.c_str());
            else
                setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
        }
        std::string program = test_AppFolder() + "quorvex";
        std::vector<char *> argv{(char *)program.c_str()};
        for (const std::string &a : args)
            argv.push_back((char *)a.c_str());
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    return true;
}

int ProgramRun::wait(double seconds)
{
    if (pid <= 0)
        return -1;
    double end = now_Seconds() + seconds;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (now_Seconds() > end) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            pid = -1;
            return -1;
        }
        sleep_Briefly();
    }
    pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

static std::string file_Text(const std::string &path)
{
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

std::string ProgramRun::out() const
{
    return file_Text(outPath);
}

std::string ProgramRun::err() const
{
    return file_Text(errPath);
}

bool ProgramRun::waitForOutput(const char *text, double seconds) const
{
    double end = now_Seconds() + seconds;
    while (out().find(text) == std::string::npos) {
        if (now_Seconds() > end)
            return false;
        sleep_Briefly();
    }
    return true;
}

ProgramRun::~ProgramRun()
{
    if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    if (!outPath.empty()) {
        unlink(outPath.c_str());
        unlink(errPath.c_str());
        rmdir(outPath.substr(0, outPath.rfind('/')).c_str());
    }
}

// The game window is the program's viewable top-level window named "quorvex"; in full screen it is
// an override-redirect window, which carries no class name.
static Window game_FindWindow(Display *d)
{
    Window root = DefaultRootWindow(d), parent, *children = nullptr, found = 0;
    unsigned n = 0;
    if (!XQueryTree(d, root, &root, &parent, &children, &n))
        return 0;
    for (unsigned i = 0; i < n && !found; i++) {
        XWindowAttributes wa;
        if (!XGetWindowAttributes(d, children[i], &wa) || wa.map_state != IsViewable)
            continue;
        XClassHint hint{};
        if (XGetClassHint(d, children[i], &hint)) {
            if (hint.res_name && strcmp(hint.res_name, "quorvex") == 0)
                found = children[i];
            XFree(hint.res_name);
            XFree(hint.res_class);
        } else if (wa.override_redirect) {
            found = children[i];
        }
    }
    if (children)
        XFree(children);
    return found;
}

static void game_Geometry(Display *d, Window w, int *x, int *y, int *width, int *height)
{
    XWindowAttributes wa{};
    XGetWindowAttributes(d, w, &wa);
    Window child;
    XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, x, y, &child);
    *width = wa.width;
    *height = wa.height;
}

static Window game_WaitForWindow(Display *d, int x, int y, int w, int h, double seconds)
{
    double end = now_Seconds() + seconds;
    for (;;) {
        Window win = game_FindWindow(d);
        if (win) {
            int gx, gy, gw, gh;
            game_Geometry(d, win, &gx, &gy, &gw, &gh);
            if (w == 0 || (gx == x && gy == y && gw == w && gh == h))
                return win;
        }
        if (now_Seconds() > end)
            return 0;
        sleep_Briefly();
    }
}

static void game_SendClose(Display *d, Window w)
{
    XEvent ev;
    memset(&ev, 0, sizeof ev);
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = (long)XInternAtom(d, "WM_DELETE_WINDOW", False);
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &ev);
    XSync(d, False);
}

static void game_TypeKey(Display *d, Window w, unsigned long keysym, bool control)
{
    int x, y, width, height;
    game_Geometry(d, w, &x, &y, &width, &height);
    XWarpPointer(d, None, DefaultRootWindow(d), 0, 0, 0, 0, x + width / 2, y + height / 2);
    KeyCode ctrl = XKeysymToKeycode(d, XK_Control_L), key = XKeysymToKeycode(d, (KeySym)keysym);
    if (control)
        XTestFakeKeyEvent(d, ctrl, True, CurrentTime);
    XTestFakeKeyEvent(d, key, True, CurrentTime);
    XTestFakeKeyEvent(d, key, False, CurrentTime);
    if (control)
        XTestFakeKeyEvent(d, ctrl, False, CurrentTime);
    XSync(d, False);
}

// Windows come and go while the test looks at them (full screen re-creates the game window):
// requests on a window that just went away are ignored.
static int x_IgnoreErrors(Display *, XErrorEvent *)
{
    return 0;
}

// A private X server (1280 x 1024, 24 bits) for one test, with a connection that ignores the errors
// of windows that went away.
struct XServer : PrivateXConnection {
    bool start()
    {
        if (!open())
            return false;
        XSetErrorHandler(x_IgnoreErrors);
        return true;
    }
};

static const char kSetupLines[] =
    "-----   OpenGL Fullscreen setup   -----\n"
    "CGGetActiveDisplayList() returned: 0\n"
    "Number of active displays found: 1\n"
    "Picked display 1\n"
    "\nDisplay 1 Information:\n"
    "Resolution: 1280x1024 pixels\n"
    "Refresh Rate: 0.000000 Hz\n"
    "Colors: 32-bit (Millions)\n"
    "Trying to get a valid fullscreen OpenGL pixel format on device...\n"
    "DMGetGDeviceByDisplayID() returned 0\n"
    "aglChoosePixelFormat() returned a valid fullscreen OpenGL pixel format on this device!\n"
    "aglCreateContext() succeeded.\n"
    "aglSetCurrentContext() succeeded.\n"
    "Stencil buffer bits: 8\n";

static const double kPatience = 60;     // seconds; the sanitizer build starts slowly

// The game window of Resources/main.xml: content 800 x 600 at (100, 100) below a 25-pixel menu bar.
enum { kWinX = 100, kWinY = 75, kWinW = 800, kWinH = 625 };

// Starts a private server and the program on it (env entries as ProgramRun::start takes them), and
// waits for the game window at the window's own bounds; 0 when it never came.
static Window game_Start(XServer &x, ProgramRun &run, const std::vector<std::string> &args,
                         std::vector<std::string> env)
{
    if (!x.start())
        return 0;
    env.insert(env.begin(), "DISPLAY=" + x.name());
    if (!run.start(args, env))
        return 0;
    return game_WaitForWindow(x.display, kWinX, kWinY, kWinW, kWinH, kPatience);
}

TEST(Program, StartsWithTheSetupReportAndTheCloseBoxQuits)
{
    XServer x;
    ProgramRun run;
    Window w = game_Start(x, run, {}, {"QVX7_APP_FOLDER"});
    ASSERT_NE(w, 0u) << run.err();
    EXPECT_EQ(run.out().substr(0, sizeof kSetupLines - 1), kSetupLines);
    game_SendClose(x.display, w);
    EXPECT_EQ(run.wait(kPatience), 0) << run.err();
}

TEST(Program, MissingStartScriptIsReportedAndTheMenuQuits)
{
    XServer x;
    ProgramRun run;
    Window w = game_Start(x, run, {"missing.lua"}, {});
    ASSERT_NE(w, 0u) << run.err();
    game_TypeKey(x.display, w, XK_q, true);     // Ctrl+Q: the menu command quit
    EXPECT_EQ(run.wait(kPatience), 0) << run.err();
    EXPECT_NE(run.err().find("ALERT: Failed to initialize the game because \"Data/game script.lua\" could not be "
                             "found.\n"),
              std::string::npos)
        << run.err();
}

// Escape leaves the window alone; the menu command full covers the display and comes back to the
// window's own bounds. No game script runs: the default game quits on Escape, and a tap of it between
// two passes is a press that game sees.
TEST(Program, FullScreenTogglesFromTheMenuAndEscapeDoesNotClose)
{
    XServer x;
    ProgramRun run;
    Window w = game_Start(x, run, {"missing.lua"}, {});
    ASSERT_NE(w, 0u) << run.err();
    game_TypeKey(x.display, w, XK_Escape, false);
    game_TypeKey(x.display, w, XK_f, true);
    w = game_WaitForWindow(x.display, 0, 0, 1280, 1024, kPatience);
    ASSERT_NE(w, 0u) << "no full screen";
    game_TypeKey(x.display, w, XK_f, true);
    w = game_WaitForWindow(x.display, kWinX, kWinY, kWinW, kWinH, kPatience);
    ASSERT_NE(w, 0u) << "the window did not come back";
    game_SendClose(x.display, w);
    EXPECT_EQ(run.wait(kPatience), 0) << run.err();
}

static std::string game_Title(Display *d, Window w)
{
    char *name = nullptr;
    std::string title;
    if (XFetchName(d, w, &name) && name)
        title = name;
    if (name)
        XFree(name);
    return title;
}

// Polls until the game window's title is the text.
static bool game_WaitForTitle(Display *d, const char *text, double seconds)
{
    double end = now_Seconds() + seconds;
    for (;;) {
        Window w = game_FindWindow(d);
        if (w && game_Title(d, w) == text)
            return true;
        if (now_Seconds() > end)
            return false;
        sleep_Briefly();
    }
}

// The menu command paus pauses (title "PAUSED") and resumes (empty title) the running game.
TEST(Program, PauseFromTheMenuSetsTheTitle)
{
    XServer x;
    ProgramRun run;
    Window w = game_Start(x, run, {}, {});
    ASSERT_NE(w, 0u) << run.err();
    game_TypeKey(x.display, w, XK_p, true);
    EXPECT_TRUE(game_WaitForTitle(x.display, "PAUSED", kPatience));
    game_TypeKey(x.display, w, XK_p, true);
    EXPECT_TRUE(game_WaitForTitle(x.display, "", kPatience));
    game_SendClose(x.display, w);
    EXPECT_EQ(run.wait(kPatience), 0) << run.err();
}

// An application folder with a UTF-8 name: core.lua runs, then the default start script inside it.
TEST(Program, RunsCoreThenTheStartScriptFromAUtf8Folder)
{
    namespace fs = std::filesystem;
    fs::path folder = fs::temp_directory_path() / ("qvx Spiel \xC3\xBC " + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::copy(std::string(getenv("QVX7_TEST_DATA")) + "/platform/app_order", folder, fs::copy_options::recursive);
    XServer x;
    ASSERT_TRUE(x.start());
    ProgramRun run;
    ASSERT_TRUE(run.start({}, {"DISPLAY=" + x.name(), "QVX7_APP_FOLDER=" + folder.string()}));
    Window w = game_WaitForWindow(x.display, 0, 0, 0, 0, kPatience);
    ASSERT_NE(w, 0u) << run.err();
    game_SendClose(x.display, w);
    EXPECT_EQ(run.wait(kPatience), 0) << run.err();
    fs::remove_all(folder);
    std::string out = run.out();
    size_t core = out.find("core.lua ran\n"), start = out.find("start script ran\n");
    ASSERT_NE(core, std::string::npos) << out;
    ASSERT_NE(start, std::string::npos) << out;
    EXPECT_LT(core, start);
    EXPECT_EQ(run.err().find("ALERT:"), std::string::npos) << run.err();
}

// Without a display, or without an application folder, the program ends at once with a failure
// status and never blocks on a dialog.
TEST(Program, EndsWithFailureWithoutDisplayOrFolder)
{
    std::string tooLong(1100, 'x');
    struct { std::vector<std::string> env; const char *line; } cases[] = {
        {{"DISPLAY"}, "aglChoosePixelFormat() returned the following error: no X display\n"},
        {{"DISPLAY", "QVX7_APP_FOLDER=/" + tooLong}, ""},
    };
    for (const auto &c : cases) {
        ProgramRun run;
        ASSERT_TRUE(run.start({}, c.env));
        EXPECT_EQ(run.wait(kPatience), 1) << run.err();
        EXPECT_NE(run.out().find(c.line), std::string::npos) << run.out();
    }
}

// init: the interface file, the handlers, the GL context, the game window and the engine, in the
// fixed start-up order.
#include "app/startup/startup.h"

#include <AL/alut.h>
#include <GL/gl.h>
#include <unistd.h>

#include <ctime>

#include "app/frame/frame_draw.h"
#include "app/loop/game_loop.h"
#include "app/shell/shell_handlers.h"
#include "editor/editor_views.h"
#include "platform/plat_input.h"
#include "platform/platform.h"
#include "render/view_setup.h"
#include "runtime/app_globals.h"
#include "runtime/loop/game_clock.h"
#include "runtime/loop/loop_globals.h"
#include "runtime/lua/lua_output.h"
#include "runtime/math/math_random.h"
#include "runtime/shell/mouse.h"
#include "runtime/shell/shell.h"
#include "runtime/shell/shell_globals.h"

// Platform bounds narrowed to int16_t in the order top, left, bottom, right, as the screen switch
// converts them.
static QvxRect init_ToQvxRect(const PlatRect &r)
{
    return QvxRect{(int16_t)r.top, (int16_t)r.left, (int16_t)r.bottom, (int16_t)r.right};
}

// The bounds-changed callback goes through the resize handler and drops its result.
static void init_BoundsChanged(void)
{
    ResizeGameWindow();
}

// The window's content bounds become both windowScreenRect and screenRect; the windowed switch
// that init runs next binds the context to this window.
static void init_GameWindow(void)
{
    plat_CreateGameWindow("Game");
    plat_SetBoundsChangedHandler(init_BoundsChanged);
    PlatRect r;
    plat_GetGameContentBounds(&r);
    windowScreenRect = init_ToQvxRect(r);
    screenRect = windowScreenRect;
}

static void init_Wheel(int axis, float delta)
{
    HandleMouseWheel(axis, delta);
}

static int init_QuadrantAt(PlatPoint place)
{
    return qvx7_QuadrantAtPoint({(int16_t)place.v, (int16_t)place.h});
}

// The current and previous times start at the same instant, and the mouse view starts off, both
// now and as before.
static void init_Clock(void)
{
    curTime = plat_Microseconds();
    curMicros = prevMicros = ConvertMicrosecondsToDouble(curTime);
    doMouseView = oldDoMouseView = 0;
}

static void init_Sound(void)
{
    if (!alutInit(nullptr, nullptr))
        qvx7_OutputToDialog("Could not initialize OpenAL!");
}

// Walks to the last task after baseTask, so the list keeps the order of the calls; the teardown
// deletes these tasks.
static void init_AppendTimedTask(uint8_t (*function)(void), int32_t mode)
{
    TimedTask *task = new TimedTask;
    qvx7_InstallTimedTask(task, function, mode, 20);
    TimedTask *last = &baseTask;
    while (last->next)
        last = last->next;
    last->next = task;
}

void init_TimedTasks(void)
{
    init_AppendTimedTask(GameLoop, 2);
    init_AppendTimedTask(qvx7_DrawGLScene, 1);
}

// The default GL state that every frame starts from.
static void init_GLState(void)
{
    static const GLfloat ambient[] = {0.4f, 0.4f, 0.4f, 1}, white[] = {1, 1, 1, 1};
    glEnable(GL_TEXTURE_2D);
    glClearColor(0, 0, 0, 0);
    glClearDepth(1.0);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_DEPTH_TEST);
    glShadeModel(GL_SMOOTH);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glBlendFunc(GL_ONE, GL_ONE);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_SPECULAR, white);
    glCullFace(GL_BACK);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

int init(void)
{
    plat_LoadInterfaceFile("main");
    plat_SetMenuBar("menus");
    plat_SetMenuCommandHandler(MenuPick);
    plat_SetWheelHandler(init_Wheel);
    plat_SetAreaFinder(init_QuadrantAt);
    myPSN = (int32_t)getpid();

    // Without a context init returns 0 before any game window exists, and main then returns 1.
    PlatGL *context = SetupAGL();
    if (!context)
        return 0;
    windowCtx = context;
    // ctx and gCurGLContext both point at windowCtx, so the screen functions that test ctx && *ctx
    // act from here on.
    ctx = gCurGLContext = &windowCtx;
    plat_MakeCurrent(windowCtx);

    init_GameWindow();
    // Now that the window exists, this moves the context onto its content, sets the view for
    // screenRect and centres startLoc and moLoc.
    qvx7_SetWindowedMode();
    init_Clock();

    // Runs after the context is current and the window stands, so the engine's GL resources and
    // extension loading have a context.
    qvx7_Init();
    init_Sound();
    init_TimedTasks();

    // Starting in the game lets the pause command and the older full-screen switch act.
    firstTime = 1;
    editMode = kEditGame;
    init_GLState();
    // The projection is set again for screenRect, since the GL state above reloaded identity
    // matrices.
    ReSizeGLScene(screenRect);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_FALSE);
    // Seeded from the wall-clock second, so two starts within the same second draw the same
    // numbers.
    qvx7_RANROT_init((uint32_t)time(nullptr));
    return 1;
}

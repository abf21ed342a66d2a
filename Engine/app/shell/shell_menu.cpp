// Menu commands of the game window, the addresses they open, and the menu-bar rebuild.
#include "app/shell/shell_handlers.h"
#include "runtime/shell/shell.h"

#include <cstring>
#include <vector>

#include "app/level/level_globals.h"
#include "app/loop/idle.h"
#include "platform/plat_input.h"
#include "platform/platform.h"
#include "runtime/app_globals.h"
#include "runtime/loop/loop_globals.h"
#include "runtime/lua/lua_output.h"

// Opens a length-prefixed address with the desktop's handler; 0 or -1.
int LaunchURL(const unsigned char *address)
{
    if (!address)
        return -1;
    char url[256];
    memcpy(url, address + 1, address[0]);
    url[address[0]] = '\0';
    return plat_OpenURL(url);
}

static void menu_LaunchCommandURL(uint32_t command)
{
    char url[256];
    if (plat_GetMenuCommandURL(command, url, sizeof url) != 0)
        return;
    unsigned char address[256];
    CStrToPStr(address, url);
    LaunchURL(address);
}

static void menu_ToggleFullscreen(void)
{
    if (fullscreenGL) {
        qvx7_SetWindowedMode();
        plat_SetMenuItemText(kGameMenuId, kFullscreenMenuItem, "Play Fullscreen");
    } else {
        qvx7_SetFullscreenMode();
        plat_SetMenuItemText(kGameMenuId, kFullscreenMenuItem, "Play in a window");
    }
}

static int menu_Act(uint32_t command)
{
    switch (command) {
    case qvx7_FourCC("quit"):
        plat_QuitApplicationEventLoop();
        return kShellHandled;
    case qvx7_FourCC("full"):
        menu_ToggleFullscreen();
        return kShellHandled;
    case qvx7_FourCC("paus"):
        // Only the running game pauses from here: the editor runs in the timed tasks too, and a
        // paused editor would drop every key, a save among them, without a word. Resuming always works.
        if (gDoIdle && editMode != kEditGame)
            return kShellHandled;
        gAutoPauseOverride = gDoIdle;   // a pause chosen here is not lifted by the front test
        handle_pause();
        return kShellHandled;
    case qvx7_FourCC("abou"):
        plat_ShowAboutWindow();
        return kShellHandled;
    case qvx7_FourCC("url1"):
    case qvx7_FourCC("url2"):
    case qvx7_FourCC("url3"):
        menu_LaunchCommandURL(command);
        return kShellNotHandled;
    default:
        return kShellNotHandled;
    }
}

// A command chosen in the running editor waits for the next pass and acts after the script's own
// callback, or, chosen while the mouse button is held or before the editor has handled the release
// of its press, after the pass that sees the release. The edit script reads its keys once a pass, so
// a key already down when the command came (Ctrl+S held as Ctrl+Q is tapped) acts before it: a quit
// never ends the program ahead of a save, and full screen never changes the view under a drag or
// loses its click. The same holds while the editor is paused because its window went to the back
// (a close from a taskbar): the pass then runs though paused. The running game and a program paused
// otherwise act at once.
static unsigned sFailedSavesBeforePass;   // gFailedLevelSaves as the last pass began
static unsigned sFailedSavesBeforeWait;   // and as the pass before the first waiting command began
static unsigned sInputLossesBeforePass;   // the same for the input the queue let go
static unsigned sInputLossesBeforeWait;

void qvx7_NoteFailedSavesBeforePass(void)
{
    sFailedSavesBeforePass = gFailedLevelSaves;
    sInputLossesBeforePass = plat_InputLosses();
}

int MenuPick(uint32_t command)
{
    if (editMode != kEditGame && (gDoIdle || qvx7_PausedInBack())) {
        if (gWaitingMenuCommands.empty()) {
            sFailedSavesBeforeWait = sFailedSavesBeforePass;
            sInputLossesBeforeWait = sInputLossesBeforePass;
        }
        gWaitingMenuCommands.push_back(command);
        return kShellHandled;
    }
    return menu_Act(command);
}

// A quit behind a level save that failed while it waited, or in the pass it was chosen after, does
// not act: the edit would be lost with the notice of the failure never seen. Nor does one behind
// input the editor never saw (a save typed in it would be lost). The user may quit again, knowing.
void qvx7_ActWaitingMenuCommands(void)
{
    const bool saveFailed = gFailedLevelSaves != sFailedSavesBeforeWait;
    const bool inputLost = plat_InputLosses() != sInputLossesBeforeWait;
    std::vector<uint32_t> due;
    due.swap(gWaitingMenuCommands);
    for (uint32_t command : due) {
        if (saveFailed && command == qvx7_FourCC("quit")) {
            qvx7_OutputToConsole("-- Not quitting: the level save before the quit failed");
            plat_Beep();
            continue;
        }
        if (inputLost && command == qvx7_FourCC("quit")) {
            qvx7_OutputToConsole("-- Not quitting: keys or clicks before the quit came too fast to be seen");
            plat_Beep();
            continue;
        }
        menu_Act(command);
    }
}

// Reads the interface file again and sets its menu bar; texts that pause and full screen changed
// go back to the file's texts. 0, or -1 with the menu bar kept.
int qvx7_RebuildMacMenubar(void)
{
    if (plat_LoadInterfaceFile("main") != 0)
        return -1;
    return plat_SetMenuBar("menus");
}

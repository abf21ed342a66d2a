// The application shell's handlers, which the start-up installs: menu commands, the wheel, resizing,
// opened documents, URLs, and the switches between the window and full screen.
#pragma once

#include <cstdint>

enum { kShellHandled = 0, kShellNotHandled = -9874 };
enum { kGameMenuId = 1984, kPauseMenuItem = 1, kFullscreenMenuItem = 3 };

int MenuPick(uint32_t command);
// The menu commands that waited in the running editor, in the order chosen; a quit behind a level
// save that failed while it waited, or in the pass before it came, does not act.
void qvx7_ActWaitingMenuCommands(void);
// Each pass, before the scripts run: the failed level saves so far.
void qvx7_NoteFailedSavesBeforePass(void);
int HandleMouseWheel(int axis, float delta);
int ResizeGameWindow(void);
int OpenDocumentsAE(int n, const char *const *paths);   // runs each file with the script's dofile
int LaunchURL(const unsigned char *address);    // length-prefixed text

void qvx7_SetWindowedMode(void);
void qvx7_SetFullscreenMode(void);
void qvx7_SetFullscreen(bool on);
void qvx7_SetDrawableCentre(void);               // startLoc and moLoc from screenRect

int qvx7_RebuildMacMenubar(void);

// Four-character command ids as the interface file gives them.
constexpr uint32_t qvx7_FourCC(const char s[5])
{
    return (uint32_t)(uint8_t)s[0] << 24 | (uint32_t)(uint8_t)s[1] << 16 | (uint32_t)(uint8_t)s[2] << 8 |
           (uint32_t)(uint8_t)s[3];
}

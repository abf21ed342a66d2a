// Globals of the shell's input and their reset.
#include "runtime/shell/shell_globals.h"

#include <cstring>

uint8_t gMouseButtons[3], gOldMouseButtons[3];
uint32_t gButtonDownReadings;
uint8_t gButtonAtLastSample;
uint8_t gScriptPress, gOldScriptPress;
uint8_t gScriptPressInGame;
QvxPoint gMouseLoc, gOldMouseLoc;
float gDeltaX, gDeltaY;
float gMouseWheelDeltaX, gMouseWheelDeltaY;
int gMouseWheelStepsY;
uint8_t gGameMouseView;
uint8_t doMouseView;
uint8_t oldDoMouseView;
QvxPoint gRememberedMouseLoc;
// Starts at 1.0 rather than zero, and the reset below restores that same value.
float gMouseSpeed = 1.0f;

// 16 bytes hold 128 bits, one for each key code from 0 to 127.
uint8_t keyMap[16], oldKeyMap[16];
Ascii2KeyCodeTable ttable;

void qvx7_ResetShellGlobals(void)
{
    // Each array is cleared over its whole sizeof, so the three button bytes, both key maps and
    // all kAscii2KeyCodeWords words of ttable become zero.
    memset(gMouseButtons, 0, sizeof gMouseButtons);
    memset(gOldMouseButtons, 0, sizeof gOldMouseButtons);
    gButtonDownReadings = 0;
    gButtonAtLastSample = 0;
    gScriptPress = gOldScriptPress = gScriptPressInGame = 0;
    // A value-initialised QvxPoint has every field zero.
    gMouseLoc = gOldMouseLoc = gRememberedMouseLoc = QvxPoint{};
    gDeltaX = gDeltaY = 0.0f;
    gMouseWheelDeltaX = gMouseWheelDeltaY = 0.0f;
    gMouseWheelStepsY = 0;
    gGameMouseView = doMouseView = oldDoMouseView = 0;
    gMouseSpeed = 1.0f;
    memset(keyMap, 0, sizeof keyMap);
    memset(oldKeyMap, 0, sizeof oldKeyMap);
    memset(ttable, 0, sizeof ttable);
}

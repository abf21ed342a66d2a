// Mouse state of the game loop and the cursor calls that the engine makes.
#include "runtime/shell/mouse.h"

#include "platform/plat_input.h"

uint8_t gMouseButtons[3], gOldMouseButtons[3];
QvxPoint gMouseLoc, gOldMouseLoc;
float gDeltaX, gDeltaY;
float gMouseWheelDeltaX, gMouseWheelDeltaY;
uint8_t gGameMouseView;
uint8_t doMouseView;
uint8_t oldDoMouseView;
QvxPoint gRememberedMouseLoc;
float gMouseSpeed = 1.0f;

bool qvx7_MouseButtonPressed(void)
{
    return plat_MouseButton() != 0;
}

void qvx7_ShowCursor(void)
{
    plat_ShowCursor();
}

void qvx7_HideCursor(void)
{
    plat_HideCursor();
}

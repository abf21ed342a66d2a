// Mouse state of the game loop and the cursor calls that the engine makes.
#include "runtime/shell/mouse.h"

#include "platform/plat_input.h"
#include "runtime/app_globals.h"
#include "runtime/loop/loop_globals.h"
#include "runtime/shell/shell_globals.h"

// Any nonzero platform reading counts as down, and only readings that find it down raise
// gButtonDownReadings, so a release never changes the count.
bool qvx7_MouseButtonPressed(void)
{
    const bool down = plat_MouseButton() != 0;
    if (down)
        gButtonDownReadings++;
    return down;
}

bool qvx7_PressGoesOn(void)
{
    // While the editor still holds an unhandled press outside kEditGame, the button reads as down
    // without asking the platform, and it still counts as one reading.
    if (gHandleMouseDown && editMode != kEditGame) {
        gButtonDownReadings++;
        return true;
    }
    return qvx7_MouseButtonPressed();
}

void qvx7_GetGlobalMouse(QvxPoint *p)
{
    PlatPoint where;
    plat_GetGlobalMouse(&where);
    p->v = (int16_t)where.v;
    p->h = (int16_t)where.h;
}

void qvx7_ShowCursor(void)
{
    plat_ShowCursor();
}

void qvx7_HideCursor(void)
{
    plat_HideCursor();
}

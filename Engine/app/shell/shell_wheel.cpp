// The mouse-wheel handler: the movement of each axis, negated, added up over one pass, and the number
// of up-and-down movements (notches) in it.
#include "app/shell/shell_handlers.h"
#include "runtime/shell/shell.h"
#include "runtime/shell/shell_globals.h"

#include "runtime/shell/mouse.h"

int HandleMouseWheel(int axis, float delta)
{
    if (axis == 1) {
        gMouseWheelDeltaY -= delta;
        gMouseWheelStepsY++;
    } else if (axis == 0) {
        gMouseWheelDeltaX -= delta;
    }
    return kShellNotHandled;
}

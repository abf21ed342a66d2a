// The point under the mouse for script tools.
#include "editor/script_tool_events.h"

#include <cstdlib>

#include "editor/editor_globals.h"
#include "editor/editor_picking.h"
#include "runtime/app_globals.h"
#include "runtime/host_events.h"

void qvx7_SendScriptToolPoint(const char *name, QvxPoint global)
{
    if (levelingTool >= 0 && levelingTool <= 6)
        return;
    // The position comes back as allocated text, or null when the line meets nothing; the host
    // then gets an empty point, and free of null does nothing.
    char *point = qvx7_Get3DPositionFrom2DCoordinates_2ib_3f(global.h, global.v, true);
    qvx7_SendEventToStack(name, point ? point : "");
    free(point);
}

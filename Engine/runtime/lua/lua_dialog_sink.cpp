// The dialog sink: engine messages shown as modal note alerts by the platform layer.
#include "platform/platform.h"
#include "runtime/lua/lua_output.h"

void qvx7_MyOutputToDialog(const char *text)
{
    if (text) plat_NoteAlert(text);
}

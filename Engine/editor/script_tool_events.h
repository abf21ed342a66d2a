// The point under the mouse for script tools (mesh tools below 0 or above 6), which have no built-in
// action: the host hears of it on every pass of a press and at the release.
#pragma once

#include "runtime/qvx_types.h"

// With a script tool chosen, sends the host event (name, "x,y,z") of the nearer of the level hit and
// the current placement plane under the global screen position, or (name, "") when the line under it
// meets neither. Nothing with any other tool.
void qvx7_SendScriptToolPoint(const char *name, QvxPoint global);

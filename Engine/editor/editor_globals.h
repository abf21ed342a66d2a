// Globals of the editor: the settings that the game loop's keyboard commands read, the tooltip and the
// Lua output kept for the host.
#pragma once

#include <cstdint>

extern int32_t levelingTool;            // the current mesh tool; 0 works on entities
extern int32_t gCurrentPlacementPlane;  // 0 y = offset, 1 z = offset, 2 x = offset
extern uint8_t gAutoSnapPolys;          // nudged vertices snap to the grid step
extern uint8_t gUpdatePoseOnIdle;       // the editor's pass poses every object at the game time
extern uint8_t gLightsVisibleInEditor;  // light icons and boxes are drawn and can be picked

extern char gTooltipString[256];   // the tooltip text; empty when nothing is under the mouse
extern uint8_t gOriginSelection;   // the 3D controller's box grabbed by the current press, 1 to 9; 0 none

extern char *gLuaOutputBuffer;  // Lua output kept for the host; nothing fills it

// Frees the kept Lua output; every global above is back at its start value.
void qvx7_ResetEditorGlobals(void);

// Globals of the editor: the settings that the game loop's keyboard commands read, the tooltip and the
// Lua output kept for the host.
#pragma once

#include <cstdint>

#include "runtime/qvx_types.h"

extern int32_t levelingTool;            // the current mesh tool; 0 works on entities
extern int32_t gCurrentPlacementPlane;  // 0 y = offset, 1 z = offset, 2 x = offset
extern uint8_t gAutoSnapPolys;          // nudged vertices snap to the grid step
extern uint8_t gUpdatePoseOnIdle;       // the editor's pass poses every object at the game time
extern uint8_t gLightsVisibleInEditor;  // light icons and boxes are drawn and can be picked

extern char gTooltipString[256];   // the tooltip text; empty when nothing is under the mouse
extern uint8_t gOriginSelection;   // the 3D controller's box grabbed by the current press, 1 to 9; 0 none

// The state of the current mouse press, from its first pass to its release.
enum MouseDownMode { kPressUndecided = 0, kPressRectangle = 1, kPressDragging = 2 };
extern int32_t gMouseDownMode;        // MouseDownMode
extern uint8_t gMouseDowning;         // this press has run a tool pass
extern QvxPoint gLastKnownPos;        // window-local mouse at the previous drag pass
extern int32_t gStoredViewport;       // placement plane of the 2D view where a bone was picked; -1 perspective
extern uint8_t drawSelectionRectangle;  // the rubber band is shown, anchored at selStartx, selStarty
extern int32_t selStartx, selStarty;    // window-local pixels
extern uint8_t gTextboxSelection;     // the press grabbed a text box
extern QvxPoint gBeforeOriginClick;   // global mouse where the 3D controller or a text box was grabbed
extern uint8_t pointsHaveZBuffer;     // vertex points are depth-tested, so a vertex behind a triangle loses the pick

extern char *gLuaOutputBuffer;  // Lua output kept for the host; nothing fills it

// Frees the kept Lua output; every global above is back at its start value.
void qvx7_ResetEditorGlobals(void);

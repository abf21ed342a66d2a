// Globals of the scene: the placed objects, the level paths and the text boxes.
#pragma once

#include <cstdint>

#include "scene/human.h"
#include "scene/path_records.h"
#include "scene/textbox.h"

// The placed objects, held by value; adding may move the array.
extern Human *gObjects;
extern uint32_t gNumObjects;

extern Path *gPaths;        // the level paths; none while there is no path
extern uint32_t gNumPaths;  // a path's number at the command interface is its index + 1

// The text boxes; text box k is element k - 1. Adding may move the array; deleting does not shrink it.
extern Textbox *gTextboxes;
extern uint32_t gNumTextboxes;

// Frees the level paths with their points, the text boxes and the object array (what an object owns is
// the scene clear's to release first); every global above is back at its start value: none of each.
void qvx7_ResetSceneGlobals(void);

// Globals of the scene and their reset.
#include "scene/scene_globals.h"

#include <cstdlib>

#include "scene/paths.h"

Human *gObjects;
uint32_t gNumObjects;

Path *gPaths;
uint32_t gNumPaths;

Textbox *gTextboxes;
uint32_t gNumTextboxes;

void qvx7_ResetSceneGlobals(void)
{
    free(gObjects);
    gObjects = nullptr;
    gNumObjects = 0;
    qvx7_DeleteAllPaths();
    qvx7_FreeTextboxes();
}

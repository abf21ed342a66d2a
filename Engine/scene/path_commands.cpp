// Editor commands on the level paths; n is the 1-based path number.
#include "scene/path_commands.h"

#include <cstring>
#include <string>

#include "mesh/mesh_globals.h"
#include "mesh/paths.h"
#include "runtime/name_list.h"
#include "runtime/text_helpers.h"
#include "scene/path_info.h"
#include "scene/scene_globals.h"

// Path n, or none when n is outside 1 to gNumPaths.
static Path *PathNumber(int32_t n)
{
    return n >= 1 && (uint32_t)n <= gNumPaths ? &gPaths[n - 1] : nullptr;
}

void qvx7_CreatePath_s(const char *name)
{
    if (qvx7_NameLineFits(name, sizeof gPaths[0].name)) qvx7_CreatePath(name);
}

void qvx7_DeletePath_i(int32_t n)
{
    if (PathNumber(n)) qvx7_DeletePath(n - 1);
}

void qvx7_SetPathName_is(int32_t n, const char *name)
{
    Path *path = PathNumber(n);
    if (path && qvx7_NameLineFits(name, sizeof path->name)) qvx7_SetPathName(path, name);
}

// Appends every selected visible vertex of the level mesh, in index order.
void qvx7_AddToPath_i(int32_t n)
{
    if (!PathNumber(n)) return;
    for (uint32_t i = 0; i < gNumVertices; i++) {
        const MeshVertex &v = gVertices[i];
        if (v.selected && v.visible) qvx7_AddPointToPath(n - 1, v.x, v.y, v.z);
    }
}

char *qvx7_GetPathsList__s(void)
{
    return qvx7_NameListText(gNumPaths, [](size_t i) { return gPaths[i].name; }, kNewlineAfterEach);
}

char *qvx7_GetPathInfo_i_s(int32_t n)
{
    const Path *path = PathNumber(n);
    return qvx7_CopyText(path ? qvx7_PathInfoText(*path).c_str() : "");
}

void qvx7_SetPathInfo_is(int32_t n, const char *text)
{
    Path *path = PathNumber(n);
    if (!path) return;
    qvx7_ClearPathPoints(path);
    qvx7_AppendPathInfoPoints(path, text);
}

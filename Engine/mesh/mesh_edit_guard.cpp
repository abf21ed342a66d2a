// The check of the level mesh after an editor command has edited it.
#include "mesh/mesh_edit_guard.h"

#include <cmath>
#include <string>

#include "mesh/mesh_globals.h"
#include "mesh/mesh_transforms.h"
#include "mesh/mesh_undo.h"
#include "runtime/app_globals.h"
#include "runtime/lua/lua_output.h"

static bool UsableUV(float u, float v) { return std::fabs(u) <= kLargestMeshUV && std::fabs(v) <= kLargestMeshUV; }

// NaN compares unequal to itself, so a NaN always counts as changed.
static bool SameVertexNumbers(const MeshVertex &a, const MeshVertex &b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.u == b.u && a.v == b.v;
}

bool qvx7_MeshVertexUsable(const MeshVertex &v)
{
    return qvx7_CameraTakesPlace(v.x, v.y, v.z) && UsableUV(v.u, v.v);
}

static bool SameTriangleUVs(const MeshTriangle &a, const MeshTriangle &b)
{
    for (int k = 0; k < 3; k++)
        if (!(a.u[k] == b.u[k] && a.v[k] == b.v[k])) return false;
    return true;
}

bool qvx7_MeshTriangleUVsUsable(const MeshTriangle &t)
{
    for (int k = 0; k < 3; k++)
        if (!UsableUV(t.u[k], t.v[k])) return false;
    return true;
}

// Whether every record the command changed or added, compared by index with the mesh before it, holds
// usable numbers.
static bool EditUsable(void)
{
    const int s = kMeshEditGuardSlot;
    for (uint32_t i = 0; i < gNumVertices; i++) {
        const bool same = i < gNumUndoVertices[s] && SameVertexNumbers(gVertices[i], gUndoVertices[s][i]);
        if (!same && !qvx7_MeshVertexUsable(gVertices[i])) return false;
    }
    for (uint32_t t = 0; t < gNumTriangles; t++) {
        const bool same = t < gNumUndoTriangles[s] && SameTriangleUVs(gTriangles[t], gUndoTriangles[s][t]);
        if (!same && !qvx7_MeshTriangleUVsUsable(gTriangles[t])) return false;
    }
    return true;
}

// The vertex moves, snaps, turns and scales refuse a far place themselves, before this check could see
// it (they serve the keypad and the drags too); a command that asked for one did nothing all the same.
static uint32_t gRefusedBeforeEdit;

void qvx7_BeginMeshEdit(void)
{
    qvx7_TakeMeshSnapshot(kMeshEditGuardSlot);
    gRefusedBeforeEdit = qvx7_VertexPlacesRefused();
}

bool qvx7_EndMeshEdit(const char *command)
{
    const bool usable = EditUsable() && qvx7_VertexPlacesRefused() == gRefusedBeforeEdit;
    if (!usable) {
        qvx7_PutBackMeshSnapshot(kMeshEditGuardSlot);
        const std::string line = std::string("-- ") + command +
            " did nothing: it would leave the mesh with a place or texture coordinate that is not finite or is beyond 1000000";
        qvx7_OutputToConsole(line.c_str());
    }
    qvx7_ReleaseMeshSnapshot(kMeshEditGuardSlot);
    return usable;
}

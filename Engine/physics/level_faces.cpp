// Which level triangles are solid: the faces that the level body and the box tree are made of.
#include "physics/level_faces.h"

#include <cmath>
#include <cstdio>

#include "mesh/mesh_globals.h"
#include "mesh/mesh_primitives.h"
#include "runtime/lua/lua_output.h"

static bool Holdable(float x) { return std::fabs(x) <= kLargestSolidCoordinate; }  // false for NaN

bool qvx7_IsSolidLevelFace(const MeshTriangle &t)
{
    if (!qvx7_TriangleCornersExist(t)) return false;
    for (uint32_t corner : t.vertices) {
        const MeshVertex &v = gVertices[corner];
        if (!Holdable(v.x) || !Holdable(v.y) || !Holdable(v.z)) return false;
    }
    return true;
}

void qvx7_ReportLeftOutLevelFaces(void)
{
    uint32_t leftOut = 0;
    for (uint32_t t = 0; t < gNumTriangles; t++)
        if (qvx7_TriangleCornersExist(gTriangles[t]) && !qvx7_IsSolidLevelFace(gTriangles[t])) leftOut++;
    if (leftOut == 0) return;
    char line[160];
    snprintf(line, sizeof line, "%u level faces left out of the collision: a corner is not finite or beyond %g.",
             leftOut, (double)kLargestSolidCoordinate);
    qvx7_OutputToConsole(line);
}

// The one check of the numbers every level mesh writer writes.
#include "meshfiles/mesh_file_numbers.h"

#include <cmath>
#include <cstdint>

#include "mesh/mesh_edit_guard.h"
#include "mesh/mesh_globals.h"
#include "mesh/path_records.h"
#include "mesh/paths.h"
#include "model/model_globals.h"
#include "platform/physics/physics_kit.h"
#include "runtime/lua/lua_output.h"

namespace {

bool AllFinite(const float *values, int count)
{
    for (int i = 0; i < count; i++)
        if (!std::isfinite(values[i])) return false;
    return true;
}

bool VerticesFinite(float scale)
{
    const float f = meshwork_modelScaleFactor * scale;
    if (!std::isfinite(f)) return false;
    for (uint32_t i = 0; i < gNumVertices; i++) {
        const MeshVertex &v = gVertices[i];
        const float scaled[3] = {v.x * f, v.y * f, v.z * f};
        if (!AllFinite(scaled, 3)) return false;
    }
    return true;
}

bool TrianglesFinite(unsigned also)
{
    for (uint32_t t = 0; t < gNumTriangles; t++) {
        const MeshTriangle &tr = gTriangles[t];
        if ((also & kMeshFileTexCoords) && !(AllFinite(tr.u, 3) && AllFinite(tr.v, 3))) return false;
        if ((also & kMeshFileNormals) && !AllFinite(tr.faceNormal, 3)) return false;
    }
    return true;
}

// The path points at the scale, and the angles the text model writer writes: the physics kit's
// reading of the rest matrix.
bool PathsAndBonesFinite(float scale)
{
    for (uint32_t p = 0; p < gNumPaths; p++)
        for (uint32_t k = 0; k < gPaths[p].numPoints; k++) {
            const PathPoint &pt = gPaths[p].points[k];
            const float point[3] = {pt.x * scale, pt.y * scale, pt.z * scale};
            if (!AllFinite(point, 3)) return false;
        }
    for (uint32_t b = 0; b < gNumBones; b++) {
        float angles[3];
        NewtonGetEulerAngle(gBones[b].restMatrix, angles);
        if (!AllFinite(angles, 3) || !AllFinite(gBones[b].boxScale, 3)) return false;
    }
    return true;
}

// Whether the import at scale 1 takes back what the writer writes (mesh_import.cpp holds a file to
// these limits): each vertex as the file's coordinate read back, x / 660, and the texture coordinates
// and path points (at the scale) as they are written.
bool NumbersReadBack(float scale, unsigned also)
{
    const float f = meshwork_modelScaleFactor * scale;
    for (uint32_t i = 0; i < gNumVertices; i++) {
        const MeshVertex &v = gVertices[i];
        MeshVertex readBack{};
        readBack.x = v.x * f / meshwork_modelScaleFactor;
        readBack.y = v.y * f / meshwork_modelScaleFactor;
        readBack.z = v.z * f / meshwork_modelScaleFactor;
        if (!qvx7_MeshVertexUsable(readBack)) return false;
    }
    for (uint32_t t = 0; (also & kMeshFileTexCoords) && t < gNumTriangles; t++)
        if (!qvx7_MeshTriangleUVsUsable(gTriangles[t])) return false;
    for (uint32_t p = 0; (also & kMeshFilePathsAndBones) && p < gNumPaths; p++)
        for (uint32_t k = 0; k < gPaths[p].numPoints; k++) {
            const PathPoint &pt = gPaths[p].points[k];
            if (!qvx7_PathPointPlaceUsable(pt.x * scale, pt.y * scale, pt.z * scale)) return false;
        }
    return true;
}

}  // namespace

bool qvx7_MeshNumbersFinite(float scale, unsigned also)
{
    if (!VerticesFinite(scale) || !TrianglesFinite(also)) return false;
    return !(also & kMeshFilePathsAndBones) || PathsAndBonesFinite(scale);
}

bool qvx7_MeshNumbersWritable(float scale, unsigned also, const char *path)
{
    if (!qvx7_MeshNumbersFinite(scale, also)) {
        qvx7_MessageAboutQuotedObject("-- Not written: at this scale a number of the mesh would not be finite:", path);
        return false;
    }
    if (NumbersReadBack(scale, also)) return true;
    qvx7_MessageAboutQuotedObject("-- Not written: at this scale a number of the mesh would be beyond 1000000, which the import refuses:",
                                  path);
    return false;
}

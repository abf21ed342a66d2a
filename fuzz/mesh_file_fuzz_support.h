// The level mesh readers' fuzz targets share this: the input as a file inside a scratch application
// folder, read into the level mesh, which is emptied again afterwards.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

#include "fuzz_support.h"
#include "mesh/mesh_edit_guard.h"
#include "mesh/mesh_globals.h"
#include "mesh/mesh_primitives.h"
#include "model/bones/bone_codes.h"
#include "model/materials/material_list.h"
#include "model/model_globals.h"
#include "runtime/app_globals.h"
#include "mesh/paths.h"

// Aborts unless every triangle corner, edge end and mesh group member names an existing vertex and
// every triangle's material an existing material (or, with materialNumbers, a material number below
// it: the readers that keep a file's own numbers).
inline void fuzz_CheckLevelMesh(uint32_t materialNumbers)
{
    for (uint32_t t = 0; t < gNumTriangles; t++)
        for (int k = 0; k < 3; k++)
            if (gTriangles[t].vertices[k] >= gNumVertices ||
                (gTriangles[t].material >= gNumMaterials && gTriangles[t].material >= materialNumbers))
                abort();
    for (uint32_t e = 0; e < gNumEdges; e++)
        if (gEdges[e].a >= gNumVertices || gEdges[e].b >= gNumVertices) abort();
    for (uint32_t g = 0; g < gNumMGs; g++)
        for (uint32_t k = 0; k < gMGs[g].numVertices; k++)
            if (gMGs[g].vertices[k] >= gNumVertices) abort();
}

// Aborts unless every vertex coordinate and triangle texture coordinate is finite: the level could
// not save another, and the import lets none in.
inline void fuzz_CheckLevelMeshFinite()
{
    for (uint32_t v = 0; v < gNumVertices; v++)
        if (!std::isfinite(gVertices[v].x) || !std::isfinite(gVertices[v].y) || !std::isfinite(gVertices[v].z)) abort();
    for (uint32_t t = 0; t < gNumTriangles; t++)
        for (int k = 0; k < 3; k++)
            if (!std::isfinite(gTriangles[t].u[k]) || !std::isfinite(gTriangles[t].v[k])) abort();
}

// Aborts unless every vertex and triangle holds places and texture coordinates an editor command
// could leave: what the import lets in.
inline void fuzz_CheckLevelMeshUsable()
{
    for (uint32_t v = 0; v < gNumVertices; v++)
        if (!qvx7_MeshVertexUsable(gVertices[v])) abort();
    for (uint32_t t = 0; t < gNumTriangles; t++)
        if (!qvx7_MeshTriangleUVsUsable(gTriangles[t])) abort();
}

// An empty level mesh with fresh materials, and none of the paths and bone codes a text model brings.
inline void fuzz_EmptyLevelMesh()
{
    qvx7_ResetMeshGlobals();
    qvx7_MakeMeshArrays();
    qvx7_FreeLevelMaterialsAndBones();
    qvx7_InitLevelMaterialsAndBones();
    qvx7_DeleteAllPaths();
    qvx7_FreeBoneCodeTable();
    qvx7_InitBoneCodeTable();
}

// Writes the input to `name` in the scratch folder (which routePath points at), calls read with the
// full path, checks the level mesh (see fuzz_CheckLevelMesh) and empties it.
template <typename Read>
void fuzz_ReadIntoLevelMesh(const char *name, const uint8_t *data, size_t size, Read read, uint32_t materialNumbers = 0)
{
    static bool ready = false;
    if (!ready) {
        snprintf(routePath, sizeof routePath, "%s", fuzz_ScratchPath("").c_str());
        qvx7_MakeMeshArrays();
        qvx7_InitLevelMaterialsAndBones();
        qvx7_InitBoneCodeTable();
        ready = true;
    }
    const std::string path = fuzz_ScratchPath(name);
    fuzz_WriteFile(path, data, size);
    read(path.c_str());
    fuzz_CheckLevelMesh(materialNumbers);
    fuzz_EmptyLevelMesh();
}

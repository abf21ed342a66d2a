// The level mesh readers' fuzz targets share this: the input as a file inside a scratch application
// folder, read into the level mesh, which is emptied again afterwards.
#pragma once

#include <cstdio>
#include <string>

#include "fuzz_support.h"
#include "mesh/mesh_globals.h"
#include "mesh/mesh_primitives.h"
#include "model/materials/material_list.h"
#include "model/model_globals.h"
#include "runtime/app_globals.h"

// Writes the input to `name` in the scratch folder (which routePath points at), calls read with the
// full path and checks that every triangle corner and material read names an existing record (or, with
// materialNumbers, a material number below it: the readers that keep a file's own numbers).
template <typename Read>
void fuzz_ReadIntoLevelMesh(const char *name, const uint8_t *data, size_t size, Read read, uint32_t materialNumbers = 0)
{
    static bool ready = false;
    if (!ready) {
        snprintf(routePath, sizeof routePath, "%s", fuzz_ScratchPath("").c_str());
        qvx7_MakeMeshArrays();
        qvx7_InitLevelMaterialsAndBones();
        ready = true;
    }
    const std::string path = fuzz_ScratchPath(name);
    fuzz_WriteFile(path, data, size);
    read(path.c_str());
    for (uint32_t t = 0; t < gNumTriangles; t++)
        for (int k = 0; k < 3; k++)
            if (gTriangles[t].vertices[k] >= gNumVertices ||
                (gTriangles[t].material >= gNumMaterials && gTriangles[t].material >= materialNumbers))
                abort();
    qvx7_ResetMeshGlobals();
    qvx7_MakeMeshArrays();
    qvx7_FreeLevelMaterialsAndBones();
    qvx7_InitLevelMaterialsAndBones();
}

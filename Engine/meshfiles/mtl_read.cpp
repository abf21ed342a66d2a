// Reading a Wavefront MTL material file into new level materials: names and first-unit textures;
// colours keep their defaults.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "mesh/mesh_globals.h"
#include "meshfiles/mesh_file_paths.h"
#include "meshfiles/obj_file.h"
#include "meshfiles/obj_lines.h"
#include "model/materials/material_list.h"
#include "model/model_globals.h"
#include "platform/plat_file.h"
#include "runtime/app_globals.h"
#include "runtime/text_helpers.h"

namespace {

// The full path of a texture named relative to the folder. Inside the application folder the name's
// "." and ".." steps are folded into the folder's, so that a texture is known by one name whichever
// folder names it ("models/../textures/a.png" is "textures/a.png").
std::string TexturePath(const std::string &folder, const char *name)
{
    const std::string path = folder + name;
    const size_t route = strlen(routePath);
    if (path.compare(0, route, routePath) != 0) return path;
    return routePath + qvx7_FoldedPath(path.substr(route));
}

// The level material a newmtl line fills: one of that name that was there before the import, no
// triangle uses and has no texture, as a cleared level's Default, so that a file read back into such
// a level gives the materials it was written from; else a new one. `defined` holds the materials the
// import's material files filled so far, and takes this one.
void DefineMaterial(const char *name, const std::vector<bool> &inUse, std::vector<uint32_t> *defined)
{
    for (uint32_t m = 0; m < inUse.size(); m++) {
        if (inUse[m] || gMaterials[m].textureUnitMask || !qvx7_EqualNameLine(gMaterials[m].name, name, sizeof gMaterials[m].name) ||
            std::find(defined->begin(), defined->end(), m) != defined->end())
            continue;
        qvx7_MeshChanged();
        gCurMaterial = m;
        defined->push_back(m);
        return;
    }
    qvx7_MeshEditorAddMaterial(name);
    defined->push_back(gNumMaterials - 1);
}

// Which of the level's materials a triangle uses.
std::vector<bool> MaterialsInUse()
{
    std::vector<bool> inUse(gNumMaterials, false);
    for (uint32_t t = 0; t < gNumTriangles; t++)
        if (gTriangles[t].material < gNumMaterials) inUse[gTriangles[t].material] = true;
    return inUse;
}

}  // namespace

MaterialFileRead qvx7_ReadWavefrontMTL(const char *path, const std::string &folder, std::vector<uint32_t> *defined)
{
    std::string text;
    if (!plat_ReadFileToString(path, &text)) return MaterialFileRead::kNotRead;
    const std::vector<bool> inUse = MaterialsInUse();
    ObjLineReader lines(text);
    ObjLine line;
    bool cut = false;
    while (lines.Next(&line)) {
        const bool newMaterial = strcmp(line.keyword, "newmtl") == 0, texture = strcmp(line.keyword, "map_Kd") == 0;
        cut = cut || ((newMaterial || texture) && line.restCut);
        if (newMaterial) DefineMaterial(line.rest, inUse, defined);
        else if (texture) qvx7_PutTextureOnCurrentMaterial(TexturePath(folder, line.rest));
    }
    if (lines.HeldAZeroByte()) qvx7_TellMeshFileRefused(kObjZeroByteRefusal, path);
    if (!cut) return lines.HeldAZeroByte() ? MaterialFileRead::kInPart : MaterialFileRead::kWhole;
    qvx7_TellMeshFileRefused("-- A material name or texture path of the material file is too long and was cut; it did not read whole:",
                             path);
    return MaterialFileRead::kInPart;
}

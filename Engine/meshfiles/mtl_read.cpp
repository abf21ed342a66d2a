// Reading a Wavefront MTL material file into new level materials: names and first-unit textures;
// colours keep their defaults.
#include <cstring>
#include <string>

#include "meshfiles/mesh_file_paths.h"
#include "meshfiles/obj_file.h"
#include "meshfiles/obj_lines.h"
#include "model/materials/material_list.h"
#include "platform/plat_file.h"
#include "runtime/app_globals.h"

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

}  // namespace

MaterialFileRead qvx7_ReadWavefrontMTL(const char *path, const std::string &folder)
{
    std::string text;
    if (!plat_ReadFileToString(path, &text)) return MaterialFileRead::kNotRead;
    ObjLineReader lines(text);
    ObjLine line;
    bool cut = false;
    while (lines.Next(&line)) {
        const bool newMaterial = strcmp(line.keyword, "newmtl") == 0, texture = strcmp(line.keyword, "map_Kd") == 0;
        cut = cut || ((newMaterial || texture) && line.restCut);
        if (newMaterial) qvx7_MeshEditorAddMaterial(line.rest);
        else if (texture) qvx7_PutTextureOnCurrentMaterial(TexturePath(folder, line.rest));
    }
    if (lines.HeldAZeroByte()) qvx7_TellMeshFileRefused(kObjZeroByteRefusal, path);
    if (!cut) return lines.HeldAZeroByte() ? MaterialFileRead::kInPart : MaterialFileRead::kWhole;
    qvx7_TellMeshFileRefused("-- A material name or texture path of the material file is too long and was cut; it did not read whole:",
                             path);
    return MaterialFileRead::kInPart;
}

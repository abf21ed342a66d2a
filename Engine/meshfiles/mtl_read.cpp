// Reading a Wavefront MTL material file into new level materials: names and first-unit textures;
// colours keep their defaults.
#include <cstring>
#include <string>

#include "meshfiles/mesh_file_paths.h"
#include "meshfiles/obj_file.h"
#include "meshfiles/obj_lines.h"
#include "model/materials/material_list.h"
#include "platform/plat_file.h"

bool qvx7_ReadWavefrontMTL(const char *path, const std::string &folder)
{
    std::string text;
    if (!plat_ReadFileToString(path, &text)) return false;
    ObjLineReader lines(text);
    ObjLine line;
    while (lines.Next(&line)) {
        if (strcmp(line.keyword, "newmtl") == 0) qvx7_MeshEditorAddMaterial(line.rest);
        else if (strcmp(line.keyword, "map_Kd") == 0) qvx7_PutTextureOnCurrentMaterial(folder + (strncmp(line.rest, "./", 2) == 0 ? line.rest + 2 : line.rest));
    }
    return true;
}

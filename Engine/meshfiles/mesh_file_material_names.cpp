// The material names the mesh readers give and the refusal the mesh exports share for two materials
// of one name.
#include "meshfiles/mesh_file_material_names.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "model/model_globals.h"
#include "runtime/lua/lua_output.h"
#include "runtime/text_helpers.h"

void qvx7_TellMaterialsOfOneNameRefused(const char *fileKind, const char *difference, const char *name, const char *path)
{
    const std::string line = std::string("-- Not written: ") + fileKind +
                             " file tells materials by name, and the mesh uses two materials of this name " + difference + ":";
    qvx7_MessageAboutQuotedObject(line.c_str(), name);
    qvx7_MessageAboutQuotedObject("-- Rename one and save again; not written:", path);
}

// True when a material the file made, other than `material`, already holds the name; materials
// before `firstOfFile` do not count, so the level's earlier materials may share it.
static bool NameTakenByAnother(const char *name, uint32_t material, uint32_t firstOfFile)
{
    for (uint32_t m = firstOfFile; m < gNumMaterials; m++)
        if (m != material && strcmp(gMaterials[m].name, name) == 0) return true;
    return false;
}

bool qvx7_NameMaterialAsFileGives(uint32_t material, const char *name, uint32_t firstOfFile)
{
    if (material >= gNumMaterials) return false;
    char *field = gMaterials[material].name;
    const size_t room = sizeof gMaterials[material].name;
    // Judged on the given name before the copy cuts it, so the result says whether the stored text
    // is exactly what the file gave.
    const bool line = qvx7_IsNameLine(name, room);
    qvx7_CopyNameLine(field, room, name);
    if (!NameTakenByAnother(field, material, firstOfFile)) return line;
    char base[sizeof gMaterials[material].name];
    memcpy(base, field, room);
    // Tries "~2", "~3" and on, each time from the uncut base; the bound of gNumMaterials + 1 ends
    // the loop.
    for (uint32_t n = 2; NameTakenByAnother(field, material, firstOfFile) && n <= gNumMaterials + 1; n++) {
        char suffix[16];
        const int suffixLength = snprintf(suffix, sizeof suffix, "~%u", n);
        // Cuts the base so base, suffix and terminator fit: with a room of 32, "~2" keeps at most
        // 29 characters.
        const size_t keep = std::min(strlen(base), room - 1 - (size_t)suffixLength);
        memcpy(field, base, keep);
        memcpy(field + keep, suffix, (size_t)suffixLength + 1);
    }
    // A renamed material reports false, since its stored name is not the given one.
    return false;
}

// The refusal the mesh exports share for two materials of one name.
#include "meshfiles/mesh_file_material_names.h"

#include <string>

#include "runtime/lua/lua_output.h"

void qvx7_TellMaterialsOfOneNameRefused(const char *fileKind, const char *difference, const char *name, const char *path)
{
    const std::string line = std::string("-- Not written: ") + fileKind +
                             " file tells materials by name, and the mesh uses two materials of this name " + difference + ":";
    qvx7_MessageAboutQuotedObject(line.c_str(), name);
    qvx7_MessageAboutQuotedObject("-- Rename one and save again; not written:", path);
}

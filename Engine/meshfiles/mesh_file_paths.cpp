// Paths and whole-file writes shared by the mesh file readers and writers.
#include "meshfiles/mesh_file_paths.h"

#include <cstdio>
#include <cstring>

#include "model/gl/textures.h"
#include "model/model_globals.h"
#include "runtime/app_globals.h"
#include "runtime/file_helpers.h"
#include "runtime/lua/lua_output.h"

namespace {

uint32_t gRefusalsTold;

}  // namespace

bool qvx7_MeshPathInsideRoute(const char *path, const char *dialogText)
{
    if (strncmp(path, routePath, strlen(routePath)) == 0) return true;
    qvx7_OutputToDialog(dialogText);
    gRefusalsTold++;
    return false;
}

void qvx7_TellMeshFileRefused(const char *why, const char *path)
{
    qvx7_MessageAboutQuotedObject(why, path);
    gRefusalsTold++;
}

uint32_t qvx7_MeshFileRefusalsTold(void)
{
    return gRefusalsTold;
}

std::string qvx7_FolderOfPath(const char *path)
{
    const char *slash = strrchr(path, '/');
    return slash ? std::string(path, (size_t)(slash - path) + 1) : std::string();
}

std::string qvx7_PathWithoutExtension(const std::string &path)
{
    return path.size() > 4 ? path.substr(0, path.size() - 4) : std::string();
}

bool qvx7_WriteMeshFile(const char *path, const std::string &bytes)
{
    const bool ok = qvx7_WriteWholeFile(path, bytes.data(), bytes.size());
    if (!ok) qvx7_ErrorFileNotFound(path);
    return ok;
}

void qvx7_PutTextureOnCurrentMaterial(const std::string &fullPath)
{
    if (gCurMaterial >= gNumMaterials) return;
    const std::string relative = qvx7_PathWithoutRoutePath(fullPath.c_str());
    qvx7_LoadTexture(relative.c_str());
    Material &m = gMaterials[gCurMaterial];
    m.textures[0] = qvx7_GetTextureFileByName(relative);
    m.textureIds[0] = qvx7_GetTextureByName(relative);
    if (m.textureIds[0] != 0) m.textureUnitMask |= 1;
    else m.textureUnitMask &= (uint8_t)~1;
}

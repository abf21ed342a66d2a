// Paths and whole-file writes shared by the mesh file readers and writers.
#include "meshfiles/mesh_file_paths.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "mesh/mesh_globals.h"
#include "meshfiles/mesh_file_trial_read.h"
#include "model/gl/textures.h"
#include "model/model_globals.h"
#include "runtime/app_globals.h"
#include "runtime/file_helpers.h"
#include "runtime/file_loaded_list.h"
#include "runtime/lua/lua_output.h"

namespace {

uint32_t gRefusalsTold;

// Whether the two paths name one file: the same text, or one existing file by its identity.
bool SameFile(const std::string &a, const char *b)
{
    if (a == b) return true;
    struct stat one, two;
    if (stat(a.c_str(), &one) != 0 || stat(b, &two) != 0) return false;
    return one.st_dev == two.st_dev && one.st_ino == two.st_ino;
}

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

bool qvx7_MayWriteMeshFile(const char *path)
{
    bool readInPart = false;
    for (const std::string &unread : gMeshFilesReadInPart) readInPart = readInPart || SameFile(unread, path);
    // What is on disk decides too: a file kept by a save of an earlier load or session is in no list.
    if (readInPart || !qvx7_MeshFileOnDiskReadsWhole(path)) {
        qvx7_MessageAboutQuotedObject("-- Could not save the mesh: the file did not read whole; saves keep it as it is:", path);
        return false;
    }
    return true;
}

bool qvx7_WriteMeshFile(const char *path, const std::string &bytes)
{
    const bool ok = qvx7_WriteWholeFile(path, bytes.data(), bytes.size());
    if (!ok) qvx7_ErrorFileNotFound(path);
    return ok;
}

bool qvx7_LoadMeshFileTexture(const std::string &relative)
{
    if (qvx7_LoadTexture(relative.c_str())) return true;
    qvx7_NoteFileNotFound(relative.c_str());
    return false;
}

void qvx7_PutTextureOnCurrentMaterial(const std::string &fullPath)
{
    if (gCurMaterial >= gNumMaterials) return;
    const std::string relative = qvx7_PathWithoutRoutePath(fullPath.c_str());
    qvx7_LoadMeshFileTexture(relative);
    Material &m = gMaterials[gCurMaterial];
    m.textures[0] = qvx7_GetTextureFileByName(relative);
    m.textureIds[0] = qvx7_GetTextureByName(relative);
    if (m.textureIds[0] != 0) m.textureUnitMask |= 1;
    else m.textureUnitMask &= (uint8_t)~1;
}

// Paths and whole-file writes shared by the mesh file readers and writers.
#include "meshfiles/mesh_file_paths.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "mesh/mesh_globals.h"
#include "meshfiles/mesh_file_trial_read.h"
#include "model/gl/textures.h"
#include "model/model_globals.h"
#include "platform/plat_file.h"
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

// The steps of a path between its slashes, without empty and "." steps.
std::vector<std::string> Steps(const std::string &path)
{
    std::vector<std::string> steps;
    for (size_t at = 0; at <= path.size();) {
        size_t end = path.find('/', at);
        if (end == std::string::npos) end = path.size();
        std::string step = path.substr(at, end - at);
        if (!step.empty() && step != ".") steps.push_back(std::move(step));
        at = end + 1;
    }
    return steps;
}

std::string Joined(const std::vector<std::string> &steps, size_t from)
{
    std::string out;
    for (size_t k = from; k < steps.size(); k++) out += (k > from ? "/" : "") + steps[k];
    return out;
}

// The folder's path ending in '/'.
std::string WithSlash(const std::string &folder)
{
    return !folder.empty() && folder.back() == '/' ? folder : folder + "/";
}

}  // namespace

std::string qvx7_FoldedPath(const std::string &path)
{
    const bool full = !path.empty() && path[0] == '/';
    std::vector<std::string> folded;
    for (std::string &step : Steps(path)) {
        if (step != "..") folded.push_back(std::move(step));
        else if (!folded.empty() && folded.back() != "..") folded.pop_back();
        else if (!full) folded.push_back(std::move(step));  // "/.." is "/"
    }
    return (full ? "/" : "") + Joined(folded, 0);
}

std::string qvx7_PathFromFolder(const std::string &folder, const std::string &file)
{
    const std::vector<std::string> from = Steps(folder), to = Steps(file);
    size_t shared = 0;
    while (shared < from.size() && shared + 1 < to.size() && from[shared] == to[shared]) shared++;
    std::string out;
    for (size_t k = shared; k < from.size(); k++) out += "../";
    return out + Joined(to, shared);
}

std::string qvx7_FolderOnDisk(const std::string &folder)
{
    char *real = realpath(folder.c_str(), nullptr), *route = realpath(routePath, nullptr);
    std::string onDisk = folder;
    if (real && route) {
        const std::string file = WithSlash(real), routeFolder = WithSlash(route);
        if (file.compare(0, routeFolder.size(), routeFolder) == 0) onDisk = routePath + file.substr(routeFolder.size());
    }
    free(real);
    free(route);
    return onDisk;
}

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
    if (!qvx7_MayReplaceFile(path)) {
        qvx7_MessageAboutQuotedObject("-- Could not save the mesh: the file may not be written", path);
        return false;
    }
    // A save puts a new file in place of the name: a link there would become a file of its own, and
    // the file it leads to, which other levels may share, would stay old without a word. Writing
    // through the link is not done either: the OBJ file's material file is named from the link's
    // folder, so a pair written beside the target need not be the pair read through the link.
    struct stat info;
    if (lstat(path, &info) == 0 && S_ISLNK(info.st_mode)) {
        qvx7_MessageAboutQuotedObject("-- Could not save the mesh: the name is a link to another file; save to that file's own "
                                      "name or another one:",
                                      path);
        return false;
    }
    // An import read in part counts while a file is there: one removed since holds nothing to lose.
    bool readInPart = false;
    if (lstat(path, &info) == 0)
        for (const std::string &unread : gMeshFilesReadInPart) readInPart = readInPart || SameFile(unread, path);
    // What is on disk decides too: a file kept by a save of an earlier load or session is in no list.
    if (readInPart || !qvx7_MeshFileOnDiskReadsWhole(path)) {
        qvx7_MessageAboutQuotedObject(qvx7_MeshFileOutsideApplicationFolder(path)
                                          ? "-- Could not save the mesh: the file is outside the application folder, "
                                            "where its import cannot read it; saves keep it as it is:"
                                          : "-- Could not save the mesh: the file did not read whole; saves keep it as it is:",
                                      path);
        return false;
    }
    return true;
}

bool qvx7_WriteMeshFile(const char *path, const std::string &bytes)
{
    plat_RemoveLeftoverWrites(path);
    const bool ok = qvx7_WriteWholeFile(path, bytes.data(), bytes.size());
    if (!ok) qvx7_ErrorFileNotFound(path);
    return ok;
}

std::string qvx7_MeshFileTexturePath(const std::string &folder, const char *name)
{
    const std::string path = folder + name;
    const size_t route = strlen(routePath);
    if (path.compare(0, route, routePath) != 0) return path;
    return routePath + qvx7_FoldedPath(path.substr(route));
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

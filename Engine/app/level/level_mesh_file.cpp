// Where a level save keeps the level mesh: the text model file in the level's folder that holds it
// already, or one of the level's own mesh files.
#include "app/level/level_mesh_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "app/level/level_paths.h"
#include "app/level/level_save_rule.h"
#include "mesh/mesh_globals.h"
#include "meshfiles/mesh_file_numbers.h"
#include "meshfiles/mesh_import.h"
#include "meshfiles/text_model_file.h"
#include "platform/plat_file.h"
#include "runtime/file_helpers.h"
#include "runtime/lua/lua_output.h"

namespace {

enum class FileThere { kNone, kTextModel, kOther };
enum { kKindBytes = 11 };  // the import tells a file's kind by this many first bytes

// What lies at path. With `bytes` a text model file is read whole into it, else only its first
// bytes. A file that cannot be read counts as one of another kind, so that it is never written over.
FileThere LookAt(const std::string &path, std::string *bytes = nullptr)
{
    struct stat info;
    if (lstat(path.c_str(), &info) != 0) return errno == ENOENT ? FileThere::kNone : FileThere::kOther;
    if (!S_ISREG(info.st_mode)) return FileThere::kOther;
    std::string read;
    if (bytes) {
        if (!plat_ReadFileToString(path.c_str(), &read)) return FileThere::kOther;
    } else {
        plat_FileReader file(path.c_str());
        read.resize(file.size() < kKindBytes ? size_t(file.size()) : size_t(kKindBytes));
        if (!file.ok() || !file.Read(&read[0], read.size())) return FileThere::kOther;
    }
    const unsigned head = read.size() < kKindBytes ? unsigned(read.size()) : unsigned(kKindBytes);
    const auto *first = reinterpret_cast<const unsigned char *>(read.data());
    if (qvx7_RecogniseMeshFile(first, head, path.c_str()) != MeshFileKind::kTextModel) return FileThere::kOther;
    if (bytes) *bytes = std::move(read);
    return FileThere::kTextModel;
}

// Whether `paths` name the file at `path`, by whatever name of its folder (an earlier save's script
// names its mesh file by a path below the application folder, which may go through a link).
bool Names(const std::vector<std::string> &paths, const std::string &path)
{
    const std::string file = qvx7_ResolvedLevelPath(path);
    for (const std::string &named : paths)
        if (named == path || qvx7_ResolvedLevelPath(named) == file) return true;
    return false;
}

// The folder part of path, up to and with its last '/'.
std::string FolderOf(const std::string &path)
{
    return path.substr(0, path.rfind('/') + 1);
}

}  // namespace

bool qvx7_ChooseLevelMeshFile(const std::string &folder, const std::vector<std::string> &loaded, LevelMeshFile *mesh)
{
    *mesh = LevelMeshFile();
    if (!gMeshFile[0] && !gNumVertices && !gNumPaths) return true;
    const std::string current = gMeshFile[0] ? qvx7_NormalLevelPath(gMeshFile) : std::string();
    std::string bytes;
    const FileThere there = current.empty() ? FileThere::kNone : LookAt(current, &bytes);
    // The level's own animations, whatever file the mesh was exported to since.
    // The check "Save mesh as" makes: nothing its load would refuse (not finite, or beyond its reach).
    if (!qvx7_MeshNumbersWritable(1.0f, kTextModelNumbers, folder.c_str())) return false;
    mesh->text = qvx7_TextModelFileText(1.0f, gMeshFileAnimations);
    // The script would load the cut name in place of its file's whole one, kept only in that file.
    if (!qvx7_MeshNamesWritable(folder.c_str())) return false;
    // Only a file a level load read or a save wrote: an export the user made there stays theirs.
    // The folder may be named otherwise than at the load (a link to it): the script names the file in it.
    if (qvx7_SameLevelFolder(FolderOf(current), folder) && there == FileThere::kTextModel && bytes == mesh->text &&
        qvx7_IsMeshFileReadWhole(current)) {
        mesh->path = folder + current.substr(FolderOf(current).size());
        mesh->text.clear();
        return true;
    }
    // The own names are all of one length: a folder too deep for one is too deep for all.
    if ((folder + kLevelMeshNames[0]).size() >= sizeof gMeshFile) {
        qvx7_MessageAboutQuotedObject(("-- Could not save the level mesh: its own mesh file's path would be longer than " +
                                       std::to_string(sizeof gMeshFile - 1) + " characters, in")
                                          .c_str(),
                                      folder.c_str());
        return false;
    }
    for (const char *name : kLevelMeshNames) {
        mesh->path = folder + name;
        if (!Names(loaded, mesh->path) && LookAt(mesh->path) == FileThere::kNone) return true;
    }
    // What lies under an own name that the script does not load, unless a stopped save marked it,
    // may be the only whole copy of a mesh (a file read in part, by this session or an earlier one):
    // it stays, and the save with it.
    qvx7_MessageAboutQuotedObject("-- Could not save the level mesh: no own mesh file name is free in", folder.c_str());
    for (const char *name : kLevelMeshNames)
        if (!Names(loaded, folder + name)) qvx7_MessageAboutQuotedObject("-- Kept, not written over:", (folder + name).c_str());
    return false;
}

std::vector<std::string> qvx7_ReplacedLevelMeshFiles(const std::string &folder, const std::vector<std::string> &loaded,
                                                     const std::string &kept)
{
    std::vector<std::string> replaced;
    for (const char *name : kLevelMeshNames) {
        const std::string path = folder + name;
        if (path == kept || !Names(loaded, path) || LookAt(path) != FileThere::kTextModel) continue;
        if (qvx7_MayRemoveMeshFile(path)) replaced.push_back(path);
    }
    return replaced;
}

void qvx7_RemoveStoppedSaveMeshFiles(const std::string &folder, const std::vector<std::string> &loaded)
{
    for (const char *name : kLevelMeshNames) {
        const std::string path = folder + name;
        if (Names(loaded, path) || !plat_MarkedAsInSave(path.c_str()) || qvx7_IsUnreadMeshFile(path) ||
            !qvx7_MayReplaceFile(path))
            continue;
        qvx7_MessageAboutQuotedObject("-- Removed the mesh file of a save that did not finish:", path.c_str());
        unlink(path.c_str());
    }
}

// Where a level save keeps the level mesh: the text model file that holds it already, a path with no
// file yet, or the level's own mesh file that its script on disk does not load.
#include "app/level/level_mesh_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "app/level/level_script.h"
#include "mesh/mesh_globals.h"
#include "meshfiles/mesh_import.h"
#include "meshfiles/text_model_file.h"
#include "platform/plat_file.h"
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

// One of the own mesh files of a level in a folder other than `folder`.
bool OwnMeshFileOfAnotherLevel(const std::string &path, const std::string &folder)
{
    const size_t slash = path.rfind('/');
    const size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
    const std::string name = path.substr(nameAt);
    return path.compare(0, nameAt, folder) != 0 && (name == kLevelMeshNames[0] || name == kLevelMeshNames[1]);
}

}  // namespace

bool qvx7_ChooseLevelMeshFile(const std::string &folder, const std::string &oldScript, LevelMeshFile *mesh)
{
    *mesh = LevelMeshFile();
    if (!gMeshFile[0]) return true;
    const std::string current = gMeshFile;
    std::string bytes;
    const FileThere there = LookAt(current, &bytes);
    mesh->text = qvx7_TextModelFileText(1.0f, qvx7_TextModelAnimations(bytes));
    if (!OwnMeshFileOfAnotherLevel(current, folder)) {
        mesh->path = current;
        if (there == FileThere::kTextModel && bytes == mesh->text) {
            mesh->text.clear();
            return true;
        }
        if (there == FileThere::kNone) return true;
    }
    const bool loadsFirst = oldScript.find(qvx7_LevelMeshLine((folder + kLevelMeshNames[0]).c_str())) != std::string::npos;
    mesh->path = folder + kLevelMeshNames[loadsFirst ? 1 : 0];
    if (mesh->path.size() < sizeof gMeshFile && LookAt(mesh->path) != FileThere::kOther) return true;
    qvx7_MessageAboutQuotedObject("-- Could not save the level mesh as", mesh->path.c_str());
    return false;
}

void qvx7_RemoveUnusedLevelMeshFiles(const std::string &folder, const std::string &kept)
{
    for (const char *name : kLevelMeshNames) {
        const std::string path = folder + name;
        if (path != kept && LookAt(path) == FileThere::kTextModel) unlink(path.c_str());
    }
}

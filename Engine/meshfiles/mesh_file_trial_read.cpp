// A trial import of a mesh file (or a read of a material file) into a side scene, for the writers'
// question whether a file they would write over reads whole. The readers only read into the scene's globals, so
// the trial sets the scene's mesh, materials, bones and mesh file records aside, gives the import
// the empty scene a level load starts from, and puts everything back afterwards.
#include "meshfiles/mesh_file_trial_read.h"

#include <strings.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "mesh/mesh_globals.h"
#include "mesh/mesh_groups.h"
#include "mesh/mesh_primitives.h"
#include "mesh/paths.h"
#include "meshfiles/mesh_file_paths.h"
#include "meshfiles/mesh_import.h"
#include "meshfiles/obj_file.h"
#include "model/bones/bone_codes.h"
#include "model/gl/textures.h"
#include "model/materials/material_list.h"
#include "model/model_globals.h"
#include "runtime/app_globals.h"
#include "runtime/file_loaded_list.h"

namespace {

enum { kKindBytes = 11 };  // the import tells a file's kind by this many first bytes

// The file at `path`, however spelt (relative to the working folder, through links), as a full path
// under routePath, as the readers take it; a path spelt under routePath (with no ".." step out of it)
// that leads elsewhere through a link stays as it is, since the readers read through it. Empty when
// the file is not there or lies outside the application folder, where the readers read nothing.
std::string PathUnderRoute(const char *path)
{
    char *real = realpath(path, nullptr), *route = realpath(routePath, nullptr);
    std::string under;
    if (real && route) {
        const std::string file(real), folder = std::string(route) + "/";
        if (file.compare(0, folder.size(), folder) == 0) under = std::string(routePath) + file.substr(folder.size());
        const std::string spelt = qvx7_FoldedPath(routePath) + "/";
        if (under.empty() && qvx7_FoldedPath(path).compare(0, spelt.size(), spelt) == 0) under = path;
    }
    free(real);
    free(route);
    return under;
}

// Whether the file is of a kind the import knows, by its first bytes and its name.
bool KnownMeshFile(const std::string &path)
{
    FILE *file = fopen(path.c_str(), "rb");
    if (!file) return false;
    unsigned char header[kKindBytes] = {};
    const unsigned size = (unsigned)fread(header, 1, kKindBytes, file);
    fclose(file);
    return size > 0 && qvx7_RecogniseMeshFile(header, size, path.c_str()) != MeshFileKind::kUnknown;
}

// Whether the name ends in ".mtl", in any case: the name the OBJ writer gives a material file.
bool IsMaterialFileName(const std::string &path)
{
    return path.size() >= 4 && strcasecmp(path.c_str() + path.size() - 4, ".mtl") == 0;
}

// Everything an import reads or changes, held aside while a trial import runs: swapped out for an
// empty scene on construction and back in on destruction, after what the trial made is freed.
class SideScene {
  public:
    SideScene() : loadedFiles_(qvx7_MarkLoadedFiles()), lastTexture_(qvx7_LastTexture())
    {
        SwapAll();
        gOpenedMG = -1;
        qvx7_MakeMeshArrays();
        qvx7_InitLevelMaterialsAndBones();
    }
    ~SideScene()
    {
        qvx7_DeleteVertices(true);
        for (uint32_t g = gNumMGs; g-- > 0;) qvx7_DeleteMG((int32_t)g);
        qvx7_FreeMeshArrays();
        qvx7_DeleteAllPaths();
        qvx7_FreeLevelMaterialsAndBones();
        qvx7_FreeBoneCodeTable();
        SwapAll();
        qvx7_DeleteTexturesAfter(lastTexture_);
        qvx7_ForgetLoadedFilesSince(loadedFiles_);
        gMeshFilesWithContentsNotKept = statementsNotKept_;
    }
    // Whether what ran in the side scene looked for a file that is not there (a texture, a material
    // file): the level load counts such a file as not read whole, so that the name is not lost.
    bool FoundAFileMissing() const { return qvx7_FilesNotFound().size() > loadedFiles_.filesNotFound; }
    // Whether what ran in the side scene read a mesh or material file holding contents the import
    // does not keep: an export over it would lose them.
    bool ReadStatementsNotKept() const { return gMeshFilesWithContentsNotKept != statementsNotKept_; }
    SideScene(const SideScene &) = delete;
    SideScene &operator=(const SideScene &) = delete;

  private:
    // Starts with the values of the empty scene; the first swap puts the scene's here.
    MeshVertex *vertices_ = nullptr;
    uint32_t numVertices_ = 0, vertexArraySize_ = 0;
    MeshEdge *edges_ = nullptr;
    uint32_t numEdges_ = 0, edgeArraySize_ = 0;
    MeshTriangle *triangles_ = nullptr;
    uint32_t numTriangles_ = 0, triangleArraySize_ = 0;
    MeshGroup *groups_ = nullptr;
    uint32_t numGroups_ = 0;
    int32_t openedGroup_ = -1;
    Path *paths_ = nullptr;
    uint32_t numPaths_ = 0;
    uint8_t sendUpdateMeshEvent_ = 0;
    char meshFile_[sizeof gMeshFile] = "";
    std::vector<std::string> readInPart_, namesCut_;
    std::vector<MeshFileImport> imports_;
    MeshFileTexts texts_;
    std::string animations_;
    Material *materials_ = nullptr;
    uint32_t numMaterials_ = 0, curMaterial_ = 0;
    Bone *bones_ = nullptr;
    uint32_t numBones_ = 0;
    BoneCodeEntry *boneTable_ = nullptr;
    uint32_t numAssignments_ = 0;
    uint8_t swapTextureV_ = 0;
    // No rebuild of the level's draw lists from the side mesh, and no console lines about the file.
    void (*rebuildLevel_)(void) = nullptr;
    void (*removeBoneOfVertex_)(uint32_t) = nullptr;
    QvxOutputFunc console_ = nullptr, dialog_ = nullptr;
    const LoadedFilesMark loadedFiles_;
    const uint32_t statementsNotKept_ = gMeshFilesWithContentsNotKept;
    Texture *const lastTexture_;

    void SwapAll()
    {
        using std::swap;
        swap(gVertices, vertices_), swap(gNumVertices, numVertices_), swap(gVertexArraySize, vertexArraySize_);
        swap(gEdges, edges_), swap(gNumEdges, numEdges_), swap(gEdgeArraySize, edgeArraySize_);
        swap(gTriangles, triangles_), swap(gNumTriangles, numTriangles_), swap(gTriangleArraySize, triangleArraySize_);
        swap(gMGs, groups_), swap(gNumMGs, numGroups_), swap(gOpenedMG, openedGroup_);
        swap(gPaths, paths_), swap(gNumPaths, numPaths_), swap(gSendUpdateMeshEvent, sendUpdateMeshEvent_);
        swap(gMeshFile, meshFile_);
        swap(gMeshFilesReadInPart, readInPart_), swap(gMeshNamesCut, namesCut_), swap(gMeshFileImports, imports_);
        swap(gMeshFileTexts, texts_), swap(gMeshFileAnimations, animations_);
        swap(gMaterials, materials_), swap(gNumMaterials, numMaterials_), swap(gCurMaterial, curMaterial_);
        swap(gBones, bones_), swap(gNumBones, numBones_), swap(boneTable, boneTable_), swap(gNumAssignments, numAssignments_);
        swap(gSwapTextureV, swapTextureV_);
        swap(g_qvx7_RebuildLevel, rebuildLevel_), swap(g_qvx7_RemoveBoneOfVertex, removeBoneOfVertex_);
        swap(toConsole, console_), swap(toDialog, dialog_);
    }
};

}  // namespace

bool qvx7_MeshFileOutsideApplicationFolder(const char *path)
{
    struct stat info;
    return stat(path, &info) == 0 && PathUnderRoute(path).empty();
}

bool qvx7_MeshFileOnDiskReadsWhole(const char *path)
{
    const std::string full = PathUnderRoute(path);
    // The readers read nothing outside the application folder, so a file there cannot be judged: it
    // counts as one that does not read whole, as it may be the user's only copy of a mesh.
    if (full.empty()) return !qvx7_MeshFileOutsideApplicationFolder(path);
    SideScene side;
    if (IsMaterialFileName(full) && !KnownMeshFile(full)) {
        MaterialFileTargets targets = qvx7_MaterialFileTargets();
        return qvx7_ReadWavefrontMTL(full.c_str(), qvx7_FolderOfPath(full.c_str()), &targets) == MaterialFileRead::kWhole &&
               !side.FoundAFileMissing() && !side.ReadStatementsNotKept();
    }
    // Any other file is judged by the import alone, as the level load judges it: one that is empty,
    // cannot be read or is of no kind the import knows does not read whole.
    return qvx7_ImportModelWithAutoDetect(full.c_str(), 1.0f) == 1 && !side.FoundAFileMissing() && !side.ReadStatementsNotKept();
}

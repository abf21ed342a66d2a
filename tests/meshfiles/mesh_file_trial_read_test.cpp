// Tests of the writers' look at a mesh file they would write over: the file on disk decides, read in
// a side scene that the level never sees.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "mesh/mesh_globals.h"
#include "mesh/mesh_groups.h"
#include "mesh/paths.h"
#include "mesh_file_fixture.h"
#include "meshfiles/3ds_file.h"
#include "meshfiles/mesh_file_paths.h"
#include "meshfiles/mesh_file_trial_read.h"
#include "meshfiles/mesh_import.h"
#include "meshfiles/obj_file.h"
#include "meshfiles/text_model_file.h"
#include "model/gl/textures.h"
#include "model/materials/material_list.h"
#include "support/le_bytes.h"

namespace {

const char kRefused[] = "-- Could not save the mesh: the file did not read whole; saves keep it as it is: \"";

struct Writer {
    const char *name;
    void (*write)(const char *path, float scale);
    const char *extension;  // of the files the import takes for the writer's kind
};
const Writer kWriters[] = {
    {"text model", [](const char *path, float scale) { qvx7_Export_Quorvex_Mdl(path, scale); }, ".wtf"},
    {"3DS", [](const char *path, float scale) { qvx7_ExportMeshTo3DS(path, scale); }, ".3ds"},
    {"OBJ", [](const char *path, float scale) { qvx7_ExportToWavefrontOBJ(path, scale); }, ".obj"},
};

const char kLinkRefused[] =
    "-- Could not save the mesh: the name is a link to another file; save to that file's own name or another one: \"";

const char kNotObjName[] = "-- Not written: the import takes only a name ending in \".obj\" for an OBJ file: \"";

bool NamedAsObj(const std::string &path)
{
    return path.size() >= 4 && path.compare(path.size() - 4, 4, ".obj") == 0;
}

// The line the writer refuses the target with: `line`, unless the writer refuses the name first (the
// import takes only a name ending in ".obj" for an OBJ file).
std::string Refusal(const Writer &writer, const std::string &target, const std::string &line)
{
    return std::string(writer.name) == "OBJ" && !NamedAsObj(target) ? kNotObjName + target + "\"" : line;
}

}  // namespace

class MeshFileOverwrite : public MeshFileTest {
  protected:
    // A level mesh with a path, a group, a second material and texts of its own.
    void SetUp() override
    {
        MeshFileTest::SetUp();
        MakeCube();
        qvx7_CreatePath("route");
        qvx7_AppendPathPoint(&gPaths[0], 1.0f, 2.0f, 3.0f);
        qvx7_CreateMG("lid");
        qvx7_AddVertexToMG(0, 1);
        qvx7_MeshEditorAddMaterial("Stone");
        gTriangles[0].material = 1;
        gMeshFileTexts = {"the level's author", "", ""};
    }

    // Files of each kind the writers write, as written at the scale (whole) and damaged so that the
    // import reads them only in part. Each file is written by its own writer.
    std::vector<std::string> Files(bool whole)
    {
        const std::string tag = whole ? "whole" : "damaged";
        const std::vector<std::string> paths = {Path(tag + ".wtf"), Path(tag + ".3ds"), Path(tag + ".obj")};
        const std::string levelAuthor = gMeshFileTexts.author;
        gMeshFileTexts.author = "another author";  // a whole file need not agree with the level's texts
        for (size_t k = 0; k < paths.size(); k++) kWriters[k].write(paths[k].c_str(), 2.0f);
        gMeshFileTexts.author = levelAuthor;
        if (!whole) {
            for (const std::string &path : {paths[0], paths[1]}) {
                const std::string bytes = Read(path);
                Write(path.substr(root_.size()), bytes.substr(0, bytes.size() * 6 / 10));
            }
            Write(paths[2].substr(root_.size()), Read(paths[2]) + "f 1 2 99\n");
        }
        return paths;
    }

    // What the level holds and the session remembers of its mesh files.
    static std::string Level()
    {
        std::string all = qvx7_TextModelFileText(1.0f, gMeshFileAnimations) + "|" + gMeshFile + "|" +
                          std::to_string(gNumMaterials) + " " + std::to_string(gNumBones) + " " +
                          std::to_string(gNumMGs) + " " + std::to_string(gNumPaths) + "|";
        for (const std::string &path : gMeshFilesReadInPart) all += path + ";";
        for (const MeshFileImport &import : gMeshFileImports) all += import.path + std::to_string(int(import.outcome)) + ";";
        char *loaded = qvx7_GetLoadedFilesList__s();
        all += std::string("|") + loaded + "|" + std::to_string(qvx7_FilesNotFound().size());
        free(loaded);
        return all;
    }
};

// A mesh file that does not read whole may be the only whole copy of a mesh, kept by a save of an
// earlier load or session that this session knows nothing of: no writer writes over it, whatever
// its kind, and the OBJ writer writes no material file either. A whole file and a new one are written
// as before. The session here remembers no file read in part; the file may be named by its full path
// or relative to the working folder.
TEST_F(MeshFileOverwrite, NoWriterWritesOverAMeshFileThatDoesNotReadWhole)
{
    char workingFolder[4096];
    ASSERT_TRUE(getcwd(workingFolder, sizeof workingFolder));
    ASSERT_EQ(chdir(root_.c_str()), 0);  // the program's working folder is the application folder
    for (const std::string &damaged : Files(false)) {
        const std::string bytes = Read(damaged), materialFile = qvx7_PathWithoutExtension(damaged) + ".mtl";
        const std::string materials = Read(materialFile);
        for (const std::string &spelling : {damaged, damaged.substr(root_.size())})
            for (const Writer &writer : kWriters) {
                SCOPED_TRACE(spelling + " by the " + writer.name + " writer");
                console().clear();
                writer.write(spelling.c_str(), 1.0f);
                EXPECT_EQ(Read(damaged), bytes);
                EXPECT_EQ(Read(materialFile), materials);
                EXPECT_EQ(console(), std::vector<std::string>{Refusal(writer, spelling, kRefused + spelling + "\"")});
            }
    }
    ASSERT_EQ(chdir(workingFolder), 0);
    std::vector<std::string> others = Files(true);
    others.push_back(Path("new.wtf"));
    for (const std::string &other : others)
        for (const Writer &writer : kWriters) {
            SCOPED_TRACE(other + " by the " + writer.name + " writer");
            const std::string bytes = Read(other);
            console().clear();
            writer.write(other.c_str(), 1.0f);
            const std::string said = Refusal(writer, other, "");
            EXPECT_EQ(Read(other) == bytes, !said.empty());
            EXPECT_EQ(console(), said.empty() ? std::vector<std::string>{} : std::vector<std::string>{said});
        }
}

// A file the import does not read at all is judged as the level save judges it: it may be the user's
// mesh with a head a text editor changed, so no writer writes over it, nor over a file this user may
// not write (made read-only, or a folder). Each refusal names the file and leaves every file as it
// was; the level's mesh file stays the one it was.
TEST_F(MeshFileOverwrite, NoWriterWritesOverAFileItCannotReadOrMayNotWrite)
{
    const char kMayNotWrite[] = "-- Could not save the mesh: the file may not be written \"";
    const std::string whole = Read(Files(true)[0]);
    snprintf(gMeshFile, sizeof gMeshFile, "%s", Path("level.wtf").c_str());
    const struct {
        const char *name;
        const char *target;  // the file the writers are given
        std::string bytes;   // what it holds; none for a folder
        bool readOnly;
        int writer;          // in kWriters, or -1 for every writer
        const char *kept;    // the file the refusal names
        const char *why;
    } rows[] = {
        {"garbage before a text model", "garbage.wtf", "garbage" + whole, false, -1, "garbage.wtf", kRefused},
        {"a UTF-8 BOM before a text model", "bom.wtf", "\xEF\xBB\xBF" + whole, false, -1, "bom.wtf", kRefused},
        {"a text model cut to 10 bytes", "cut.wtf", whole.substr(0, 10), false, -1, "cut.wtf", kRefused},
        {"a typo in the head line", "typo.wtf", "Quorvex Mdx" + whole.substr(11), false, -1, "typo.wtf", kRefused},
        {"an empty file", "empty.wtf", "", false, -1, "empty.wtf", kRefused},
        {"notes of no mesh kind", "notes.txt", "notes", false, -1, "notes.txt", kRefused},
        {"a read-only text model", "ro.wtf", whole, true, -1, "ro.wtf", kMayNotWrite},
        {"a folder", "folder.wtf", "", false, -1, "folder.wtf", kMayNotWrite},
        {"an OBJ file's read-only material file", "pair.obj", "mtllib pair.mtl\nv 0 0 0\n", false, 2, "pair.mtl", kMayNotWrite},
    };
    Write("pair.mtl", "newmtl Stone\n");
    chmod(Path("pair.mtl").c_str(), 0444);
    for (const auto &row : rows) {
        const std::string target = Path(row.target);
        if (std::string(row.name) == "a folder") ASSERT_EQ(mkdir(target.c_str(), 0755), 0);
        else if (row.writer < 0 || !row.bytes.empty()) Write(row.target, row.bytes);
        if (row.readOnly) chmod(target.c_str(), 0444);
        const std::string kept = Read(Path(row.kept));
        for (int w = 0; w < 3; w++) {
            if (row.writer >= 0 && w != row.writer) continue;
            SCOPED_TRACE(std::string(row.name) + " by the " + kWriters[w].name + " writer");
            console().clear();
            kWriters[w].write(target.c_str(), 1.0f);
            EXPECT_EQ(console(), std::vector<std::string>{Refusal(kWriters[w], target, row.why + Path(row.kept) + "\"")});
            EXPECT_EQ(Read(Path(row.kept)), kept);
            if (row.writer >= 0) {
                EXPECT_EQ(Read(target), row.bytes) << "nothing written";
            }
            struct stat status;
            if (row.bytes.empty() && row.writer < 0) {
                EXPECT_NE(lstat(Path(qvx7_PathWithoutExtension(row.target) + ".mtl").c_str(), &status), 0)
                    << "no material file beside a file refused";
            }
        }
        if (row.writer < 0) {
            EXPECT_FALSE(qvx7_SaveMesh_sf_b(target.c_str(), 100.0f)) << row.name;
        }
    }
    EXPECT_STREQ(gMeshFile, Path("level.wtf").c_str());
}

// What the session remembers of an import read in part counts while a file is there: once the user
// has removed it, nothing is left to lose, and the writers write under its name again.
TEST_F(MeshFileOverwrite, AFileReadInPartAndRemovedSinceNoLongerBlocksItsName)
{
    const std::vector<std::string> damaged = Files(false);
    for (size_t k = 0; k < damaged.size(); k++) {
        SCOPED_TRACE(damaged[k]);
        ASSERT_EQ(qvx7_ImportModelWithAutoDetect(damaged[k].c_str(), 1.0f), 0);
        ASSERT_TRUE(qvx7_MeshFileReadInPart(damaged[k]));
        const std::string bytes = Read(damaged[k]);
        kWriters[k].write(damaged[k].c_str(), 1.0f);
        EXPECT_EQ(Read(damaged[k]), bytes) << "kept while it is there";
        ASSERT_EQ(unlink(damaged[k].c_str()), 0);
        kWriters[k].write(damaged[k].c_str(), 1.0f);
        EXPECT_NE(Read(damaged[k]), "") << "written once it is gone";
    }
}

// A writer writes of a mesh without triangles only what its import reads back whole (an OBJ file
// without a vertex would not be, and is not written): the program's own file never blocks its name.
TEST_F(MeshFileOverwrite, EveryWriterWritesOnlyWhatItsImportReadsBackOfAMeshWithoutTriangles)
{
    const struct {
        const char *name;
        uint32_t vertices;
    } rows[] = {{"no vertex", 0}, {"vertices only", 2}};
    for (const auto &row : rows)
        for (const Writer &writer : kWriters) {
            SCOPED_TRACE(std::string(row.name) + " by the " + writer.name + " writer");
            ResetMesh();
            for (uint32_t v = 0; v < row.vertices; v++) qvx7_NewVertex(float(v), 0.0f, 1.0f);
            const std::string path = Path(std::string(row.name) + writer.extension);
            console().clear();
            writer.write(path.c_str(), 1.0f);
            const std::string written = Read(path);
            if (access(path.c_str(), F_OK) == 0) EXPECT_TRUE(qvx7_MeshFileOnDiskReadsWhole(path.c_str()));
            else EXPECT_EQ(console().size(), 1u) << "a file not written is told";
            MakeCube();
            writer.write(path.c_str(), 1.0f);
            EXPECT_NE(Read(path), written) << "a later save replaces it";
        }
}

// The look at the file on disk reads it into a side scene: the level's mesh, materials, bones, the
// session's records of its mesh files and the loaded-files list are as they were, and the console
// hears nothing of the file, whole or not.
TEST_F(MeshFileOverwrite, TheLookAtAFileLeavesTheLevelAsItWas)
{
    snprintf(gMeshFile, sizeof gMeshFile, "%s", Path("level.wtf").c_str());
    qvx7_RecordMeshImport(Path("kept.wtf"), MeshImportOutcome::kReadInPart);
    qvx7_AddFileToLoadedList("level.wtf");
    qvx7_NoteFileNotFound("gone.png");
    const std::vector<std::string> damaged = Files(false), whole = Files(true);
    const std::string level = Level();
    for (int k = 0; k < 3; k++) {
        for (const std::string &path : {damaged[k], whole[k]}) {
            SCOPED_TRACE(path);
            console().clear();
            EXPECT_EQ(qvx7_MeshFileOnDiskReadsWhole(path.c_str()), path == whole[k]);
            EXPECT_EQ(Level(), level);
            EXPECT_EQ(console(), std::vector<std::string>{});
        }
    }
    EXPECT_EQ(qvx7_ImportModelWithAutoDetect(damaged[0].c_str(), 1.0f), 0) << "the level load's judgement";
}

// The bytes of one variable, as nm sizes it. A clang sanitizer build sizes its variables with the
// guard bytes after them, whose read the sanitizer would report: they are read unchecked (they never
// change, so they compare equal).
__attribute__((no_sanitize("address"))) static std::string VariableBytes(uintptr_t at, size_t size)
{
    std::string out(size, '\0');
    const volatile char *from = reinterpret_cast<const volatile char *>(at);
    for (size_t i = 0; i < size; i++) out[i] = from[i];
    return out;
}

// The look at a file sets aside, by name, every global an import writes. One added to the import and
// not to that list would be changed by the look: every variable of the program (each data and bss
// symbol of this test program, which links all the import code) holds the same bytes after looks at
// files of every kind, whole and damaged, and at text models with bones and animations. Only these
// may move: the mesh generation (the running game rebuilds its draw lists once), the count of
// refusals told (an import compares it before and after itself), and the file texts and
// animations, whose strings come back with their text but may keep other bytes past its end
// (compared by text here).
TEST_F(MeshFileOverwrite, TheLookAtAFileChangesNoOtherVariableOfTheProgram)
{
    std::vector<std::string> paths = Files(true), damaged = Files(false);
    paths.insert(paths.end(), damaged.begin(), damaged.end());
    for (const char *model : {"car.wtf", "doll.wtf", "railcrate.wtf"})
        paths.push_back(Write(model, Read(std::string(getenv("QVX7_TEST_DATA")) + "/../scripts/models/" + model)));
    char program[4096] = "";
    ASSERT_GT(readlink("/proc/self/exe", program, sizeof program - 1), 0);
    FILE *list = popen(("nm -C -S --defined-only '" + std::string(program) + "'").c_str(), "r");
    ASSERT_TRUE(list);
    struct Variable {
        std::string name;
        uintptr_t at;
        size_t size;
    };
    std::vector<Variable> variables;
    uintptr_t loadedAt = 0;  // where the program was loaded, from one variable's address
    char line[4096];
    while (fgets(line, sizeof line, list)) {
        unsigned long long value, size;
        char kind;
        int nameAt = 0;
        if (sscanf(line, "%llx %llx %c %n", &value, &size, &kind, &nameAt) != 3 || !strchr("bBdD", kind)) continue;
        // Names as written in the source: without the ABI tags a demangled name may carry, and none of
        // the compiler's or the sanitizers' own ("__…").
        const std::string name = std::string(line + nameAt, strcspn(line + nameAt, "[\n"));
        if (name.compare(0, 2, "__") == 0) continue;
        if (name == "gNumVertices") loadedAt = uintptr_t(&gNumVertices) - uintptr_t(value);
        variables.push_back({name, uintptr_t(value), size_t(size)});
    }
    pclose(list);
    ASSERT_NE(loadedAt, 0u);
    ASSERT_GT(variables.size(), 100u);
    auto bytes = [loadedAt](const Variable &v) { return VariableBytes(loadedAt + v.at, v.size); };
    std::vector<std::string> before;
    for (const Variable &v : variables) before.push_back(bytes(v));
    const MeshFileTexts texts = gMeshFileTexts;
    const std::string animations = gMeshFileAnimations;
    for (const std::string &path : paths) qvx7_MeshFileOnDiskReadsWhole(path.c_str());
    const std::vector<std::string> mayMove = {"gMeshGeneration", "(anonymous namespace)::gRefusalsTold", "gMeshFileTexts",
                                              "gMeshFileAnimations"};
    for (size_t k = 0; k < variables.size(); k++) {
        if (std::find(mayMove.begin(), mayMove.end(), variables[k].name) != mayMove.end()) continue;
        EXPECT_EQ(bytes(variables[k]), before[k]) << variables[k].name << " is changed by the look at a file";
    }
    EXPECT_EQ(gMeshFileTexts.author, texts.author);
    EXPECT_EQ(gMeshFileTexts.date, texts.date);
    EXPECT_EQ(gMeshFileTexts.notes, texts.notes);
    EXPECT_EQ(gMeshFileAnimations, animations);
}

// The import reads nothing outside the application folder, so a file there cannot be judged: no
// writer writes over one, whole or damaged; the refusal names the path it was given and every file
// stays as it was. A new file outside is written. A link inside that leads to a file outside, whole
// or damaged, stays a link to the file as it was: a save would put a file of its own in its place.
TEST_F(MeshFileOverwrite, NoWriterWritesOverAFileOutsideTheApplicationFolder)
{
    const char kOutside[] =
        "-- Could not save the mesh: the file is outside the application folder, where its import cannot read "
        "it; saves keep it as it is: \"";
    char name[] = "/tmp/qvx_mesh_outside_XXXXXX";
    const std::string outside = std::string(mkdtemp(name)) + "/";
    const std::vector<std::string> whole = Files(true), damaged = Files(false);
    enum Spelling { kFullPath, kDotsFromInside, kLinkInside };  // how the writers are given the file
    const struct {
        const char *name;
        std::string source;  // copied outside
        Spelling spelling;
        const char *why;
    } rows[] = {
        {"a whole text model", whole[0], kFullPath, kOutside},
        {"a text model cut short", damaged[0], kFullPath, kOutside},
        {"a 3DS file cut short", damaged[1], kFullPath, kOutside},
        {"an OBJ file naming a vertex not there", damaged[2], kFullPath, kOutside},
        {"a whole text model by .. from inside", whole[0], kDotsFromInside, kOutside},
        {"a link to a text model cut short", damaged[0], kLinkInside, kLinkRefused},
    };
    for (const auto &row : rows) {
        const std::string file = outside + row.name + row.source.substr(row.source.size() - 4), bytes = Read(row.source);
        FILE *out = fopen(file.c_str(), "wb");
        ASSERT_TRUE(out);
        fwrite(bytes.data(), 1, bytes.size(), out);
        fclose(out);
        std::string target = file;
        if (row.spelling == kDotsFromInside) target = root_ + ".." + file.substr(file.rfind('/', outside.size() - 2));
        if (row.spelling == kLinkInside) {
            target = Path("link" + file.substr(file.size() - 4));
            ASSERT_EQ(symlink(file.c_str(), target.c_str()), 0);
        }
        for (const Writer &writer : kWriters) {
            SCOPED_TRACE(std::string(row.name) + " by the " + writer.name + " writer");
            console().clear();
            writer.write(target.c_str(), 1.0f);
            EXPECT_EQ(Read(file), bytes);
            EXPECT_EQ(console(), std::vector<std::string>{Refusal(writer, target, row.why + target + "\"")});
        }
        EXPECT_FALSE(qvx7_SaveMesh_sf_b(target.c_str(), 100.0f)) << row.name;
    }
    const std::string wholeOutside = outside + "whole.wtf", wholeBytes = Read(whole[0]), link = Path("whole link.wtf");
    ASSERT_EQ(rename(whole[0].c_str(), wholeOutside.c_str()), 0);
    ASSERT_EQ(symlink(wholeOutside.c_str(), link.c_str()), 0);
    console().clear();
    qvx7_Export_Quorvex_Mdl(link.c_str(), 1.0f);
    EXPECT_EQ(console(), std::vector<std::string>{kLinkRefused + link + "\""});
    EXPECT_EQ(Read(wholeOutside), wholeBytes) << "the file outside stays";
    struct stat status;
    EXPECT_TRUE(lstat(link.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) << "and the link stays a link";
    for (const Writer &writer : kWriters) {
        const std::string fresh = outside + "new " + writer.name + writer.extension;
        writer.write(fresh.c_str(), 1.0f);
        EXPECT_NE(Read(fresh), "") << writer.name;
    }
    system(("rm -rf '" + outside + "'").c_str());
}

// A file that names a file which is not there reads only in part, as the level load judges it: the
// level save keeps it so that the name is not lost, and no writer writes over it either. A material
// file (".mtl") is judged as the OBJ reader reads it, textures beside it, whichever OBJ file names
// it. The OBJ writer writes over only the material file the OBJ file it replaces reads: another
// (a damaged one too) stays, and the materials go beside it under a name of their own. Each refusal
// names the file kept, and leaves every file as it was.
TEST_F(MeshFileOverwrite, NoWriterWritesOverAFileThatNamesAFileNotThere)
{
    const std::string triangle = "v 0 0 0\nv 660 0 0\nv 0 660 0\nusemtl Stone\nf 1 2 3\n";
    const std::vector<std::pair<std::string, std::string>> files = {
        {"tex.obj", "mtllib tex.mtl\n" + triangle}, {"tex.mtl", "newmtl Stone\nmap_Kd gone.png\n"},
        {"lost.obj", "mtllib lost.mtl\n" + triangle},
        {"other.obj", "mtllib shared.mtl\n" + triangle}, {"shared.mtl", "newmtl Stone\nmap_Kd textures/wo"},
        {"fine.obj", "mtllib fine.mtl\n" + triangle}, {"fine.mtl", "newmtl Stone\n"}, {"lone.mtl", "newmtl Stone\n"}};
    const struct {
        const char *name;
        size_t writer;       // in kWriters
        const char *target;  // the file the writer is given
        const char *kept;    // the file the refusal names; none when the save goes ahead
        const char *materials;  // when it goes ahead, the material file the OBJ writer writes
    } rows[] = {
        {"an OBJ file whose texture is not there, by the text model writer", 0, "tex.obj", "tex.obj", nullptr},
        {"an OBJ file whose texture is not there, by the OBJ writer", 2, "tex.obj", "tex.obj", nullptr},
        {"an OBJ file whose material file is not there", 1, "lost.obj", "lost.obj", nullptr},
        {"another OBJ file's material file, cut inside its texture's name", 2, "shared.obj", nullptr, "shared_2.mtl"},
        {"that material file given to another writer", 1, "shared.mtl", "shared.mtl", nullptr},
        {"the material file the replaced OBJ file reads is written over", 2, "fine.obj", nullptr, "fine.mtl"},
        {"a material file no replaced OBJ file reads", 2, "lone.obj", nullptr, "lone_2.mtl"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        for (const auto &file : files) Write(file.first, file.second);
        console().clear();
        kWriters[row.writer].write(Path(row.target).c_str(), 1.0f);
        EXPECT_TRUE(qvx7_FilesNotFound().empty()) << "the look at the file takes back its notes";
        if (!row.kept) {
            EXPECT_EQ(console(), std::vector<std::string>{});
            EXPECT_EQ(Read(Path(row.materials)).rfind("# Wavefront material file", 0), 0u);
            EXPECT_NE(Read(Path(row.target)).find(std::string("mtllib ") + row.materials + "\n"), std::string::npos);
            for (const auto &file : files)
                if (file.first != row.target && file.first != row.materials) {
                    EXPECT_EQ(Read(Path(file.first)), file.second) << file.first;
                }
            continue;
        }
        EXPECT_EQ(console(), std::vector<std::string>{kRefused + Path(row.kept) + "\""});
        for (const auto &file : files) EXPECT_EQ(Read(Path(file.first)), file.second) << file.first;
        EXPECT_TRUE(Read(Path(row.target)).empty() || row.target == std::string(row.kept)) << "nothing written";
    }
}

// A texture name that names a folder ("." or "sub/", "sub" when sub is a folder, an empty name,
// which names the file's own folder), or a file that does not read as a PNG (no PNG at all, or one
// cut short), loads nothing: every reader counts it as a texture not found, and the writer of the
// file's kind keeps the file, which would otherwise be replaced by one naming a texture that does not
// load either.
TEST_F(MeshFileOverwrite, ATextureThatLoadsNothingIsATextureNotFound)
{
    ASSERT_EQ(mkdir(Path("sub").c_str(), 0755), 0);
    Write("junk.png", "this is not a png file");
    Write("cut.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    const std::string triangle = "v 0 0 0\nv 660 0 0\nv 0 660 0\nusemtl Stone\nf 1 2 3\n";
    // One object's triangle on a material whose one map names `map`, as another program writes it.
    const auto tds = [](const std::string &map) {
        const std::string mesh = Chunk(0x4110, U16(3) + std::string(12, '\0') + F32(1) + std::string(8, '\0') + F32(1) +
                                                   std::string(4, '\0')) +
                                 Chunk(0x4120, U16(1) + U16(0) + U16(1) + U16(2) + U16(0) +
                                                   Chunk(0x4130, std::string("Mat", 4) + U16(1) + U16(0)));
        return Chunk(0x4D4D, Chunk(0x3D3D, Chunk(0xAFFF, Chunk(0xA000, std::string("Mat", 4)) +
                                                            Chunk(0xA200, Chunk(0xA300, map + '\0'))) +
                                                   Chunk(0x4000, std::string("qvx7export", 11) + Chunk(0x4100, mesh))));
    };
    // A text model of the level's mesh whose Stone has the texture `path` (relative to the folder).
    const auto textModel = [](const char *path) {
        Texture texture{};
        snprintf(texture.path, sizeof texture.path, "%s", path);
        Material &stone = gMaterials[1];
        stone.textures[0] = &texture;
        stone.textureUnitMask |= 1;
        const std::string text = qvx7_TextModelFileText(1.0f, gMeshFileAnimations);
        stone.textures[0] = nullptr;
        stone.textureUnitMask = 0;
        return text;
    };
    const struct {
        const char *name;
        size_t writer;          // in kWriters
        const char *target;     // the file the writer is given
        std::string bytes;      // what it holds
        const char *material;   // the material file beside an OBJ file, if any
        const char *notFound;   // the name the import notes as a file not found
    } rows[] = {
        {"map_Kd .", 2, "dot.obj", "mtllib dot.mtl\n" + triangle, "newmtl Stone\nmap_Kd .\n", ""},
        {"map_Kd sub/", 2, "slash.obj", "mtllib slash.mtl\n" + triangle, "newmtl Stone\nmap_Kd sub/\n", "sub"},
        {"map_Kd sub", 2, "plain.obj", "mtllib plain.mtl\n" + triangle, "newmtl Stone\nmap_Kd sub\n", "sub"},
        {"map_Kd with no name", 2, "none.obj", "mtllib none.mtl\n" + triangle, "newmtl Stone\nmap_Kd\n", ""},
        {"3DS map name empty", 1, "empty.3ds", tds(""), nullptr, ""},
        {"3DS map naming a folder", 1, "folder.3ds", tds("sub"), nullptr, "sub"},
        {"text model texture naming a folder", 0, "folder.wtf", textModel("sub"), nullptr, "sub"},
        {"map_Kd of a file that is no PNG", 2, "junk.obj", "mtllib junk.mtl\n" + triangle, "newmtl Stone\nmap_Kd junk.png\n", "junk.png"},
        {"3DS map of a PNG cut short", 1, "cut.3ds", tds("cut.png"), nullptr, "cut.png"},
        {"text model texture that is no PNG", 0, "junk.wtf", textModel("junk.png"), nullptr, "junk.png"},
        {"text model texture of a PNG cut short", 0, "cut.wtf", textModel("cut.png"), nullptr, "cut.png"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Write(row.target, row.bytes);
        const std::string materialFile = qvx7_PathWithoutExtension(row.target) + ".mtl";
        if (row.material) Write(materialFile, row.material);
        const std::string before = Level();
        console().clear();
        kWriters[row.writer].write(Path(row.target).c_str(), 1.0f);
        EXPECT_EQ(console(), std::vector<std::string>{kRefused + Path(row.target) + "\""});
        EXPECT_EQ(Read(Path(row.target)), row.bytes) << "the file stays";
        if (row.material) {
            EXPECT_EQ(Read(Path(materialFile)), row.material);
        }
        EXPECT_EQ(Level(), before);
        qvx7_ClearLoadedFileList();
        qvx7_ImportModelWithAutoDetect(Path(row.target).c_str(), 1.0f);
        EXPECT_EQ(qvx7_FilesNotFound(), std::vector<std::string>{row.notFound}) << "the texture's name, as the load asks for it";
    }
}

// Each writer writes only to a name its import takes for the writer's kind: the 3DS and text model
// files are told by their bytes whatever the name, an OBJ file by its name ending in ".obj" alone.
// A name the OBJ export may not take keeps the whole model there as it was, with a console line and
// no material file beside it; what is written imports back.
TEST_F(MeshFileOverwrite, EachWriterWritesOnlyToANameItsImportTakesForItsKind)
{
    const struct {
        const char *name;
        bool objWrites;  // the text model and 3DS writers write every one
    } rows[] = {
        {"z.obj", true},   {"z.wtf", false}, {"z.lwo", false}, {"z.3ds", false}, {"z", false},
        {"ab", false},     {".hidden", false}, {"z.OBJ", false}, {"model.MTL", false}, {"z.obj.bak", false},
        {"z.mtl", false},
    };
    for (const auto &row : rows)
        for (const Writer &writer : kWriters) {
            SCOPED_TRACE(std::string(row.name) + " by the " + writer.name + " writer");
            const std::string target = Path(row.name), material = qvx7_PathWithoutExtension(target) + ".mtl";
            ResetMesh();
            MakeCube();
            kWriters[0].write(target.c_str(), 1.0f);  // a whole model of another mesh there
            const std::string kept = Read(target);
            ASSERT_NE(kept, "");
            if (std::string(row.name) != "z.mtl") remove(material.c_str());
            qvx7_NewVertex(9.0f, 9.0f, 9.0f);
            console().clear();
            writer.write(target.c_str(), 1.0f);
            const bool writes = std::string(writer.name) != "OBJ" || row.objWrites;
            if (!writes) {
                EXPECT_EQ(Read(target), kept);
                EXPECT_EQ(console(), std::vector<std::string>{kNotObjName + target + "\""});
                struct stat status;
                if (std::string(row.name) != "z.mtl") {
                    EXPECT_NE(lstat(material.c_str(), &status), 0) << "no material file";
                }
                continue;
            }
            EXPECT_NE(Read(target), kept);
            EXPECT_EQ(console(), std::vector<std::string>{});
            ResetMesh();
            EXPECT_TRUE(qvx7_LoadMesh_sf_b(target.c_str(), 100.0f));
            EXPECT_EQ(gNumVertices, 9u);
        }
}

// A writer that cannot write its file (a folder that is not there, or a file where the folder should
// be) says so in a console line naming the file, and writes nothing; the text model command and
// saveMesh answer false.
TEST_F(MeshFileOverwrite, AWriterThatCannotWriteSaysSo)
{
    Write("plain", "not a folder");
    const struct {
        const char *folder, *line;
    } rows[] = {
        {"no such folder/", "-- ERROR: Could not open file  \""},
        {"plain/", "-- Could not save the mesh: the file may not be written \""},
    };
    for (const auto &row : rows)
        for (const Writer &writer : kWriters) {
            SCOPED_TRACE(std::string(row.folder) + " by the " + writer.name + " writer");
            const std::string target = Path(std::string(row.folder) + "x" + writer.extension);
            console().clear();
            writer.write(target.c_str(), 1.0f);
            ASSERT_EQ(console().size(), 1u);
            EXPECT_EQ(console()[0].rfind(row.line, 0), 0u) << console()[0];
            EXPECT_EQ(Read(target), "");
        }
    EXPECT_FALSE(qvx7_SaveMesh_sf_b(Path("no such folder/x.wtf").c_str(), 100.0f));
}

// What a writer left beside its file when the program was stopped before the rename (the file's name,
// ".saving-" and six letters or digits, a regular file) goes at the next write of that file, the
// material file's too; other names, a folder and the mark of a level save stay. The OBJ export marks
// its own pair (qvx7_PutBackStoppedOBJExport): its next write puts a stopped pair right and drops
// the marks.
TEST_F(MeshFileOverwrite, AWriterRemovesWhatAStoppedWriteOfItsFilesLeft)
{
    for (const Writer &writer : kWriters) {
        SCOPED_TRACE(writer.name);
        const std::string target = Path(std::string("x") + writer.extension), material = Path("x.mtl");
        const struct {
            std::string name;
            bool goes;
        } rows[] = {
            {target + ".saving-a1B2c3", true},
            {material + ".saving-Zz9Yy8", std::string(writer.name) == "OBJ"},
            {target + ".saving-marked", std::string(writer.name) == "OBJ"},
            {target + ".saving-a1B2c", false},
            {target + ".saving-a1B2c34", false},
            {target + ".saving-a1_2c3", false},
            {Path("y") + writer.extension + ".saving-a1B2c3", false},
        };
        for (const auto &row : rows) Write(row.name.substr(root_.size()), "left");
        const std::string folder = target + ".saving-dir123";
        ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
        console().clear();
        writer.write(target.c_str(), 1.0f);
        EXPECT_EQ(console(), std::vector<std::string>{});
        for (const auto &row : rows) {
            struct stat status;
            EXPECT_EQ(lstat(row.name.c_str(), &status) != 0, row.goes) << row.name;
            remove(row.name.c_str());
        }
        struct stat status;
        EXPECT_EQ(lstat(folder.c_str(), &status), 0) << "a folder stays";
        rmdir(folder.c_str());
    }
}

// A name that is a symbolic link (a level folder's link to a shared model, or to none) stays a link to
// the file as it was: a save would put a file of its own in the link's place and leave the shared
// file old without a word. No writer writes there, nor the OBJ writer when the material file's name
// is a link; the refusal names the link.
TEST_F(MeshFileOverwrite, NoWriterPutsAFileInPlaceOfALink)
{
    const std::vector<std::string> whole = Files(true);
    ASSERT_EQ(mkdir(Path("lv").c_str(), 0755), 0);
    for (size_t k = 0; k < whole.size(); k++) {
        const Writer &writer = kWriters[k];
        const std::string extension = writer.extension, bytes = Read(whole[k]);
        const struct {
            const char *name;
            std::string linked;  // the file the link in lv leads to, by its way from lv
            std::string link;    // in lv
        } rows[] = {
            {"a link to a whole model", "../whole" + extension, "m" + extension},
            {"a link to no file", "../gone" + extension, "m" + extension},
        };
        for (const auto &row : rows) {
            SCOPED_TRACE(std::string(row.name) + " by the " + writer.name + " writer");
            const std::string link = Path("lv/" + row.link);
            ASSERT_EQ(symlink(row.linked.c_str(), link.c_str()), 0);
            console().clear();
            writer.write(link.c_str(), 1.0f);
            EXPECT_EQ(console(), std::vector<std::string>{kLinkRefused + link + "\""});
            struct stat status;
            EXPECT_TRUE(lstat(link.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) << "the link stays a link";
            EXPECT_EQ(Read(whole[k]), bytes);
            unlink(link.c_str());
        }
    }
    // An OBJ file of its own whose material file is a link to a shared one.
    std::string obj = Read(whole[2]);
    const size_t named = obj.find("mtllib whole.mtl");
    ASSERT_NE(named, std::string::npos);
    const std::string own = Write("lv/o.obj", obj.replace(named, strlen("mtllib whole.mtl"), "mtllib o.mtl"));
    const std::string link = Path("lv/o.mtl"), materials = Read(Path("whole.mtl"));
    ASSERT_EQ(symlink("../whole.mtl", link.c_str()), 0);
    console().clear();
    kWriters[2].write(own.c_str(), 1.0f);
    EXPECT_EQ(console(), std::vector<std::string>{kLinkRefused + link + "\""});
    struct stat status;
    EXPECT_TRUE(lstat(link.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) << "the link stays a link";
    EXPECT_EQ(Read(Path("whole.mtl")), materials);
    EXPECT_EQ(Read(own), obj);
}

// The level save's files: where the level mesh goes, the script and the mesh file replaced as a
// pair, and the new files an interrupted save left behind.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "app/level/level_files.h"
#include "app/level/level_paths.h"
#include "app/level/level_save_rule.h"
#include "mesh/mesh_globals.h"
#include "mesh/mesh_primitives.h"
#include "meshfiles/mesh_import.h"
#include "meshfiles/text_model_file.h"
#include "model/materials/material_list.h"
#include "model/model_globals.h"
#include "platform/plat_file.h"
#include "runtime/app_globals.h"
#include "scene/scene_fixture.h"

namespace {

// What fsync was called on, by path, while a test listens.
std::vector<std::string> gSynced;

// When set, the folder's files are linked into gStoppedState at the folder's gStopAtSync-th sync: the
// first comes right after the mesh file's rename, the second right after the level script's. What a
// save stopped there leaves, the very files it wrote.
std::string gStopAt, gStoppedState;
int gFolderSyncs, gStopAtSync;

}  // namespace

// The program's fsync calls land here and are passed on.
extern "C" int fsync(int descriptor)
{
    char path[PATH_MAX];
    const ssize_t length = readlink(("/proc/self/fd/" + std::to_string(descriptor)).c_str(), path, sizeof path - 1);
    if (length > 0) gSynced.emplace_back(path, size_t(length));
    if (!gStopAt.empty() && length > 0 && gSynced.back() == gStopAt && ++gFolderSyncs == gStopAtSync)
        system(("rm -rf '" + gStoppedState + "' && cp -al '" + gStopAt + "' '" + gStoppedState + "'").c_str());
    return int(syscall(SYS_fsync, descriptor));
}

namespace {

class LevelSave : public SceneTest {
  protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        qvx7_InitLevelMaterialsAndBones();
        Folder("Data/Levels/one");
        Folder("Data/Levels/two");
        AddTriangle(0);
    }
    void TearDown() override
    {
        SceneTest::TearDown();
        qvx7_ResetModelGlobals();
        qvx7_ResetMeshGlobals();
    }

    static std::string Root() { return routePath; }
    static std::string Level(const std::string &name) { return Root() + "Data/Levels/" + name + "/"; }
    static void Folder(const std::string &relative) { system(("mkdir -p '" + Root() + relative + "'").c_str()); }

    static std::string Read(const std::string &path)
    {
        std::string bytes;
        return plat_ReadFileToString(path.c_str(), &bytes) ? bytes : "(none)";
    }
    static void Write(const std::string &path, const std::string &bytes)
    {
        FILE *f = fopen(path.c_str(), "wb");
        fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
    }

    // A triangle whose first corner stands at x.
    static void AddTriangle(float x)
    {
        const uint32_t a = qvx7_NewVertex(x, 0, 0), b = qvx7_NewVertex(x + 1, 0, 0), c = qvx7_NewVertex(x, 0, 1);
        qvx7_NewTriangle(a, b, c);
        qvx7_NewTriangleSides(a, b, c);
    }

    // The full path of the mesh file the level script loads; empty when it loads none.
    static std::string LoadedMesh(const std::string &level)
    {
        const std::vector<std::string> loaded = qvx7_LevelScriptMeshPaths(Read(Level(level) + "load script.lua"), Level(level));
        return loaded.empty() ? std::string() : loaded[0];
    }

    // The names in the level's folder, one line each, in name order.
    static std::string Listing(const std::string &level)
    {
        std::string names;
        FILE *ls = popen(("LC_ALL=C ls '" + Level(level) + "'").c_str(), "r");
        for (int c; (c = fgetc(ls)) != EOF;) names += char(c);
        pclose(ls);
        return names;
    }
};

// After a save the level script loads its mesh from the level's own folder: a text model file there
// that a level load read whole and that holds the mesh stays; any other mesh goes to the level's own mesh file, and the file it came
// from (imported, elsewhere, gone) is neither written nor needed.
TEST_F(LevelSave, TheMeshGoesIntoTheLevelsOwnFolder)
{
    const std::string meshText = qvx7_TextModelFileText(1.0f, "");
    const std::string own = Level("one") + "level mesh a.wtf";
    const std::string outside = Root().substr(0, Root().size() - 1) + "-outside.wtf";  // beside the application folder
    Folder("Data/Imports");
    const struct {
        const char *name;
        std::string meshFile, before;  // gMeshFile and what lies there ("" for nothing)
        std::string loaded;            // the mesh file the saved script loads
        std::string readByLoad{};      // what a level load read whole there before ("" for no such load)
    } rows[] = {
        {"an imported OBJ file", Root() + "Data/Imports/x.obj", "v 0 0 0\nv 660 0 0\nv 0 0 660\nf 1 2 3\n", own},
        {"a 3DS file with a text model ending", Level("one") + "x.wtf", "MM\x06", own},
        {"a text model file of other contents", Level("one") + "hand.wtf", "Quorvex Mdl\n0\n", own},
        {"a text model file holding the mesh in the level's folder", Level("one") + "same.wtf", meshText, Level("one") + "same.wtf", meshText},
        {"the same spelt with doubled and dot folders", Root() + "Data//Levels/./one/same.wtf", meshText, Level("one") + "same.wtf", meshText},
        {"one exported there, not read by a load", Level("one") + "export.wtf", meshText, own},
        {"one read by a load and changed on disk since", Level("one") + "changed.wtf", meshText, own, meshText + "\n"},
        {"a text model file holding the mesh in another folder", Root() + "Data/same.wtf", meshText, own},
        {"another level's file holding the mesh", Level("two") + "terrain.wtf", meshText, own},
        {"another level's own mesh file", Level("two") + "level mesh a.wtf", meshText, own},
        {"a text model file outside the application folder", outside, meshText, own},
        {"an imported file deleted since", Root() + "Data/Imports/t2.obj", "", own},
        {"an import folder removed since", Root() + "Data/Gone/t2.obj", "", own},
        {"a path in the level's folder with no file", Level("one") + "yard.wtf", "", own},
        {"no mesh file: a mesh drawn in a new level", "", "", own},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        system(("rm -f '" + Level("one") + "'*").c_str());
        if (!row.readByLoad.empty()) {
            Write(row.meshFile, row.readByLoad);
            qvx7_RecordSavedMeshFile(qvx7_NormalLevelPath(row.meshFile));
        }
        if (!row.before.empty() && row.before != row.readByLoad) Write(row.meshFile, row.before);
        snprintf(gMeshFile, sizeof gMeshFile, "%s", row.meshFile.c_str());
        ASSERT_TRUE(qvx7_SaveLevel("Data/Levels/one"));
        EXPECT_EQ(LoadedMesh("one"), row.loaded);
        EXPECT_EQ(std::string(gMeshFile), row.loaded);
        EXPECT_EQ(Read(row.loaded), meshText);
        EXPECT_EQ(Read(row.meshFile), row.before.empty() ? "(none)" : row.before) << "a file brought in is unchanged";
    }
    remove(outside.c_str());
}

// A level with neither a mesh nor a mesh file loads none.
TEST_F(LevelSave, NoMeshNoMeshFile)
{
    qvx7_ResetMeshGlobals();
    qvx7_InitLevelMaterialsAndBones();
    ASSERT_TRUE(qvx7_SaveLevel("Data/Levels/one"));
    EXPECT_EQ(LoadedMesh("one"), "");
    EXPECT_EQ(Listing("one"), "load script.lua\n");
}

// A changed mesh goes to the own mesh file the script on disk does not load; the one it loaded goes
// once the new script is in place. An unchanged mesh stays where it is.
TEST_F(LevelSave, AChangedMeshTakesTheOtherOwnFile)
{
    snprintf(gMeshFile, sizeof gMeshFile, "%s", (Root() + "Data/x.obj").c_str());
    Write(gMeshFile, "v 0 0 0\n");
    const char *const loaded[] = {"level mesh a.wtf", "level mesh b.wtf", "level mesh b.wtf", "level mesh a.wtf"};
    // The folder spelt another way each time is the same folder.
    const char *const spelt[] = {"Data/Levels/one/", "Data/Levels/one", "Data//Levels/./one", "Data:Levels:one"};
    for (int save = 0; save < 4; save++) {
        SCOPED_TRACE(save);
        if (save != 2) AddTriangle(float(save + 2));
        ASSERT_TRUE(qvx7_SaveLevel(spelt[save]));
        EXPECT_EQ(LoadedMesh("one"), Level("one") + loaded[save]);
        EXPECT_EQ(Listing("one"), std::string(loaded[save]) + "\nload script.lua\n");
        EXPECT_EQ(Read(Level("one") + loaded[save]), qvx7_TextModelFileText(1.0f, ""));
    }
}

// Both files are written whole before either replaces its old one: a save whose script cannot be
// written (the file size limit stops it, as a full disk would) leaves the old pair and nothing else.
TEST_F(LevelSave, AFailedSaveLeavesTheOldPair)
{
    snprintf(gMeshFile, sizeof gMeshFile, "%s", (Level("one") + "mesh.wtf").c_str());
    ASSERT_TRUE(qvx7_SaveLevel("Data/Levels/one"));
    const std::string script = Read(Level("one") + "load script.lua"), mesh = Read(gMeshFile);
    const std::string listing = Listing("one");

    AddTriangle(5);
    AddObjects(40);  // a script much longer than the mesh file
    const std::string newMesh = qvx7_TextModelFileText(1.0f, "");
    struct rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    struct rlimit limit = saved;
    limit.rlim_cur = newMesh.size() + 1000;
    void (*oldHandler)(int) = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limit);
    const bool saved1 = qvx7_SaveLevel("Data/Levels/one");
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved1);
    EXPECT_EQ(Read(Level("one") + "load script.lua"), script);
    EXPECT_EQ(Read(LoadedMesh("one")), mesh);
    EXPECT_EQ(Listing("one"), listing);
}

// Rows: what, the far corner's z, the notice's start. A mesh holding a number that is not finite, or
// one beyond the 1000000 its load takes, could not be read back as it is: the save fails, says why as
// "Save mesh as" does, and leaves the saved pair as it was, instead of naming a mesh file it did not
// write or writing one the next load refuses whole.
TEST_F(LevelSave, AMeshWithANumberItsLoadRefusesIsNotSaved)
{
    const struct {
        const char *what;
        float z;
        const char *notice;
    } rows[] = {
        {"not finite", INFINITY, "-- Not written: at this scale a number of the mesh would not be finite:"},
        {"1e30, finite but beyond the import's 1000000", 1e30f,
         "-- Not written: at this scale a number of the mesh would be beyond 1000000, which the import refuses:"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        system(("rm -f '" + Level("one") + "'*").c_str());
        qvx7_ResetMeshGlobals();
        AddTriangle(0);
        snprintf(gMeshFile, sizeof gMeshFile, "%s", (Level("one") + "mesh.wtf").c_str());
        ASSERT_TRUE(qvx7_SaveLevel("Data/Levels/one"));
        const std::string script = Read(Level("one") + "load script.lua"), mesh = Read(LoadedMesh("one"));
        const std::string listing = Listing("one");

        AddTriangle(5);
        gVertices[gNumVertices - 1].z = row.z;
        static std::vector<std::string> lines;
        lines.clear();
        const QvxOutputFunc saved = toConsole;
        toConsole = [](const char *text) { lines.emplace_back(text); };
        EXPECT_FALSE(qvx7_SaveLevel("Data/Levels/one"));
        toConsole = saved;
        EXPECT_EQ(Read(Level("one") + "load script.lua"), script);
        EXPECT_EQ(Read(LoadedMesh("one")), mesh);
        EXPECT_EQ(Listing("one"), listing);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind(row.notice, 0), 0u) << lines[0];
    }
}

// An own mesh file that an import read only in part may be the only whole copy of the mesh: the
// saves after that load, and those of later sessions, neither remove nor write over it; the changed
// mesh takes the other names.
TEST_F(LevelSave, AnOwnMeshFileReadInPartIsKept)
{
    AddTriangle(2);
    std::string damaged = qvx7_TextModelFileText(1.0f, "");
    damaged[damaged.rfind('\n', damaged.find("\n#Animations") - 1) + 1] = 'x';  // in the last triangle line
    const std::string a = Level("one") + "level mesh a.wtf";
    Write(a, damaged);
    Write(Level("one") + "load script.lua", "loadMesh(\"Data/Levels/one/level mesh a.wtf\")\n-- End of auto-script");
    qvx7_ResetMeshGlobals();
    qvx7_InitLevelMaterialsAndBones();
    EXPECT_EQ(qvx7_ImportModelWithAutoDetect(a.c_str(), 1.0f), 0);
    ASSERT_EQ(gNumTriangles, 1u) << "the triangle before the damage";

    const char *const loaded[] = {"level mesh b.wtf", "level mesh c.wtf", "level mesh b.wtf"};
    for (int save = 0; save < 3; save++) {
        SCOPED_TRACE(save);
        if (save) AddTriangle(float(save + 5));
        ASSERT_TRUE(qvx7_SaveLevel("Data/Levels/one"));
        EXPECT_EQ(LoadedMesh("one"), Level("one") + loaded[save]);
        EXPECT_EQ(Listing("one"), std::string("level mesh a.wtf\n") + loaded[save] + "\nload script.lua\n");
        EXPECT_EQ(Read(a), damaged);
    }

    // A later session knows nothing of that read: the disk decides. With the last free name taken by
    // a whole file that no script loads and no save marked as its own (one the user put there), the
    // save writes over neither file and fails naming them.
    gMeshFilesReadInPart.clear();
    const std::string orphan = Level("one") + "level mesh c.wtf";
    Write(orphan, qvx7_TextModelFileText(1.0f, ""));
    AddTriangle(9);
    EXPECT_FALSE(qvx7_SaveLevel("Data/Levels/one"));
    EXPECT_EQ(Read(a), damaged);
    EXPECT_EQ(LoadedMesh("one"), Level("one") + "level mesh b.wtf");
    EXPECT_EQ(Listing("one"), "level mesh a.wtf\nlevel mesh b.wtf\nlevel mesh c.wtf\nload script.lua\n");
}

// A level script the save cannot replace is not replaced, and nothing else is written, not even for
// a moment: one that no one may write (mode 0444, not even by root), a folder under its name, and a
// link to a script elsewhere.
TEST_F(LevelSave, ALevelScriptThatCannotBeReplacedIsNotReplaced)
{
    const std::string script = Level("one") + "load script.lua";
    Write(script, "-- by hand\n");
    chmod(script.c_str(), 0444);
    gSynced.clear();
    EXPECT_FALSE(qvx7_SaveLevel("Data/Levels/one"));
    EXPECT_EQ(gSynced, std::vector<std::string>{});
    struct stat info;
    ASSERT_EQ(stat(script.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0444u);
    EXPECT_EQ(Read(script), "-- by hand\n");
    EXPECT_EQ(Listing("one"), "load script.lua\n");

    const std::string folder = Level("two") + "load script.lua";
    Folder("Data/Levels/two/load script.lua");
    EXPECT_FALSE(qvx7_SaveLevel("Data/Levels/two"));
    EXPECT_EQ(gSynced, std::vector<std::string>{});
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(Listing("two"), "load script.lua\n");

    // A script kept elsewhere and linked in (one script for two folders): the link and the script it
    // leads to stay, and a line says why.
    Folder("Data/Levels/three");
    ASSERT_TRUE(qvx7_SaveLevel("Data/Levels/three"));
    const std::string linked = Level("three") + "load script.lua", shared = Root() + "Data/shared.lua";
    ASSERT_EQ(rename(linked.c_str(), shared.c_str()), 0);
    ASSERT_EQ(symlink("../../shared.lua", linked.c_str()), 0);
    const std::string sharedText = Read(shared);
    static std::vector<std::string> lines;
    lines.clear();
    const QvxOutputFunc saved = toConsole;
    toConsole = [](const char *text) { lines.emplace_back(text); };
    gSynced.clear();
    EXPECT_FALSE(qvx7_SaveLevel("Data/Levels/three"));
    toConsole = saved;
    EXPECT_EQ(gSynced, std::vector<std::string>{});
    ASSERT_EQ(lstat(linked.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(Read(shared), sharedText);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("-- Could not save the level: the script's name is a link to another file", 0), 0u) << lines[0];
}

// Each new file reaches the disk under its temporary name, before its rename, and the folder is
// synced after the rename: the mesh file's before the script, so a power cut cannot leave a script
// that names a mesh file whose bytes were lost.
TEST_F(LevelSave, EachFileIsSyncedBeforeItsRenameAndTheFolderAfter)
{
    char real[PATH_MAX];
    ASSERT_NE(realpath(Level("one").c_str(), real), nullptr);
    const std::string folder = real;
    gSynced.clear();
    ASSERT_TRUE(qvx7_SaveLevel("Data/Levels/one"));
    std::vector<std::string> seen;
    for (const std::string &path : gSynced) {
        const size_t mark = path.find(".saving-");
        seen.push_back(mark == std::string::npos ? path : path.substr(0, mark) + " before its rename");
    }
    EXPECT_EQ(seen, (std::vector<std::string>{folder + "/level mesh a.wtf before its rename", folder,
                                              folder + "/load script.lua before its rename", folder}));
}

// The next save removes the new files an interrupted save of the level left; other files stay.
TEST_F(LevelSave, LeftoversOfAnInterruptedSaveGoAtTheNextSave)
{
    snprintf(gMeshFile, sizeof gMeshFile, "%s", (Root() + "Data/x.obj").c_str());
    Write(gMeshFile, "v 0 0 0\n");
    for (const char *name : {"load script.lua.saving-Ab12Cd", "level mesh a.wtf.saving-xY7890", "level mesh b.wtf.saving-000000",
                             "load script.lua.backup", "load script.lua.saving-abc", "notes.txt.saving-Ab12Cd"})
        Write(Level("one") + name, "left");
    ASSERT_TRUE(qvx7_SaveLevel("Data/Levels/one"));
    EXPECT_EQ(Listing("one"), "level mesh a.wtf\nload script.lua\nload script.lua.backup\nload script.lua.saving-abc\n"
                              "notes.txt.saving-Ab12Cd\n");
}

// A save stopped between its new mesh file's rename and its script's (the old script stays) or
// between its script's rename and the old mesh file's removal leaves a whole own mesh file that the
// script does not load. The next save removes it, however often that happened; a file under an own
// name that no save marked as its own stays (AnOwnMeshFileReadInPartIsKept).
TEST_F(LevelSave, TheMeshFilesOfStoppedSavesGoAtTheNextSave)
{
    const struct {
        const char *name;
        int sync;
    } rows[] = {
        {"stopped after the mesh file's rename", 1},
        {"stopped after the script's rename", 2},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        char real[PATH_MAX];
        ASSERT_NE(realpath(Level("one").c_str(), real), nullptr);
        gStopAt = real;
        gStopAtSync = row.sync;
        gStoppedState = Root() + "stopped";
        for (int stop = 0; stop < 4; stop++) {
            SCOPED_TRACE(stop);
            AddTriangle(float(stop + 3));
            gFolderSyncs = 0;
            ASSERT_TRUE(qvx7_SaveLevel("Data/Levels/one"));
            ASSERT_EQ(gFolderSyncs, 2);
            system(("rm -rf '" + Level("one") + "' && cp -al '" + gStoppedState + "' '" + Level("one") + "'").c_str());
        }
        gStopAt.clear();
        AddTriangle(9);
        ASSERT_TRUE(qvx7_SaveLevel("Data/Levels/one"));
        EXPECT_EQ(Listing("one"), LoadedMesh("one").substr(Level("one").size()) + "\nload script.lua\n");
        EXPECT_EQ(Read(LoadedMesh("one")), qvx7_TextModelFileText(1.0f, ""));
    }
}

// A level folder so deep that its script's path takes the most a save takes (1023 characters): the
// own mesh file's name is one character longer, so the save fails, writes nothing and says why,
// naming no file as kept (there is none to keep).
TEST_F(LevelSave, AMeshFilePathLongerThanTheLimitIsToldAsSuch)
{
    const size_t fixed = Level("").size() + strlen("load script.lua");
    std::string name;
    while (fixed + name.size() < 1023) name += name.size() % 200 == 199 ? '/' : 'd';
    if (name.back() == '/') std::swap(name[name.size() - 1], name[name.size() - 2]);
    Folder("Data/Levels/" + name);
    ASSERT_EQ((Level(name) + "load script.lua").size(), 1023u);
    static std::vector<std::string> lines;
    lines.clear();
    const QvxOutputFunc saved = toConsole;
    toConsole = [](const char *text) { lines.emplace_back(text); };
    EXPECT_FALSE(qvx7_SaveLevel(("Data/Levels/" + name).c_str()));
    toConsole = saved;
    EXPECT_EQ(Listing(name), "");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("-- Could not save the level mesh: its own mesh file's path would be longer than 1023 characters", 0), 0u)
        << lines[0];
}

}  // namespace

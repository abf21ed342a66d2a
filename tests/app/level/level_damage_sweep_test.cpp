// Damaged level files, seeded: whatever the damage to the level script or its mesh files (one of
// them or several), a load, a save and a fresh load end with all the undamaged level held, or with
// what the load could not read still on disk byte for byte. A user part that leaves another scene
// than the load built is told and kept the same way.
#include <gtest/gtest.h>

#include <lua.hpp>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/level/level_files.h"
#include "app/level/level_globals.h"
#include "app/level/level_save_rule.h"
#include "app/level/level_script.h"
#include "app/script/lua_state.h"
#include "mesh/mesh_globals.h"
#include "mesh/mesh_primitives.h"
#include "mesh/paths.h"
#include "meshfiles/text_model_file.h"
#include "model/materials/material_list.h"
#include "model/model_globals.h"
#include "platform/plat_file.h"
#include "runtime/app_globals.h"
#include "runtime/lua/lua_globals.h"
#include "scene/scene_fixture.h"
#include "scene/scene_globals.h"

namespace {

enum class Damage { kCut, kFlipByte, kDeleteByte, kDoubleByte, kDeleteLine, kDoubleLine, kCountOffByOne, kMisspeltHead, kCrlf, kConflict, kNotFinite };

const char *const kDamageNames[] = {"cut",          "byte flipped", "byte deleted", "byte doubled",      "line deleted",
                                    "line doubled", "count off by one", "section head misspelt", "CR LF", "merge conflict",
                                    "number not finite"};

// What a number becomes in a file a hand or another program edited; the fixture's files hold none of
// these texts.
const char *const kNotFiniteNumbers[] = {"1e999", "nan", "inf", "-nan"};

// The level mesh's animations: a morph and a set, each on a time line.
const char kAnimations[] = "2\nKick\n1\n0,30\nmorph=2,0,0.2,0,60,0,10\nHop\n1\n0,0.5\nset=3,0,0.25,0,0,15,25\n";

const char kName[] = "Data/Levels/sweep";
const char kScript[] = "load script.lua", kMesh[] = "level mesh a.wtf", kMeshB[] = "level mesh b.wtf";

std::vector<std::string> gConsole;
void Record(const char *text) { gConsole.emplace_back(text); }

// The line starts of the text, and its end.
std::vector<size_t> LineStarts(const std::string &text)
{
    std::vector<size_t> starts{0};
    for (size_t i = 0; i + 1 < text.size(); i++)
        if (text[i] == '\n') starts.push_back(i + 1);
    return starts;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The bytes with one damage of the kind, where the seed says.
std::string Damaged(const std::string &bytes, Damage damage, unsigned seed)
{
    std::mt19937 random(seed);
    auto pick = [&](size_t n) { return size_t(random() % n); };
    std::string out = bytes;
    const std::vector<size_t> lines = LineStarts(bytes);
    auto lineEnd = [&](size_t k) { return k + 1 < lines.size() ? lines[k + 1] : bytes.size(); };
    switch (damage) {
    case Damage::kCut: return out.substr(0, 1 + pick(out.size() - 1));
    case Damage::kFlipByte: out[pick(out.size())] ^= char(1 << pick(8)); return out;
    case Damage::kDeleteByte: return out.erase(pick(out.size()), 1);
    case Damage::kDoubleByte: {
        const size_t at = pick(out.size());
        return out.insert(at, 1, out[at]);
    }
    case Damage::kDeleteLine: {
        const size_t k = pick(lines.size());
        return out.erase(lines[k], lineEnd(k) - lines[k]);
    }
    case Damage::kDoubleLine: {
        const size_t k = pick(lines.size());
        return out.insert(lines[k], bytes.substr(lines[k], lineEnd(k) - lines[k]));
    }
    case Damage::kCountOffByOne: {
        // A line that is one whole number: a count.
        std::vector<size_t> counts;
        for (size_t k = 0; k < lines.size(); k++) {
            size_t i = lines[k];
            while (i < lineEnd(k) && IsDigit(bytes[i])) i++;
            if (i > lines[k] && i + 1 == lineEnd(k) && bytes[i] == '\n') counts.push_back(k);
        }
        if (counts.empty()) return out;
        const size_t k = counts[pick(counts.size())];
        const long value = strtol(bytes.c_str() + lines[k], nullptr, 10) + (pick(2) ? 1 : -1);
        return out.replace(lines[k], lineEnd(k) - 1 - lines[k], std::to_string(value < 0 ? 1 : value));
    }
    case Damage::kMisspeltHead: {
        std::vector<size_t> heads;
        for (size_t k = 0; k < lines.size(); k++)
            if (bytes[lines[k]] == '#') heads.push_back(k);
        if (heads.empty()) return out;
        const size_t k = heads[pick(heads.size())];
        out[lines[k] + 1 + pick(lineEnd(k) - lines[k] - 2)] ^= 0x20;  // a letter's case, or a blank
        return out;
    }
    case Damage::kCrlf: {
        std::string crlf;
        for (char c : bytes) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        return crlf;
    }
    case Damage::kNotFinite: {
        // One field of a line of numbers joined by commas.
        std::vector<size_t> numberLines;
        for (size_t k = 0; k < lines.size(); k++)
            if (bytes.find(',', lines[k]) < lineEnd(k)) numberLines.push_back(k);
        if (numberLines.empty()) return out;
        const size_t k = numberLines[pick(numberLines.size())];
        std::vector<size_t> fields{lines[k]};
        for (size_t i = lines[k]; i < lineEnd(k); i++)
            if (bytes[i] == ',' || bytes[i] == '=') fields.push_back(i + 1);
        const size_t from = fields[pick(fields.size())];
        size_t to = from;
        while (to < lineEnd(k) && bytes[to] != ',' && bytes[to] != '\n' && bytes[to] != '/') to++;
        return out.replace(from, to - from, kNotFiniteNumbers[pick(4)]);
    }
    case Damage::kConflict: {
        const size_t k = pick(lines.size());
        const std::string line = bytes.substr(lines[k], lineEnd(k) - lines[k]);
        return out.replace(lines[k], line.size(), "<<<<<<< HEAD\n" + line + "=======\n" + line + ">>>>>>> theirs\n");
    }
    }
    return out;
}

// Only a digit within a number changed, deleted or doubled: the file is whole, with other values.
bool OnlyADigitChanged(const std::string &before, const std::string &after)
{
    size_t i = 0;
    while (i < before.size() && i < after.size() && before[i] == after[i]) i++;
    const std::string &longer = before.size() > after.size() ? before : after;
    if (before.size() == after.size()) return i < before.size() && IsDigit(before[i]) && IsDigit(after[i]);
    return i < longer.size() && IsDigit(longer[i]) && ((i > 0 && IsDigit(longer[i - 1])) || (i + 1 < longer.size() && IsDigit(longer[i + 1])));
}

// A kind of damage, how many seeds of it, and whether it is done to the script and to mesh files.
struct Kind {
    Damage damage;
    unsigned seeds;
    bool script, mesh;
};

class LevelDamage : public SceneTest {
  protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        qvx7_InitLevelMaterialsAndBones();
        const std::string source = std::string(getenv("QVX7_TEST_DATA")) + "/../../Data/Scripts/core.lua";
        system(("mkdir -p '" + Root() + "Data/Scripts' '" + Folder() + "' && cp '" + source + "' '" + Root() + "Data/Scripts/'").c_str());
        ASSERT_EQ(qvx7_InitLua(), 1);
        savedConsole_ = toConsole;
        toConsole = Record;
    }
    void TearDown() override
    {
        toConsole = savedConsole_;
        qvx7_CloseLua();
        SceneTest::TearDown();
        qvx7_ResetModelGlobals();
        qvx7_ResetMeshGlobals();
        qvx7_ResetLevelGlobals();
    }

    static std::string Root() { return routePath; }
    static std::string Folder() { return Root() + kName + "/"; }

    static std::string Run(const std::string &chunk)
    {
        lua_State *L = g_qvx7_LuaState;
        if (luaL_loadstring(L, chunk.c_str()) || lua_pcall(L, 0, 1, 0)) {
            std::string message = lua_tostring(L, -1);
            lua_pop(L, 1);
            return "error: " + message;
        }
        std::string value = lua_tostring(L, -1) ? lua_tostring(L, -1) : "";
        lua_pop(L, 1);
        return value;
    }

    // Every file in the level's folder with its bytes.
    static std::map<std::string, std::string> Files()
    {
        std::map<std::string, std::string> files;
        FILE *ls = popen(("LC_ALL=C ls '" + Folder() + "'").c_str(), "r");
        std::string names;
        for (int c; (c = fgetc(ls)) != EOF;) names += char(c);
        pclose(ls);
        for (size_t at = 0, end; (end = names.find('\n', at)) != std::string::npos; at = end + 1) {
            const std::string name = names.substr(at, end - at);
            plat_ReadFileToString((Folder() + name).c_str(), &files[name]);
        }
        return files;
    }
    static void PutFiles(const std::map<std::string, std::string> &files)
    {
        system(("rm -f '" + Folder() + "'*").c_str());
        for (const auto &file : files) {
            FILE *f = fopen((Folder() + file.first).c_str(), "wb");
            fwrite(file.second.data(), 1, file.second.size(), f);
            fclose(f);
        }
    }

    // A load as a new session makes it: nothing remembered of earlier loads.
    static void Load()
    {
        gMeshFilesReadInPart.clear();
        gMeshFile[0] = '\0';
        qvx7_ResetLevelGlobals();
        Run("levelGreeting = nil");
        gConsole.clear();
        qvx7_LoadLevel(Folder().c_str());
    }

    // All a user could read back of the loaded level: its scene as the level script writer puts it,
    // the mesh with its paths as the mesh file writer puts it, and what the user part left.
    static std::string LevelAsLoaded(bool withMesh = true)
    {
        std::string level = qvx7_MakeLevelScript(Folder().c_str(), "");
        if (withMesh) level += "\n" + qvx7_TextModelFileText(1.0f, gMeshFileAnimations);
        return level + "\nuser part: " + Run("return levelGreeting and levelGreeting() or 'did not run'");
    }

    // The level: a mesh with a path and animations, two objects, a group, and a user part that
    // defines a function.
    // With a second mesh file, the script loads kMeshB too: the first mesh and one more triangle.
    void MakeLevel(bool secondMeshFile = false)
    {
        for (int k = 0; k < 3; k++) {
            const float x = float(k * 3);
            const uint32_t a = qvx7_NewVertex(x, 0, 0), b = qvx7_NewVertex(x + 1, 0.5f, 0), c = qvx7_NewVertex(x, 0, 1.25f);
            qvx7_NewTriangle(a, b, c);
            qvx7_NewTriangleSides(a, b, c);
        }
        qvx7_CreatePath("route");
        qvx7_AddPointToPath(0, 1, 2, 3);
        qvx7_AddPointToPath(0, 4, 5, 6);
        gMeshFileAnimations = kAnimations;
        ASSERT_EQ(Run("local a = make(qvx7_object, 'fixture') setObjectInfo(a, QVX7_NAME, 'crate one')\n"
                      "setObjectInfo(a, QVX7_POSITION, 1.5, 2, -3)\n"
                      "local b = make(qvx7_object, 'fixture') setObjectInfo(b, QVX7_NAME, 'crate two')\n"
                      "setObjectInfo(b, QVX7_ROTATION, 0, 45, 0)\n"
                      "local g = make(qvx7_group, 'crates') setGroupInfo(g, QVX7_GROUP_ADD, qvx7_object, a)"),
                  "");
        ASSERT_TRUE(qvx7_SaveLevel(kName));
        std::string script;
        plat_ReadFileToString((Folder() + kScript).c_str(), &script);
        script += "\nfunction levelGreeting() return 'hello' end\n";
        std::map<std::string, std::string> files{{kScript, script}, {kMesh, Files()[kMesh]}};
        if (secondMeshFile) {
            const uint32_t a = qvx7_NewVertex(20, 0, 0), b = qvx7_NewVertex(21, 0, 0), c = qvx7_NewVertex(20, 1, 1);
            qvx7_NewTriangle(a, b, c);
            qvx7_NewTriangleSides(a, b, c);
            files[kMeshB] = qvx7_TextModelFileText(1.0f, "");
            const std::string line = qvx7_LevelMeshLine(kMesh);
            const size_t at = script.find(line);
            ASSERT_NE(at, std::string::npos);
            files[kScript] = script.insert(at + line.size(), qvx7_LevelMeshLine(kMeshB));
        }
        PutFiles(files);
    }

    // The damaged level script is a whole one of another level: it compiles, has no zero byte, keeps
    // its end marker line when it has the begin line, and its load printed no error.
    static bool WholeScript(const std::string &text)
    {
        lua_State *L = luaL_newstate();
        const bool compiles = luaL_loadbuffer(L, text.data(), text.size(), "damaged") == 0;
        lua_close(L);
        bool quiet = true;
        for (const std::string &line : gConsole)
            if (line.find("[string \"line\"]") != std::string::npos || line.find("Could not open file") != std::string::npos) quiet = false;
        const bool begun = text.compare(0, 23, "-- Begin of auto-script") == 0;
        return compiles && quiet && text.find('\0') == std::string::npos &&
               (!begun || text.find("\n-- End of auto-script") != std::string::npos);
    }

    // With an edit (a script chunk), every load the sweep saves from makes it first.
    int Sweep(const std::vector<std::vector<const char *>> &targets, const std::vector<Kind> &kinds, const char *edit = nullptr);

    static void LoadAndEdit(const char *edit)
    {
        Load();
        if (edit) {
            EXPECT_EQ(Run(edit), "");
        }
    }

    QvxOutputFunc savedConsole_ = nullptr;
};

// The rule, for the damaged files: the fresh load holds all the undamaged level held; or each damaged
// file is on disk byte for byte, and nothing else of the level was lost (for the script: no file
// changed at all); or each damaged mesh file that the load did not read whole is on disk byte for
// byte and the fresh load holds all the damaged load held; or the damage left whole files of another
// level, and the fresh load holds all the damaged load held.
struct Outcome {
    std::string undamaged, damagedLoad, freshLoad, freshLoadBesideTheMesh, undamagedBesideTheMesh;
    std::map<std::string, std::string> undamagedFiles, filesBefore, filesAfter;
    std::vector<std::string> unreadMeshFiles;  // the damaged mesh files whose reader said it did not read them whole
    bool wholeOtherLevel;
};

// The first line where the damaged file differs, as it reads there.
std::string FirstDamagedLine(const std::string &undamaged, const std::string &damaged)
{
    size_t i = 0;
    while (i < undamaged.size() && i < damaged.size() && undamaged[i] == damaged[i]) i++;
    const size_t start = damaged.rfind('\n', i ? i - 1 : 0);
    const size_t from = start == std::string::npos || i == 0 ? 0 : start + 1;
    return damaged.substr(from, damaged.find('\n', i) - from);
}

bool Kept(const Outcome &o, const std::string &file)
{
    return o.filesAfter.count(file) && o.filesAfter.at(file) == o.filesBefore.at(file);
}

::testing::AssertionResult NothingLost(const std::vector<const char *> &damaged, const Outcome &o)
{
    if (o.freshLoad == o.undamaged) return ::testing::AssertionSuccess();
    bool damagedFilesKept = true, unreadFilesKept = true, script = false;
    for (const char *file : damaged) {
        damagedFilesKept = damagedFilesKept && Kept(o, file);
        script = script || file == std::string(kScript);
    }
    for (const std::string &file : o.unreadMeshFiles) unreadFilesKept = unreadFilesKept && Kept(o, file);
    if (script && o.filesAfter == o.filesBefore) return ::testing::AssertionSuccess();
    if (!script && damagedFilesKept && o.freshLoadBesideTheMesh == o.undamagedBesideTheMesh) return ::testing::AssertionSuccess();
    if (!script && unreadFilesKept && o.freshLoad == o.damagedLoad) return ::testing::AssertionSuccess();
    if (o.wholeOtherLevel && o.freshLoad == o.damagedLoad) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure() << "the fresh load lost what the damaged level held, and the damaged files "
                                                 << (damagedFilesKept ? "are kept" : "are not kept byte for byte")
                                                 << (!script && o.unreadMeshFiles.empty() ? "; the mesh reader read them as whole" : "");
    for (const char *file : damaged)
        failure << "; damaged line of " << file << ": \"" << FirstDamagedLine(o.undamagedFiles.at(file), o.filesBefore.at(file)) << "\"";
    return failure;
}

// Each mesh file the save wrote reads back whole at the fresh load, and holds no number that is not
// finite (no text the damage put in for one).
::testing::AssertionResult WrittenMeshFilesReadBack(const std::string &folder, const Outcome &o)
{
    for (const auto &file : o.filesAfter) {
        if (file.first.size() < 4 || file.first.compare(file.first.size() - 4, 4, ".wtf") != 0) continue;
        const auto before = o.filesBefore.find(file.first);
        if (before != o.filesBefore.end() && before->second == file.second) continue;
        if (qvx7_IsUnreadMeshFile(folder + file.first))
            return ::testing::AssertionFailure() << "the save wrote " << file.first << ", which does not read back whole";
        for (const char *number : kNotFiniteNumbers)
            if (file.second.find(number) != std::string::npos)
                return ::testing::AssertionFailure() << "the save wrote \"" << number << "\" into " << file.first;
    }
    return ::testing::AssertionSuccess();
}

// Each damage of each kind, seeded, to each set of files in turn: load, save, load afresh, and the
// outcome keeps the rule above (with an edit, the undamaged level is the one loaded and edited). Returns
// how many cases differed from the undamaged level.
int LevelDamage::Sweep(const std::vector<std::vector<const char *>> &targets, const std::vector<Kind> &kinds, const char *edit)
{
    const std::map<std::string, std::string> undamaged = Files();
    LoadAndEdit(edit);
    const std::string reference = LevelAsLoaded(), referenceBesideTheMesh = LevelAsLoaded(false);
    EXPECT_NE(reference.find("user part: hello"), std::string::npos);
    EXPECT_NE(reference.find("crate two"), std::string::npos);
    if (edit) {
        // The edit reaches the mesh file: a save of the undamaged level writes it anew (under a name of
        // its own), and no file of the level holds the mesh as it was.
        qvx7_SaveLevel(kName);
        const std::map<std::string, std::string> saved = Files();
        EXPECT_NE(saved.at(kScript), undamaged.at(kScript));
        for (const auto &file : saved) EXPECT_NE(file.second, undamaged.at(kMesh)) << file.first;
    }
    int cases = 0;
    for (const Kind &kind : kinds) {
        for (const std::vector<const char *> &damaged : targets) {
            const bool script = damaged[0] == std::string(kScript);
            if (!(script ? kind.script : kind.mesh)) continue;
            for (unsigned seed = 1; seed <= kind.seeds; seed++) {
                std::string name;
                for (const char *file : damaged) name += std::string(file) + ", ";
                SCOPED_TRACE(name + kDamageNames[int(kind.damage)] + ", seed " + std::to_string(seed));
                std::map<std::string, std::string> files = undamaged;
                bool changed = false;
                for (const char *file : damaged) {
                    files[file] = Damaged(undamaged.at(file), kind.damage, seed);
                    changed = changed || files[file] != undamaged.at(file);
                }
                if (!changed) continue;
                cases++;
                PutFiles(files);
                Outcome o;
                o.undamaged = reference;
                o.undamagedBesideTheMesh = referenceBesideTheMesh;
                o.filesBefore = files;
                o.undamagedFiles = undamaged;
                LoadAndEdit(edit);
                o.damagedLoad = LevelAsLoaded();
                o.wholeOtherLevel = true;
                for (const char *file : damaged) {
                    if (!script && qvx7_IsUnreadMeshFile(Folder() + file)) o.unreadMeshFiles.push_back(file);
                    const bool whole = script ? WholeScript(files[file]) : OnlyADigitChanged(undamaged.at(file), files[file]);
                    o.wholeOtherLevel = o.wholeOtherLevel && (files[file] == undamaged.at(file) || whole);
                }
                qvx7_SaveLevel(kName);
                o.filesAfter = Files();
                Load();
                o.freshLoad = LevelAsLoaded();
                o.freshLoadBesideTheMesh = LevelAsLoaded(false);
                EXPECT_TRUE(NothingLost(damaged, o));
                EXPECT_TRUE(WrittenMeshFilesReadBack(Folder(), o));
            }
        }
    }
    return cases;
}

TEST_F(LevelDamage, ASaveKeepsWhatTheLoadCouldNotRead)
{
    MakeLevel();
    const std::vector<Kind> kinds = {
        {Damage::kCut, 4, true, true},          {Damage::kFlipByte, 5, true, true},     {Damage::kDeleteByte, 5, true, true},
        {Damage::kDoubleByte, 5, true, true},   {Damage::kDeleteLine, 5, true, true},   {Damage::kDoubleLine, 5, true, true},
        {Damage::kCountOffByOne, 4, false, true}, {Damage::kMisspeltHead, 4, false, true}, {Damage::kCrlf, 1, true, true},
        {Damage::kConflict, 3, true, true},     {Damage::kNotFinite, 8, false, true},
    };
    EXPECT_GT(Sweep({{kScript}, {kMesh}}, kinds), 60);
}

// A save after an edit of the mesh must write the mesh file: the damage meets the writer, which keeps
// the file's animations, rather than a save that keeps the file as it is.
TEST_F(LevelDamage, ASaveAfterAMeshEditKeepsWhatTheLoadCouldNotRead)
{
    MakeLevel();
    const std::vector<Kind> kinds = {
        {Damage::kCut, 4, false, true},         {Damage::kFlipByte, 6, false, true},      {Damage::kDeleteByte, 4, false, true},
        {Damage::kDoubleByte, 4, false, true},  {Damage::kDeleteLine, 6, false, true},    {Damage::kDoubleLine, 6, false, true},
        {Damage::kCountOffByOne, 6, false, true}, {Damage::kMisspeltHead, 4, false, true}, {Damage::kCrlf, 1, false, true},
        {Damage::kConflict, 4, false, true},    {Damage::kNotFinite, 8, false, true},
    };
    EXPECT_GT(Sweep({{kMesh}}, kinds, "qvx7_SelectWholeMesh() qvx7_RotateSelectedMesh_6f(0, 90, 0, 0, 0, 0)"), 40);
}

// A level whose script loads two mesh files: each damaged in turn, and both at once.
TEST_F(LevelDamage, ASaveKeepsWhatTheLoadCouldNotReadOfTwoMeshFiles)
{
    MakeLevel(true);
    const std::vector<Kind> kinds = {
        {Damage::kCut, 2, false, true},        {Damage::kFlipByte, 2, false, true},      {Damage::kDeleteLine, 2, false, true},
        {Damage::kDoubleLine, 1, false, true}, {Damage::kCountOffByOne, 1, false, true}, {Damage::kMisspeltHead, 1, false, true},
        {Damage::kConflict, 1, false, true},   {Damage::kNotFinite, 2, false, true},
    };
    EXPECT_GT(Sweep({{kMesh}, {kMeshB}, {kMesh, kMeshB}}, kinds), 25);
}

// A load that keeps the script of a mesh file it read nothing of says why: a file it opened and
// found nothing in is not one it could not open. Rows: what lies at the mesh file's path (a folder
// where there are no bytes), the console line's start.
TEST_F(LevelDamage, TheLoadSaysWhyItKeepsTheScriptOfAMeshFileItReadNothingOf)
{
    MakeLevel();
    const std::string path = Folder() + kMesh;
    const struct {
        const char *what, *bytes, *line;
    } rows[] = {
        {"empty", "", "-- Nothing read from the mesh file; saves keep the level script that loads it:"},
        {"only its head", "Quorvex Mdl\n0\n", "-- Nothing read from the mesh file; saves keep the level script that loads it:"},
        {"a folder", nullptr, "-- Could not open; saves keep the level script that loads it:"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        remove(path.c_str());
        if (row.bytes) {
            FILE *f = fopen(path.c_str(), "wb");
            fputs(row.bytes, f);
            fclose(f);
        } else {
            ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
        }
        Load();
        std::string lines;
        bool said = false;
        for (const std::string &line : gConsole) {
            said = said || (line.compare(0, strlen(row.line), row.line) == 0 && line.find(kMesh) != std::string::npos);
            lines += line + "\n";
        }
        EXPECT_TRUE(said) << lines;
    }
}

// A user part after which the scene is not what the level's load built says so at the load, naming
// the level script, and a load inside it does not end the outer load's record: a name not found
// before or after the other level's load is told too. Either way the save keeps the script. Rows: the
// user part, the lines the load must print.
TEST_F(LevelDamage, TheLoadSaysWhenItsUserPartLeavesAnotherScene)
{
    MakeLevel();
    auto put = [](const std::string &path, const std::string &bytes) {
        FILE *f = fopen(path.c_str(), "wb");
        fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
    };
    system(("mkdir -p '" + Root() + "Data/Levels/other'").c_str());
    put(Root() + "Data/Levels/other/" + kScript, "otherLoaded = true\n");
    const std::string script = Folder() + kScript, before = Files()[kScript];
    auto line = [](const char *why, const std::string &path) { return std::string(why) + " \"" + path + "\""; };
    const std::string goesOn = "loadLevel('Data/Levels/other')\n";
    const std::string loadsAnother = line("-- The level script loads another level; saves keep it as it is:", script);
    auto notFound = [&](const char *font) {
        return line("-- Not found; saves keep the level script that names it:", Root() + "Data/FontPngs/" + font);
    };
    const struct {
        const char *what;
        std::string userPart;
        std::vector<std::string> lines;
    } rows[] = {
        {"goes on to another level", goesOn, {loadsAnother}},
        {"clears the scene", "delete(qvx7_scene, false)\n", {line("-- The level script clears the scene; saves keep it as it is:", script)}},
        {"a font not loaded before and after it goes on",
         "make(qvx7_text_box, 'Data/FontPngs/gone_1.png')\n" + goesOn + "make(qvx7_text_box, 'Data/FontPngs/gone_2.png')\n",
         {loadsAnother, notFound("gone_1.png"), notFound("gone_2.png")}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        put(script, before + row.userPart);
        Load();
        std::string lines;
        for (const std::string &said : gConsole) lines += said + "\n";
        for (const std::string &expected : row.lines)
            EXPECT_NE(std::find(gConsole.begin(), gConsole.end(), expected), gConsole.end()) << expected << "\n" << lines;
        EXPECT_FALSE(qvx7_SaveLevel(kName));
        EXPECT_EQ(Files()[kScript], before + row.userPart);
    }
}

}  // namespace

// The level script writer's groups section and the search for the level's own text behind the
// marker.
#include <cstring>
#include <string>
#include <vector>

#include "app/level/level_paths.h"
#include "app/level/level_save_rule.h"
#include "app/level/level_script.h"
#include "scene/scene_fixture.h"
#include "scene/scene_globals.h"

namespace {

using LevelScript = SceneTest;

Entity &RootEntryOf(const Group *g)
{
    for (uint32_t i = 0; i < gAllEntities.count; i++)
        if (gAllEntities.members[i].kind == kEntityGroup && qvx7_EntityGroup(gAllEntities.members[i]) == g)
            return gAllEntities.members[i];
    abort();
}

TEST_F(LevelScript, GroupsAreMadeDeepestFirstWithTheirMembers)
{
    AddObjects(1);
    qvx7_RenameHuman(&gObjects[0], "box \"one\"");
    Group *outer = qvx7_MakeGroup("outer");
    Group *inner = qvx7_MakeGroup("inner");
    qvx7_AddEntityToGroup(outer, RootEntryOf(inner));
    qvx7_AddEntityToGroup(outer, gAllEntities.members[2]);  // light 3
    qvx7_AddEntityToGroup(outer, gAllEntities.members[8]);  // the camera: no line
    qvx7_AddEntityToGroup(inner, *gObjects[0].entity);
    EXPECT_EQ(qvx7_GetGroupsAsInstructions(),
              "gGroups={}\n"
              "gGroups[1]=make(qvx7_group, \"inner\")\n"
              "setGroupInfo(gGroups[1], QVX7_GROUP_ADD, qvx7_object, get(qvx7_object, \"box \\\"one\\\"\"))\n"
              "gGroups[2]=make(qvx7_group, \"outer\")\n"
              "setGroupInfo(gGroups[2], QVX7_GROUP_ADD, qvx7_group, get(qvx7_group, \"inner\"))\n"
              "setGroupInfo(gGroups[2], QVX7_GROUP_ADD, qvx7_light, 3)\n"
              "gNumGroups=2\n");
}

// Adding a group to itself is refused where scripts and the editor add members; a record that
// holds itself anyway must not make the save walk for ever.
TEST_F(LevelScript, AGroupOnItsOwnChainEndsTheWalk)
{
    Group *a = qvx7_MakeGroup("a");
    Group *b = qvx7_MakeGroup("b");
    qvx7_AddEntityToGroup(a, RootEntryOf(b));
    qvx7_AddEntityToGroup(b, RootEntryOf(a));
    qvx7_AddEntityToGroup(b, RootEntryOf(b));
    const std::string text = qvx7_GetGroupsAsInstructions();
    EXPECT_NE(text.find("gNumGroups=2\n"), std::string::npos) << text;
    EXPECT_EQ(a->depth, 1);
    EXPECT_EQ(b->depth, 1);
}

// The mesh line names the file by its name in the level's own folder, so that the script of a copied
// or renamed folder loads the file beside it; the save's reading of the line (which files the script
// loads) agrees, and a line of an earlier save, a path below routePath, reads as it always did.
TEST_F(LevelScript, TheMeshLineNamesTheFileInTheLevelsOwnFolder)
{
    const std::string root = routePath, a = root + "Data/Levels/a/";
    const struct {
        const char *name;
        std::string script, folder, loaded;
    } rows[] = {
        {"a level in the application folder", qvx7_MakeLevelScript(a.c_str(), "level mesh a.wtf"), a, a + "level mesh a.wtf"},
        {"the same script in its copy", qvx7_MakeLevelScript(a.c_str(), "level mesh a.wtf"), root + "Data/Levels/copy of a/",
         root + "Data/Levels/copy of a/level mesh a.wtf"},
        {"a level beside the application folder", qvx7_MakeLevelScript((root + "../x/").c_str(), "level mesh b.wtf"), root + "../x/",
         root + "../x/level mesh b.wtf"},
        {"a name with a quote", qvx7_MakeLevelScript(a.c_str(), "my \"hill\".wtf"), a, a + "my \"hill\".wtf"},
        {"an earlier save's line", "-- Begin of auto-script\nloadMesh(\"Data/Levels/a/level mesh a.wtf\")\n-- End of auto-script",
         root + "Data/Levels/b/", root + "Data/Levels/a/level mesh a.wtf"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(qvx7_LevelScriptMeshPaths(row.script, row.folder), std::vector<std::string>{row.loaded}) << row.script.substr(0, 120);
    }
    // The form is what saved scripts hold: it stays.
    EXPECT_EQ(qvx7_LevelMeshLine("level mesh a.wtf"), "loadMesh(qvx7_LevelFolder() .. \"level mesh a.wtf\")\n");
}

// The user part starts behind the first line that begins with the marker, so that nothing the user
// writes after it (the marker's text within a line, or as a line) cuts code away.
TEST(LevelUserPart, StartsBehindTheFirstMarkerLine)
{
    const struct {
        const char *name, *text;
        size_t start;
    } rows[] = {
        {"no marker", "print(1)\n", std::string::npos},
        {"shorter than the marker", "-- End", std::string::npos},
        {"a marker at position 0 is not looked at", "-- End of auto-script\nx = 1\n", std::string::npos},
        {"after the generated part", "a\n-- End of auto-script\nx = 1\n", 23},
        {"a second marker line stays in the user part", "a\n-- End of auto-script\n-- End of auto-script", 23},
        {"the marker within a line stays in the user part", "a\n-- End of auto-script\nf()\nx() -- End of auto-script section\n", 23},
        {"the marker within a line is no marker", "x = 1 -- End of auto-script\n", std::string::npos},
        {"after a line ending in CR LF", "a\r\n-- End of auto-script\r\nx", 24},
        {"a marker cut short at the end", "a\n-- End of auto-script\n-- End of auto", 23},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(qvx7_UserPartStart(row.text), row.start);
    }
}

// The load runs the level script with a call on its marker line where the level's own code follows,
// so that it knows when that code begins; every other line, and so every line number, stays.
TEST(LevelUserPart, TheLoadMarksWhereTheOwnCodeBegins)
{
    const struct {
        const char *name, *text, *run;
    } rows[] = {
        {"own code after the marker", "a()\n-- End of auto-script\nx = 1\n",
         "a()\nqvx7_LevelOwnCodeBegins() -- End of auto-script\nx = 1\n"},
        {"the first marker line only", "a()\n-- End of auto-script\n-- End of auto-script\n",
         "a()\nqvx7_LevelOwnCodeBegins() -- End of auto-script\n-- End of auto-script\n"},
        {"after CR LF", "a()\r\n-- End of auto-script\r\nx = 1", "a()\r\nqvx7_LevelOwnCodeBegins() -- End of auto-script\r\nx = 1"},
        {"nothing but blanks after the marker", "a()\n-- End of auto-script\n \t\r\n", "a()\n-- End of auto-script\n \t\r\n"},
        {"no marker: all generated", "a()\nx = 1 -- End of auto-script\n", "a()\nx = 1 -- End of auto-script\n"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(qvx7_LevelScriptToRun(row.text), row.run);
    }
}

// A script file is a level script by its whole first line as a save writes it, not by a comment that
// only starts so or by a marker line: a helper the own code runs is that code's.
TEST(LevelUserPart, ALevelScriptIsToldByItsWholeBeginLine)
{
    const struct {
        const char *name, *text;
        bool level;
    } rows[] = {
        {"as a save writes it", "-- Begin of auto-script\nx = 1\n-- End of auto-script\n", true},
        {"the begin line after CR LF", "-- Begin of auto-script\r\n-- End of auto-script\r\n", true},
        {"the begin line alone", "-- Begin of auto-script", true},
        {"a comment that starts as the begin line", "-- Begin of auto-script helpers\nmake(qvx7_object, \"ball\")\n", false},
        {"the begin line with a blank after it", "-- Begin of auto-script \n", false},
        {"a marker line and no begin line", "make(qvx7_object, \"ball\")\n-- End of auto-script\n", false},
        {"the begin line further down", "x = 1\n-- Begin of auto-script\n-- End of auto-script\n", false},
        {"empty", "", false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(qvx7_IsLevelScript(row.text), row.level);
    }
}

TEST(LevelScriptText, NamesAreLuaStringLiterals)
{
    std::string out;
    qvx7_AppendLuaText(&out, "a \"b\" \\ c\nd\re");
    EXPECT_EQ(out, "\"a \\\"b\\\" \\\\ c\\nd\\re\"");
}

}  // namespace

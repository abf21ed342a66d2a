// The level script: the generated Lua program that rebuilds a level's scene when it runs.
#pragma once

#include <initializer_list>
#include <string>

// The line that begins the generated part, and the marker that ends it; the level's own text follows
// the marker.
constexpr char kBeginOfAutoScript[] = "-- Begin of auto-script";
constexpr char kEndOfAutoScript[] = "-- End of auto-script";
// The name of a level's script in its folder.
constexpr char kLevelScriptName[] = "load script.lua";

// The text as a Lua string literal between double quotes: quote, backslash, line feed and carriage
// return escaped, so that the script reads back the same text.
void qvx7_AppendLuaText(std::string *out, const char *text);

// The numbers between separators, each as "%f" where that reads back as the same float, else in nine
// digits; a number that is not finite as 0 (Lua has no literal for it).
void qvx7_AppendScriptNumbers(std::string *out, std::initializer_list<float> values, const char *separator);

// Lines of the scene's state that the level script and the state script share: the camera's position
// and rotation; the tint, fog, background and projection; each light, its switch and, when on, its
// position, colours, attenuations and spot.
void qvx7_AppendCameraLines(std::string *out);
void qvx7_AppendViewSettingLines(std::string *out);
void qvx7_AppendLightLines(std::string *out);

// The call that gives a running level script its own folder (below routePath, ending in "/"), which
// the load registers. The generated part names the files in the level's folder through it, so that a
// copied or renamed folder loads its own files. Scripts saved before named the mesh file by its path
// below routePath ("loadMesh(\"Data/Levels/a/level mesh a.wtf\")"), which loads as it always did.
constexpr char kLevelFolderCall[] = "qvx7_LevelFolder";

// The line that loads the level mesh file `meshName`, a file in the level's folder: "loadMesh(...)"
// with the folder's call joined to the name, and a line feed.
std::string qvx7_LevelMeshLine(const char *meshName);

// The lines of the generated part that make the level's things and set the scene: objects, particle
// systems, sound emitters, groups, text boxes, scene settings and lights. The objects, particle
// systems, sound emitters and groups a level's own code made that the save writes (qvx7_LeftOutOfSave)
// are left out, and so are the lines that put them in groups: that code makes them again.
std::string qvx7_LevelContentLines(void);

// The generated part from the present scene for the level script of `folder` (a full path ending in
// "/"), ending with the marker (no line feed after it). When meshName is not empty the script loads
// that file of the folder (the level save writes it). The sounds, font images and particle
// definitions that lie in the folder are named by their names there, as the mesh file is.
std::string qvx7_MakeLevelScript(const char *folder, const char *meshName);

// The groups section: every group, deepest first, made and then given its members; also sets every
// group's depth. A group reached again along its own chain of containers is not walked again.
std::string qvx7_GetGroupsAsInstructions(void);

// Where the level's own text starts in a script: right behind the first marker that begins a line
// other than the first (a text that begins with the marker runs whole); npos when there is none. The
// generated part never holds such a line, so a marker that the user part holds, within a line or as
// one, stays in it.
size_t qvx7_UserPartStart(const char *text);

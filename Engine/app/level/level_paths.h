// Level paths in one normal form, so that two spellings of a folder or file compare as one.
#pragma once

#include <string>
#include <vector>

// The path with ':' read as '/', runs of '/' as one, "." parts left out and each "name/.." folded
// away (a leading ".." stays); a final '/' stays. A path that begins with routePath keeps that part
// as it is and is normalised behind it; a relative path is taken relative to routePath, as scripts
// name files.
std::string qvx7_NormalLevelPath(const std::string &path);

// A level folder or script file a script names (loadLevel, loadScript), as the load takes it relative
// to the application folder:
// a relative path as given; a full path inside the application folder relative to it, also one that
// reaches it through links (the links of the part that exists resolved, on both sides), so that it
// names the very level that folder holds; any other full path as given.
std::string qvx7_LevelFolderFromRoute(const char *path);

// A level folder or file by what it is on disk rather than by its spelling: the normal form above
// with the links of its folder part resolved as far as that part exists (the last name as given, so
// a file that is itself a link stays one). Two names of one folder (a link to it, the folder itself)
// give one text; the records of a level's files are keyed by it, so that a level opened by one name
// and saved by another is one level.
std::string qvx7_ResolvedLevelPath(const std::string &path);

// Whether two level folder names (normal, a final '/' or not) name one folder: the one comparison of
// level folders (the open level, the loaded folders, the folders saves are refused for).
bool qvx7_SameLevelFolder(const std::string &a, const std::string &b);

// The files the loadMesh calls of a level script's generated part name, as full paths in the normal
// form above: a name joined to the level's folder call (kLevelFolderCall) as a file of `folder`, the
// script's own folder (normal); a path alone as the load looks it up below routePath.
std::vector<std::string> qvx7_LevelScriptMeshPaths(const std::string &script, const std::string &folder);

// Level paths in one normal form, so that two spellings of a folder or file compare as one.
#pragma once

#include <string>
#include <vector>

// The path with ':' read as '/', runs of '/' as one, "." parts left out and each "name/.." folded
// away (a leading ".." stays); a final '/' stays. A path that begins with routePath keeps that part
// as it is and is normalised behind it; a relative path is taken relative to routePath, as scripts
// name files.
std::string qvx7_NormalLevelPath(const std::string &path);

// A level folder a script names (loadLevel), as the load takes it relative to the application folder:
// a relative path as given; a full path inside the application folder relative to it, also one that
// reaches it through links (the links of the part that exists resolved, on both sides), so that it
// names the very level that folder holds; any other full path as given.
std::string qvx7_LevelFolderFromRoute(const char *path);

// The files the loadMesh calls of a level script's generated part name, as full paths in the normal
// form above: a name joined to the level's folder call (kLevelFolderCall) as a file of `folder`, the
// script's own folder (normal); a path alone as the load looks it up below routePath.
std::vector<std::string> qvx7_LevelScriptMeshPaths(const std::string &script, const std::string &folder);

// Coalesce text mesh files (no writer).
#pragma once

// Appends the vertices and triangles of the file, a full path inside routePath, to the level mesh
// (coordinates / 660 × scale). Each triangle keeps its texture number (0 to 31) as its material number,
// whether or not the level has that material, and the image "<path><number>.png" of every texture
// number used is loaded. False when the path lies outside routePath, the file cannot be read or does
// not begin with the line "Coalesce", or the data is damaged: a count past the end of the file, or a
// line naming a vertex the file does not have or a texture number outside 0 to 31 (those triangles are
// skipped; what was good stays); and, with a console line, when lines follow the records the counts
// give. Numbers past those read on a line count in gMeshFilesWithContentsNotKept.
bool qvx7_ImportCoalesceModel(const char *path, float scale);

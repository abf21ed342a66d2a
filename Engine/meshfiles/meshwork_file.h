// Meshwork text mesh files (no writer).
#pragma once

// Appends the vertices (with their bone codes), edges and triangles of up to eight material blocks of
// the file to the level mesh (coordinates / 660 × scale), with the blocks' planar projections, UV lines
// and the optional per-triangle texture list; with replace the level mesh is emptied first. Every block
// image "<path><block>.png" that exists and each listed texture are loaded. The level is rebuilt
// afterwards, unless the file lacks the signature "Mesh\t1\t1". False then, and when the file cannot
// be read, or the data is damaged: a line naming a vertex the file does not have (skipped; what was good
// stays); and, with a console line, when faces were left out: a block past the eighth, a face line's
// corners past its third. What else it holds and the import does not keep counts in
// gMeshFilesWithContentsNotKept.
bool qvx7_LoadTrianglesFromMeshworkModel(const char *path, float scale, bool replace);

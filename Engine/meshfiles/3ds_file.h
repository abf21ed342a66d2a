// 3DS chunk files.
#pragma once

#include <cstddef>

// The name the writer gives the one object it writes.
inline constexpr char kThreeDSObjectName[] = "qvx7export";

// Writes the whole level mesh as one object (coordinates × 660 × scale, the engine's y up becoming the
// file's z up) with the materials its triangles use: each by its name, with its first-unit texture by
// the texture's path from the file's folder, and the triangles listed under it. Each vertex holds the
// texture coordinates of its triangles' corners, so that the import gives the corners back.
// Nothing is written, after a console line, for a mesh of more than 65535 vertices or
// triangles (the file's counts are 16 bits), a vertex whose corners differ in their texture
// coordinates, two used materials of one name and different textures (those of one name and one
// texture go under one), a texture the file cannot name so that it reads back,
// a number that would not be finite or not read back at the scale, a name the import would not take
// for a 3DS file (qvx7_ImportTakesExportAs), or a file that may not be replaced or does not read
// whole (qvx7_MayWriteMeshFile). A file that cannot be made is named on the console. True when written.
bool qvx7_ExportMeshTo3DS(const char *path, float scale);

// Appends the triangle objects of the 3DS file (a full path inside routePath) with their materials,
// first-unit textures and texture coordinates to the level mesh. False when the path lies outside
// routePath, the file cannot be read, does not begin with the main chunk or holds no editor data, or
// the data is damaged: a chunk shorter than its header or longer than its parent, data cut short, or
// an entry naming a vertex, face or material the file does not have (such entries are skipped; what
// was good stays). An object's texture coordinates may come before or after its faces; a material
// list names faces of the face list it lies in. A file holding what the import does not keep (chunks
// it reads past, a material no face is on, a material without a name or with more names or maps, a
// map with more file names, a face on two materials) counts in gMeshFilesWithContentsNotKept,
// whatever the answer.
bool qvx7_ImportMeshFrom3DS(const char *path, float scale);

// Whether the chunk (`length` bytes from its header on) is one the writer writes the same in every
// file: its version, master scale, or a material's colour or percentage as the writer gives them.
// The import reads past these; any other value of them is one an export would lose.
bool qvx7_ThreeDSChunkAsWritten(const unsigned char *chunk, size_t length);

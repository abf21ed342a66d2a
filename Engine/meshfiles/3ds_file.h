// 3DS chunk files.
#pragma once

// Writes the whole level mesh as one object with one material "Material 1" and zero texture
// coordinates (coordinates × 660 × scale, the engine's y up becoming the file's z up). A mesh of more
// than 65535 vertices or triangles does not fit the file's 16-bit counts: a console message, and
// nothing is written; so with a coordinate that would not be finite at the scale, or over a file that
// may not be replaced or does not read whole (qvx7_MayWriteMeshFile). A file that cannot be made is
// named on the console.
void qvx7_ExportMeshTo3DS(const char *path, float scale);

// Appends the triangle objects of the 3DS file (a full path inside routePath) with their materials,
// first-unit textures and texture coordinates to the level mesh. False when the path lies outside
// routePath, the file cannot be read, does not begin with the main chunk or holds no editor data, or
// the data is damaged: a chunk shorter than its header or longer than its parent, data cut short, or
// an entry naming a vertex, face or material the file does not have (such entries are skipped; what
// was good stays).
bool qvx7_ImportMeshFrom3DS(const char *path, float scale);

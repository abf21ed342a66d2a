// Wavefront OBJ files with their MTL material files.
#pragma once

#include <string>

// Writes the level mesh at path (coordinates × 660 × scale) and its materials to the path with the
// file name's extension replaced by ".mtl" (added when the name has none) and each blank or line break
// of the file name by '_', so that the mtllib line reads back as one name; a texture goes in by its
// path from the material file's folder, as the reader takes it. A file that cannot be made
// is named on the console; the OBJ file is then not written, a failed material file leaves the OBJ
// file standing. A path ending in ".mtl", whose material file would be the OBJ file itself, is
// refused on the console and nothing is written; so is a mesh with a number that would not be finite
// at the scale (qvx7_MeshNumbersWritable), a mesh without a vertex (the import takes such an OBJ file
// for no mesh file), and a pair whose OBJ or material file may not be replaced or does not read
// whole (qvx7_MayWriteMeshFile).
void qvx7_ExportToWavefrontOBJ(const char *path, float scale);

// Appends the OBJ file (a full path inside routePath) and the materials of its material files to the
// level mesh: every name of every mtllib line, in order, each file once (without an mtllib line, the
// OBJ file's name with ".mtl"). A named material file that cannot be read is noted as a file not
// found (qvx7_NoteFileNotFound); a usemtl name no level material has then makes one. False when the
// path lies outside routePath, the file cannot be read or holds no vertex, or a face was skipped for
// naming a vertex the file does not have or having fewer than three corners (the good faces stay). A
// face of more than three corners is read as a fan of triangles on its first corner.
bool qvx7_ImportWavefrontOBJModel(const char *path, float scale);

// Reads the material file at path into new level materials, textures relative to `folder` (inside
// the application folder a texture's "." and ".." steps fold into the folder's, so that one texture
// has one name). False when it cannot be read.
bool qvx7_ReadWavefrontMTL(const char *path, const std::string &folder);

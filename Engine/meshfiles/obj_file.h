// Wavefront OBJ files with their MTL material files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes the level mesh at path (coordinates × 660 × scale) and its materials (names, colours,
// shininess and first-unit textures, as the reader keeps them) to a material file
// beside it: the path with the file name's extension replaced by ".mtl" (added when the name has none)
// and each blank or line break of the file name by '_', so that the mtllib line reads back as one
// name; when that file is there and is not one the OBJ file being replaced reads, the first of the
// names with "_2", "_3" … before ".mtl" that is, and no other OBJ file in the folder reads, or is not
// there (a material file another OBJ file reads is never written over). A texture goes in by its path from the material file's folder on disk, as
// the reader takes it. Both files are written whole beside their places before either goes in, the
// material file first; a file that cannot be made is named on the console and, either way, the OBJ
// file and what it reads stay as they were; an export stopped by the program's end goes back first
// (qvx7_PutBackStoppedOBJExport), and what writes of either file left when the program was stopped
// goes (plat_RemoveLeftoverWrites). Nothing is written, after a console line, for a path
// the import would not take for an OBJ file, one not ending in ".obj" (qvx7_ImportTakesExportAs), a mesh without a vertex (the
// import takes such an OBJ file for no mesh file), a mesh with a number that would not be finite or
// not read back at the scale (qvx7_MeshNumbersWritable), a material colour or shininess the reader
// would not take, a material name or
// texture path a line would not read back whole (ObjLineReader::ReadsBackAsRest), or a pair whose OBJ
// or material file may not be replaced or did not read whole (qvx7_MayWriteMeshFile). True when both
// went in.
bool qvx7_ExportToWavefrontOBJ(const char *path, float scale);

// Where an export of the OBJ file at path was stopped between putting its material file in and its
// OBJ file (the program killed, the power cut), puts the pair it replaced back
// (plat_PutBackStoppedSet), so that the OBJ file reads whole with its materials as before.
void qvx7_PutBackStoppedOBJExport(const char *path);

// Appends the OBJ file (a full path inside routePath) and the materials of its material files to the
// level mesh: every name of every mtllib line, in order, each file once (without an mtllib line, the
// OBJ file's name with ".mtl"). A named material file that cannot be read is noted as a file not
// found (qvx7_NoteFileNotFound); a usemtl name no level material has then makes one. False when the
// path lies outside routePath, the file cannot be read or holds no vertex, or a face was skipped for
// naming a vertex the file does not have or having fewer than three corners (the good faces stay). A
// face's vertex and texture numbers count from the file's first v or vt line (1) or, when negative,
// back from the last one ahead of the face (-1); 0 names none. False too, after a console line, when a
// line is lost in part: a texture number naming no vt line, a v line of fewer than three numbers or
// a v or vt line holding anything but numbers, a usemtl name cut to fit a line's rest or, with every
// material file read, defined by none of them (its faces take the current material), and l and p
// lines, which the mesh cannot hold. A face of more than three corners, its line of any length, is read
// as a fan of triangles on its first corner.
bool qvx7_ImportWavefrontOBJModel(const char *path, float scale);

// The names of the material files the import of the OBJ file at path reads, relative to its folder
// (an OBJ file naming none reads the one of its own name with ".mtl"); none when it cannot be opened.
std::vector<std::string> qvx7_WavefrontOBJMaterialFiles(const char *path);

enum class MaterialFileRead { kNotRead, kInPart, kWhole };

// The level materials an import's material files may fill in place of making new ones, and those
// they filled or made. A material file read back into the level it was written from then gives the
// same materials, though the level already has the material "Default" of its own.
struct MaterialFileTargets {
    std::vector<bool> fillable;     // by level material: no triangle uses it and it has no texture
    std::vector<uint32_t> defined;  // the materials the files filled or made, in their order
};

// The targets of an import into the level as it is now.
MaterialFileTargets qvx7_MaterialFileTargets();

// Reads the material file at path into level materials (names, Ka, Kd and Ks colours of three
// numbers, Ns shininess from 0 to 128, map_Kd textures), textures relative to `folder` as it lies on
// disk (qvx7_FolderOnDisk: a folder reached through a link reads them as its real place does; inside
// the application folder a texture's "." and ".." steps fold into the folder's, so that one texture
// has one name). A material fills the first fillable one of its name (which is then fillable no
// more), else it is new; either goes into `defined`. kNotRead when it cannot be read; kInPart, after
// a console line naming it, when a material name or texture path was longer than a line's rest holds
// (ObjLine) and was taken cut.
MaterialFileRead qvx7_ReadWavefrontMTL(const char *path, const std::string &folder, MaterialFileTargets *targets);

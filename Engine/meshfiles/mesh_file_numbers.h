// The numbers the level mesh writers put into files, checked before anything is written: a number
// that is not finite has no text that reads back (and a file holding one loads as a broken mesh), so
// a writer that would write one writes nothing and fails instead.
#pragma once

// What a writer writes besides the vertex coordinates; the flags combine.
enum MeshFileNumbers : unsigned {
    kMeshFileTexCoords = 1,       // the triangles' corner texture coordinates
    kMeshFileNormals = 2,         // the triangles' face normals
    kMeshFilePathsAndBones = 4,   // the level paths' points, the bones' rest angles and box scales
};

// What the text model writer writes besides the vertex coordinates.
constexpr unsigned kTextModelNumbers = kMeshFileTexCoords | kMeshFilePathsAndBones;

// True when every number the writer would write is finite: each vertex coordinate times 660 times
// scale, as the writers compute it in float, and the numbers of `also` (path points times scale).
bool qvx7_MeshNumbersFinite(float scale, unsigned also);

// The same, and the import at scale 1 takes every number back (a vertex place, texture coordinate or
// path point within 1000000, as the import holds a file to); when false, a console line says which
// of the two failed and names the file that is not written.
bool qvx7_MeshNumbersWritable(float scale, unsigned also, const char *path);

// Importing a mesh file of any known kind into the level mesh, and the editor's mesh file commands.
#pragma once

#include <cstdint>
#include <string>

// The kinds the import tells apart by a file's first eleven bytes and, last, its name.
enum class MeshFileKind { kUnknown, kLightwave, kTextModel, kCoalesce, kMeshwork, k3DS, kObj };

// The kind of a file from its first bytes (header: `size` bytes, at most 11 are looked at) and its
// path. Byte tests come first; the name test needs the exact lower-case ending ".obj".
MeshFileKind qvx7_RecogniseMeshFile(const unsigned char *header, unsigned size, const char *path);

// Whether the import takes a file at path that begins with `head` for the kind an export writes, so
// that the file reads back (an OBJ file's name has to end in ".obj"; the other kinds are told by
// their bytes). False after a console line naming the file: nothing is to be written there.
bool qvx7_ImportTakesExportAs(MeshFileKind kind, const std::string &head, const char *path);

// Appends the file at path (a full path) to the level mesh at the scale. 1 when a reader accepted
// and read the file; 0 when the file cannot be opened, is empty, no reader knows it, or the reader
// refused it or found it damaged. Whenever a reader was accepted or the level mesh changed (a
// damaged file may add what came before the damage), gMeshFile holds the path and the path (less
// routePath) enters the loaded-files list; otherwise gMeshFile is unchanged. A file not read whole for
// any of these reasons goes into gMeshFilesReadInPart (until a later import reads it whole), and every
// file with its outcome into gMeshFileImports (qvx7_RecordMeshImport); one not read whole that left
// no vertex, triangle or path in the level mesh is recorded as not opened. A file not read whole,
// or that gave no triangle, is named on the console with the reason, in one line (the reader's own
// where it told why it refused). A scale that is not finite is refused, and so is a file that gives a
// vertex or texture coordinate that is not finite at the scale: what the reader appended is taken out
// again (its materials stay), gMeshFile is unchanged, and a console line tells why; 0 either way.
int qvx7_ImportModelWithAutoDetect(const char *path, float scale);

// How many mesh and material files the imports have read that hold contents they do not keep: an OBJ
// file's object and group names or smoothing (o, g, s and every keyword but v, vt, vn, f, usemtl and
// mtllib) and a vertex's numbers past its position (a weight, a colour); a material file's settings
// other than a material's name, ambient, diffuse and specular colours (Ka, Kd, Ks), shininess (Ns)
// and texture (map_Kd); a 3DS file's chunks other than those the import reads into the mesh and
// those the 3DS writer writes as it writes them (qvx7_ThreeDSChunkAsWritten), a second object, an
// object's name other than the writer's, or face flags; an LWO file's chunks, sub-chunks and polygon
// kinds other than those read, a surface's settings but its last texture block, a map, tag or clip
// nothing takes; numbers and lines of Meshwork and Coalesce files past those read. The mesh loads without them and the import
// answers as it would without them, but an export over such a file would lose them: the trial read
// before a save (qvx7_MeshFileOnDiskReadsWhole) takes it for one that does not read whole.
extern uint32_t gMeshFilesWithContentsNotKept;

// Editor commands; the number is a scale in percent.
bool qvx7_LoadMesh_sf_b(const char *path, float percent);
void qvx7_SaveMeshAs3DS_sf(const char *path, float percent);
void qvx7_SaveMeshAsOBJ_sf(const char *path, float percent);

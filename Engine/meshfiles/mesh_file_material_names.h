// Mesh files tell materials by name: the faces of a material read back on the first of its name.
#pragma once

#include <cstdint>

// The lines of an export refused because the mesh uses two materials of one name that would read
// back as one: the file as the line names its kind ("a 3DS file"), what the two differ in ("with
// different textures"), the material's name and the file not written.
void qvx7_TellMaterialsOfOneNameRefused(const char *fileKind, const char *difference, const char *name, const char *path);

// Names material `material` by the name a mesh file gives it. The name is stored as one line that
// fits the field (cut at its first line break and to the field) and differs from the name of every
// other material the file made (those from `firstOfFile` on): a name taken ends in "~2", "~3", ...
// so that the faces of two materials stay apart in the saved mesh and its exports. Returns whether
// the name is stored as given; when not, the file holds what the import does not keep.
bool qvx7_NameMaterialAsFileGives(uint32_t material, const char *name, uint32_t firstOfFile);

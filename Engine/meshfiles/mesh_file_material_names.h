// Mesh files tell materials by name: the faces of a material read back on the first of its name.
#pragma once

// The lines of an export refused because the mesh uses two materials of one name that would read
// back as one: the file as the line names its kind ("a 3DS file"), what the two differ in ("with
// different textures"), the material's name and the file not written.
void qvx7_TellMaterialsOfOneNameRefused(const char *fileKind, const char *difference, const char *name, const char *path);

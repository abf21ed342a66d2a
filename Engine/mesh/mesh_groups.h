// Mesh groups (mesh tags): named sets of level-mesh vertices, recorded on both sides.
#pragma once

#include <cstdint>

#include "mesh/mesh_globals.h"

// A group's name is kept up to its first line break and cut to its field (qvx7_CopyNameLine): the
// level's mesh file keeps it as one line. The lookup compares a name as it would be kept.
void qvx7_CreateMG(const char *name);
void qvx7_AddVertexToMG(int32_t g, int32_t v);
void qvx7_RemoveVertexFromGroup(int32_t v, int32_t g);
void qvx7_RemoveVertexFromItsGroups(int32_t v);
void qvx7_RemoveAllVerticesFromMG(int32_t g);
void qvx7_DeleteMG(int32_t g);
MeshGroup *qvx7_GetMGByName(const char *name);

// Editor commands; n is the 1-based group number. A name a script gives that a group could not keep
// as given (qvx7_NameLineFits) is refused with a console line: no group is made or renamed.
void qvx7_CreateMesh_tag_s(const char *name);
void qvx7_DeleteMesh_tag_i(int32_t n);
void qvx7_SetMesh_tagName_is(int32_t n, const char *name);
void qvx7_AddToMesh_tag_i(int32_t n);
void qvx7_RemoveFromMesh_tag_i(int32_t n);
void qvx7_SelectMesh_tagVertices_ib(int32_t n, bool clear);
void qvx7_SetMesh_tagVisibility_ib(int32_t n, bool flag);
void qvx7_SetDefaultMesh_tag_i(int32_t n);
char *qvx7_GetMesh_tagsList__s(void);

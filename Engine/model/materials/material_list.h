// The level mesh's material list: adding, finding, assigning, comparing, copying, deleting and combining.
#pragma once

#include <cstdint>

#include "model/model_records.h"

// Makes material 0 "Default" and bone 0 "None" of the level (start-up).
void qvx7_InitLevelMaterialsAndBones(void);

// Leaves material 0 alone in the list, as the start-up makes it: "Default" with the default settings,
// no texture and no shader. A scene clear frees the textures and shaders a material names, and the
// next level starts from the Default material a fresh start has.
void qvx7_KeepOnlyDefaultMaterial(void);

// Frees the level's materials and bones (shut-down).
void qvx7_FreeLevelMaterialsAndBones(void);

// Appends a level material with the defaults under the name (up to its first line break, cut to 64
// characters: qvx7_CopyNameLine), makes it the current material and returns it.
Material *qvx7_MeshEditorAddMaterial(const char *name);

// Whether a material keeps the name whole: it fits the name field (up to 63 characters). A file
// reader that meets a longer one reads the file in part rather than merge names alike in their start.
bool qvx7_MaterialNameFits(const char *name);

struct lua_State;
// Whether a script's call may give a material the name: one line that fits the name field, so that
// two names stay two in the saved mesh and its exports. One that is not is refused with the console
// line of a refused name, and the call counted as refused (when a script made it, L).
bool qvx7_MaterialNameTaken(lua_State *L, const char *name);

// The index of the first level material whose name is the text as a material keeps it
// (qvx7_EqualNameLine); the current material's otherwise.
uint32_t qvx7_GetMaterialNumberByName(const char *name);

// Every level triangle whose three vertices are selected takes the material (index in range).
void qvx7_SetMaterialForSelection(uint32_t index);

// Removes level material m (0 and indices beyond the list are refused). Its triangles take the
// current material, or material 0 when m itself is current; a current material above m moves
// down with its record.
void qvx7_DeleteMaterial(uint32_t m);

// Whether two materials draw alike: colours, shininess, blend, smooth, wire, lux, unit mask and the
// textures of the units in use (depth, shader, name, texture matrix and animation do not count).
bool qvx7_EqualMaterials(const Material *a, const Material *b);

// Copies the whole record onto target except target's triangleVertices, faceNormals, texCoords and
// flatCorners.
void qvx7_CopyPublicMaterialSettings(const Material *source, Material *target);

// Merges equal level materials into the first of them, pass by pass, until nothing changes.
void qvx7_CombineEqualMeshMaterials(void);

// The level's own bones (gBones): appending, finding by name and removing with their joint vertex.
#pragma once

#include <cstdint>

#include "model/model_records.h"

// Appends a level bone with the code and the name (cut to the bone's name field), every other field
// zero; returns its index. gBones may move.
uint32_t qvx7_AppendLevelBone(const char *code, const char *name);

// The first level bone whose name is the name as a bone's name field would hold it, or null.
Bone *qvx7_GetLevelBoneByName(const char *name);

// The level bones but the root go, and the root is as start-up makes it: no rest rotation, box scale
// 1. A level's mesh file may not set the root, and then it must not keep another level's.
void qvx7_KeepOnlyLevelRootBone(void);

// Removes the first level bone after the root that carries the code; later bones move down.
void qvx7_RemoveLevelBone(const char *code);

// What deleting level vertex v does to the bones: when v is a joint, its bone leaves gBones and its
// code leaves the bone-code table, unless another joint vertex still carries that code. Vertices
// attached to the bone keep the code.
void qvx7_RemoveBoneOfJointVertex(uint32_t v);

// Bone records: defaults of a loaded bone, rest rotation from Euler angles, depths in the tree.
#pragma once

#include "model/model_records.h"

// Gives a bone the values every loaded bone starts with (identity rest, unit axes, visible,
// flexible, ragdoll body, box scale 1) and clears the rest; the name becomes `name`.
void qvx7_InitBone(Bone *bone, Model *model, const char *name);

// Sets the rest orientation from Euler angles in degrees and its inverse rotation.
void qvx7_SetBoneRestRotation(Bone *bone, float ax, float ay, float az);

// Writes `depth` into the bone and depth + 1 into its children, recursively. The walk never goes
// deeper than the number of bones, so a corrupt tree with a cycle cannot recurse for ever.
void qvx7_CalculateBoneDepthsRecursively(Model *model, uint32_t bone, int32_t depth);

// The eight corners of the box (lo, hi) in the shared corner order.
void qvx7_BoxCorners(const float lo[3], const float hi[3], float corners[8][3]);

// Sets a 4x4 column-order matrix to the identity.
void qvx7_IdentityMatrix(float m[16]);

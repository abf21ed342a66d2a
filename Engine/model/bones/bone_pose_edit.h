// Editing a posed model's bones directly: turning and moving the selected bone, plain Euler rotations.
#pragma once

#include "model/model_records.h"

// Turns gSelBone about the world X, Y and Z axes (as seen from its parent) by the angles in degrees and
// moves it along them by the distances. Its world values are stale until the next posing. A bone of a
// placed object keeps its pose where the step would carry its tree beyond the world's reach of the
// object (qvx7_PoseBoneWithinReach). Nothing happens while no bone is selected.
void qvx7_HandleBoneTransforms(float ax, float ay, float az, float dx, float dy, float dz);

// Sends the host event "selectBone" with the name of gSelBone; nothing while no bone is selected.
void qvx7_UpdateBones(void);

// Rewrites the rotation of every bone of the model as Euler angles about the unit axes, which become
// its axes; the pose stays the same.
void qvx7_SetModelBonesEulersOnly(Model *model);

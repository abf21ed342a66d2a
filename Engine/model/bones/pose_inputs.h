// What an instance was last posed from, kept so that a frame can leave a still instance's pose as it
// is: the owner matrix, every bone's own pose values and the posed box that posing left. Values are
// compared bit for bit, so any write that changes one, from wherever it comes, brings a new posing.
// The bone tree, fixed once a model is read, is not among them.
#pragma once

#include <cstddef>

#include "model/model_records.h"

// True when the model's kept inputs are the owner matrix and the model's bones, centre and posed box
// as they are now, so that posing again would write what the pose already holds.
bool qvx7_PoseInputsUnchanged(const Model *model, const float owner[16]);

// Keeps the inputs of the posing just made from `owner`.
void qvx7_KeepPoseInputs(Model *model, const float owner[16]);

// For whatever writes posed values itself (another parent matrix, physics): the next posing is made
// in full.
void qvx7_ForgetPoseInputs(Model *model);

// The size of the block of kept inputs (model->poseInputs) for a model of this many bones.
size_t qvx7_PoseInputsBytes(const Model *model);

// Frees the kept inputs with the model.
void qvx7_FreePoseInputs(Model *model);

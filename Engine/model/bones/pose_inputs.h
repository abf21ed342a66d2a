// Whether an instance's pose was made from its inputs as they are now, so that a frame can leave a
// still instance's pose as it is. The inputs are the owner matrix, every bone's joint, offset, turn,
// axes and box, and the model's centre and posed box. Nothing reads them to find out: every writer
// of one says so (qvx7_ForgetPoseInputs), which costs the writer nothing and a still instance one
// flag a frame. A bone's turn and offset, which scripts, animations, the editor and physics write
// all the time, can only be written through the writers below, which say so themselves (the type of
// those fields lets nothing else write them). Builds with assertions also keep a copy of the inputs
// and stop at a still instance whose inputs changed unannounced, so that a writer of the other inputs
// that does not say so shows in the tests.
// The bone tree, fixed once a model is read, is not among the inputs.
#pragma once

#include <cstddef>

#include "model/model_records.h"

// True when the model was last posed from `owner` with its inputs as they are now (no writer of one
// has called qvx7_ForgetPoseInputs since), so that posing again would write what the pose holds.
bool qvx7_PoseInputsUnchanged(const Model *model, const float owner[16]);

// Notes that the posing just made from `owner` holds until a pose input changes.
void qvx7_KeepPoseInputs(Model *model, const float owner[16]);

// True when the bone world values (matrices, joints, box corners) were made from `owner` with the
// inputs as they are now: by a whole posing, or by an update of the bones alone
// (qvx7_KeepPoseBoneInputs) whose posed box and centre the next posing still has to make.
bool qvx7_PoseBonesUnchanged(const Model *model, const float owner[16]);

// Notes that the bone world values just made from `owner` hold until a pose input changes.
void qvx7_KeepPoseBoneInputs(Model *model, const float owner[16]);

// For whatever writes a pose input of the model, or writes posed values itself (another parent
// matrix, physics): the next posing is made in full, and an object's main model is posed by the
// next reader of posed values (qvx7_PoseForReading, bone_posing.h) unless a frame poses it first.
void qvx7_ForgetPoseInputs(Model *model);

// The only writers of a bone's turn and offset: each forgets the pose of the bone's model. Values
// that are not all finite, or an offset farther than 1e6 on an axis, are refused (false) and the
// bone keeps the old ones.
bool qvx7_SetBoneRotation(Bone *bone, const float degrees[3]);
bool qvx7_SetBoneOffset(Bone *bone, const float offset[3]);

// Every bone of the model at rest: no turn, no offset.
void qvx7_RestModelBones(Model *model);

// Frees what is kept of the inputs with the model.
void qvx7_FreePoseInputs(Model *model);

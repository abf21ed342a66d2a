// Playing animations: per-bone timelines over the game clock, and reading animation files.
#pragma once

#include <cstdint>

#include "model/model_records.h"

// Starts the animation on the instance so that its time 0 lies `offset` ms before now.
void qvx7_ScanAnimationForBoneTimelines(Model *model, const Animation *animation, int32_t offset);

// Applies the model's timelines at time t (ms); a root morph of an object with root motion on
// drives the object's body instead of the bone. A step that would carry a bone of a placed object's
// tree beyond the world's reach of the object is not taken: the bones keep their pose.
void qvx7_UpdateModelBones(Model *model, uint32_t t);

// The running game's per-pass update: every object's main model advances to gCurrentTime (the game
// loop then has every object take its level of detail).
void qvx7_Objects_idle(void);

// Stops every timeline of the model (frees the instructions).
void qvx7_StopModelTimelines(Model *model);

// Append the animation list that starts at `offset` in the file to the model's animations or to
// the global animations; a file that cannot be opened adds nothing.
void qvx7_ReadModelAnimationsFromFile(Model *model, const char *path, long offset);
void qvx7_ReadGlobalAnimationsFromFile(const char *path, long offset);

// Frees the global animations (the full scene clear).
void qvx7_FreeGlobalAnimations(void);

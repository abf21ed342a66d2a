// Early loads for the objects' passes: every object's model instance lives in its own records spread
// over the heap, and the GL driver's work between two objects leaves little of them in the caches, so
// each object's pose check and draw would wait for memory line after line. Loading the lines of the
// objects a few places ahead, in stages, lets those waits overlap.
#pragma once

#include <cstdint>

// To be called at every position k of gObjectOrder in the pose pass, before that object is handled.
// Every second call loads, for two objects at each stage: the lines of their records that the pass
// reads for the objects six and seven places ahead, those of their model records for the two before,
// and, for the two before those that will be posed anew, their bones.
void qvx7_LoadObjectsAheadForPose(uint32_t k);

// The same in the draw pass, in four stages from eight places ahead: the object records, their model
// records, the models' material records and their bones' matrices and flags, the materials' bone
// ranges. (The draw arrays themselves are read by the driver, not here.) The main model is the one
// loaded.
void qvx7_LoadObjectsAheadForDraw(uint32_t k);

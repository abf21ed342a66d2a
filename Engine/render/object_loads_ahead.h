// Early loads for the objects' passes: the GL driver's work between two objects leaves little of the
// next objects' records in the caches, so each object's pose check and draw would wait for memory
// record after record (object, model, materials and bones, bone ranges: each found through the one
// before). Loading the lines of the objects some places ahead, in stages, lets those waits overlap.
// What a frame reads of each record comes first in it (model/human.h, model/model_records.h), and an
// instance's records lie together (model/instance_blocks.h), so the lines are few.
#pragma once

#include <cstdint>

// To be called at every position k of gObjectOrder in the pose pass, before that object is handled.
// Every fourth call loads, for four objects at each stage: the leading lines of the object records
// twelve to fifteen places ahead, those of their model records for the four before, and, for the four
// before those that will be posed anew, their bones.
void qvx7_LoadObjectsAheadForPose(uint32_t k);

// The same in the draw pass, in four stages from sixteen places ahead: the object records, their
// model records, the models' material records and their bones' matrices and flags, the materials'
// bone ranges. (The draw arrays themselves are read by the driver, not here.) The main model is the
// one loaded.
void qvx7_LoadObjectsAheadForDraw(uint32_t k);

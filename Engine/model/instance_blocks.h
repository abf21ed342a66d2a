// The blocks that model instances keep their leading records in.
//
// A frame reads of each instance its Model record, its bones, its materials and the materials' bone
// ranges. Allocated one by one, those records lie wherever the heap had room, among the instance's
// larger arrays and its physics body, so each instance costs a frame memory pages of its own; with
// hundreds of objects the frame waits on their address translations and lines. An instance's records
// go instead into one block (model_instance.cpp lays it out), and the blocks of all instances are cut
// side by side from large chunks, so that hundreds of instances share a few dozen pages. Measured on
// a frame of 500 still objects, made in an order unlike their drawing order: the engine took a fifth
// less time than with the same records from the heap.
//
// Blocks given back are kept by size for the next instance of the same model; the chunks go back to
// the heap when the last block in use is given back.
#pragma once

#include <cstddef>

#include "model/model_records.h"

// A block of `bytes` (a multiple of 64, as model_instance.cpp lays blocks out), 64-byte aligned, its
// contents undefined.
void *qvx7_TakeInstanceBlock(size_t bytes);

// Gives back a block taken with this size.
void qvx7_GiveBackInstanceBlock(void *block, size_t bytes);

// True when p points into the block that holds `model` (never for a model allocated on its own).
inline bool qvx7_InInstanceBlock(const Model *model, const void *p)
{
    const char *start = reinterpret_cast<const char *>(model);
    const char *at = static_cast<const char *>(p);
    return model->instanceBlockBytes && at >= start && at < start + model->instanceBlockBytes;
}

// Releases the chunks and the kept blocks when no block is in use; the model reset runs it.
void qvx7_ReleaseInstanceBlocks(void);

// The byte layout of the binary model cache file, written down once for both directions.
#pragma once

#include "model/files/byte_stream.h"
#include "model/model_records.h"

// Moves a whole model through the stream in file order: the model record, the bone, animation,
// vertex, material and path records, then the bones' arrays, the animations' instructions, the
// materials' arrays and the paths' points.
// Reading fills a cleared record and allocates its arrays; it stops with false as soon as a count
// does not fit the bytes left or a count or index does not fit the others (what it allocated so far
// belongs to the record). Texture and shader names are loaded as they are read. The record's
// pointers to itself, its triangles and its shadow arrays are left for the caller.
bool qvx7_TransferBinaryModel(ByteReader &in, Model *model);

// Writing appends the model's bytes (into the writer's file, if it has one, whose failure shows in its
// `failed`) and returns true; the model is not changed.
bool qvx7_TransferBinaryModel(ByteWriter &out, const Model *model);

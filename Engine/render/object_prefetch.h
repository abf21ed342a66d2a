// Early loads for the objects' pass: every object's model instance lives in its own records spread
// over the heap, and the GL driver's work between two objects leaves little of them in the caches, so
// each object's pose check and draw would wait for memory line after line. Asking for the lines of
// the objects a few places ahead lets those waits overlap.
#pragma once

#include <cstdint>

#include "model/model_records.h"

// To be called at position k of gObjectOrder, before that object is handled: the object four places
// ahead gets its record loaded, the one three ahead its model record, the one two ahead its bones and
// material records, and the next one its materials' bone ranges; each stage reads only pointers that
// the stage before asked for. (The draw arrays themselves are read by the driver, not here.)
void qvx7_PrefetchObjectsAhead(uint32_t k);

// The records a model draw reads, asked for again as the draw starts: the driver's work for the
// objects drawn since the first asking may have pushed them out. The look's material records, the
// geometry's bone ranges of each material and its bones.
void qvx7_PrefetchDrawRecords(const Model *geometry, const Model *look);

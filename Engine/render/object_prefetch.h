// Early loads for the objects' pass: every object's model instance lives in its own records spread
// over the heap, and the GL driver's work between two objects leaves little of them in the caches, so
// each object's pose check and draw would wait for memory line after line. Asking for the lines of
// the objects a few places ahead lets those waits overlap.
#pragma once

#include <cstdint>

// To be called at position k of gObjectOrder, before that object is handled: the object four places
// ahead gets its record loaded, the one three ahead its model record, the one two ahead its bones,
// material records, positions and kept pose inputs, and the next one its materials' draw arrays; each
// stage reads only pointers that the stage before asked for.
void qvx7_PrefetchObjectsAhead(uint32_t k);

// The number a mesh file writer writes for a number of the mesh. The readers do arithmetic on what
// they read (a place is divided by 660 and scaled, a texture's v turned into 1 - v), and the writer's
// inverse arithmetic rounds: 660 times the 1/660 a reader made of a file's 1 is 0.99999994 in float.
// So each writer hands over its own arithmetic both ways, and the number written is one the reader
// takes back to the mesh's number; a text writer takes the one of fewest significant digits, so that
// a number a file gave (or a user typed) goes back as that number.
#pragma once

#include <cmath>
#include <initializer_list>

#include "runtime/float_text.h"

namespace mesh_file_numbers {

// `written` or the float nearest it, a few steps either side, that `read` takes to `target`; false
// when none does.
template <class Read>
bool NearestReadingAs(float written, float target, Read read, float *found)
{
    float below = written, above = written;
    for (int step = 0; step <= 4; step++) {
        for (float candidate : {below, above}) {
            if (read(candidate) != target) continue;
            *found = candidate;
            return true;
        }
        below = nextafterf(below, -INFINITY);
        above = nextafterf(above, INFINITY);
    }
    return false;
}

}  // namespace mesh_file_numbers

// The float a binary file holds for the mesh's number `mesh`: nearest `write(mesh)` that `read` turns
// back into `mesh`. Where none does (the file's numbers step more coarsely there than the mesh's),
// the one for what `write(mesh)` reads back as, which the next save would write too: a file written,
// read and written again holds the same numbers either way.
template <class Write, class Read>
float qvx7_FileFloatReadingBack(float mesh, Write write, Read read)
{
    float found;
    if (mesh_file_numbers::NearestReadingAs(write(mesh), mesh, read, &found)) return found;
    const float got = read(write(mesh));
    if (mesh_file_numbers::NearestReadingAs(write(got), got, read, &found)) return found;
    return write(mesh);
}

// The float a text file gives for the mesh's number: of those that read back as the binary choice
// does, the one of the fewest significant digits (the nearer where two have as few).
template <class Write, class Read>
float qvx7_FileNumberReadingBack(float mesh, Write write, Read read)
{
    const float nearest = qvx7_FileFloatReadingBack(mesh, write, read), target = read(nearest);
    // The floats that read back alike lie side by side: where neither next to it does, it is the one.
    if (read(nextafterf(nearest, -INFINITY)) != target && read(nextafterf(nearest, INFINITY)) != target) return nearest;
    for (int digits = 1; digits < 9; digits++) {
        float nearer, beside;
        qvx7_SignificantDigitsAround(nearest, digits, &nearer, &beside);
        for (float shorter : {nearer, beside})
            if (std::isfinite(shorter) && read(shorter) == target) return shorter;
    }
    return nearest;
}

// The PNG row filters, and the choice of one for each row: the filter whose bytes, read as signed
// numbers, add up to the least magnitude. That rule is what PNG writers commonly use; it leaves
// deflate long runs of small differences on smooth images at the price of one pass over the row.
#pragma once

#include <cstddef>
#include <cstdint>

// The filter types, as the byte before each row of the file names them.
enum PngRowFilter { kPngFilterNone, kPngFilterSub, kPngFilterUp, kPngFilterAverage, kPngFilterPaeth };

// Writes the filter type then the `length` filtered bytes of `row` to `out`, for pixels of
// `pixelBytes` (3 or 4) bytes. `above` is the previous row, all zeros for the first. Both rows have
// `pixelBytes` zero bytes just before them, standing for the pixel left of the first. The filter is
// the one chosen by the rule above, the first of those with the least sum.
void qvx7_FilterPngRow(const uint8_t *row, const uint8_t *above, size_t length, int pixelBytes, uint8_t *out);

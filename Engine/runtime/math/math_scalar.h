// Scalar helpers: squares, rounding, rectangle hits and the index of a list's extreme value.
#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "runtime/qvx_types.h"

float qvx7_SquareOf(float x);

// a when its magnitude is greater than b's, else b; the sign is kept.
float qvx7_AbsMax(float a, float b);

// Truncates towards zero, then adds 1 when the remainder is at least 0.5 (-1.7 gives -1, 2.5 gives 3).
int32_t qvx7_Round(float x);

// A number truncated toward zero to 32 bits, held at the range's ends beyond them, and 0 for NaN: C++
// leaves the plain conversion undefined outside the range. Every float or double that can be far off
// (from a script, a camera, a projection) goes to an integer through it.
inline int32_t qvx7_SaturateToInt32(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return INT32_MAX;
    if (value <= -2147483648.0)
        return INT32_MIN;
    return (int32_t)value;
}

// True for 0 or a normal float: what a size, factor or turn must be before the engine acts on it. A
// subnormal is refused (GL and the physics flush it to 0 or lose it in their sums), and so are
// infinity and NaN.
inline bool qvx7_ZeroOrNormal(float value) { return value == 0 || std::isnormal(value); }

// A number as a float holds it for a script or a text: one too small for a normal float (a subnormal,
// or a double below the float's normal range) is a plain 0, its sign dropped, since nothing that
// takes it acts on a number that small; every other number is kept as it is.
inline double qvx7_FlushedSubnormal(double value)
{
    return value != 0 && std::fabs(value) < 0x1p-126 ? 0.0 : value;
}

// True when every value is a finite number: what a position from a script must be before it is kept.
bool qvx7_AllFinite(std::initializer_list<float> values);

// A window coordinate as a whole pixel, truncated toward zero. A coordinate beyond 2^24 pixels either
// way (a point projected from far off or through a broken matrix) is held at 2^24, and one that is not
// a number is -2^24: off every window, and still safe to subtract from a window pixel.
int32_t qvx7_WindowPixel(double coordinate);

// True when the point lies in the rectangle, all four edges included.
bool qvx7_PtInRect(QvxPoint pt, const QvxRect *r);

// Index of the first greatest (least) of `count` numbers passed after the count, each compared as a
// 32-bit float against a running best that starts at -32767 (32767); 0 when none beats it.
int qvx7_GetHighestFloatIndexOfList(int count, ...);
int qvx7_GetLowestFloatIndexOfList(int count, ...);

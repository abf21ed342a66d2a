// Scalar helpers: squares, rounding, rectangle hits and the index of a list's extreme value.
#include "runtime/math/math_scalar.h"

#include <cmath>
#include <cstdarg>

float qvx7_SquareOf(float x)
{
    return x * x;
}

float qvx7_AbsMax(float a, float b)
{
    return std::fabs(a) > std::fabs(b) ? a : b;
}

int32_t qvx7_Round(float x)
{
    int32_t whole = (int32_t)x;
    if (x - (float)whole >= 0.5f)
        whole += 1;
    return whole;
}

bool qvx7_AllFinite(std::initializer_list<float> values)
{
    for (float v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

int32_t qvx7_WindowPixel(double coordinate)
{
    const double kFar = 16777216.0;
    if (!(coordinate > -kFar))  // NaN too
        return -(int32_t)kFar;
    return coordinate < kFar ? (int32_t)coordinate : (int32_t)kFar;
}

bool qvx7_PtInRect(QvxPoint pt, const QvxRect *r)
{
    return pt.h >= r->left && pt.h <= r->right && pt.v >= r->top && pt.v <= r->bottom;
}

// Walks the list keeping the first value that beats the running best in the chosen direction.
static int qvx7_ExtremeFloatIndex(int count, va_list ap, float best, bool highest)
{
    int index = 0;
    for (int i = 0; i < count; i++) {
        float value = (float)va_arg(ap, double);
        if (highest ? value > best : value < best) {
            best = value;
            index = i;
        }
    }
    return index;
}

int qvx7_GetHighestFloatIndexOfList(int count, ...)
{
    va_list ap;
    va_start(ap, count);
    int index = qvx7_ExtremeFloatIndex(count, ap, -32767.0f, true);
    va_end(ap);
    return index;
}

int qvx7_GetLowestFloatIndexOfList(int count, ...)
{
    va_list ap;
    va_start(ap, count);
    int index = qvx7_ExtremeFloatIndex(count, ap, 32767.0f, false);
    va_end(ap);
    return index;
}

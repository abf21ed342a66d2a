// A timed path: up to 20 points walked over a duration, looping or stopping at the last point.
#include "scene/path_timed.h"

#include <cmath>

Vector3 qvx7_GetPathPositionForTime(const TimedPath *path, int32_t time, uint8_t *finished)
{
    if (finished) *finished = 0;
    const int32_t count = path->numPoints;
    if (count < 1 || count > 20 || path->duration == 0) return Vector3{0.0f, 0.0f, 0.0f};

    // t counts points passed; with 32-bit times and at most 20 points it fits a 64-bit index.
    float t = (float)((int64_t)time - path->startTime) * (float)count / (float)path->duration;
    // Times before the start wrap backwards as later ones wrap forwards: the place is rounded down, which
    // for times after the start is the truncation, and the remainders are taken into 0 to count - 1.
    int64_t i = (int64_t)std::floor(t);
    float f = t - (float)i;
    if (finished && i >= count - 1) {
        i = count - 1;
        f = 0.0f;
        *finished = 1;
    }
    int64_t j = ((i + 1) % count + count) % count;
    i = (i % count + count) % count;
    const float *a = path->points[i], *b = path->points[j];
    return Vector3{(a[0] + (b[0] - a[0]) * f) * path->scale, (a[1] + (b[1] - a[1]) * f) * path->scale,
                   (a[2] + (b[2] - a[2]) * f) * path->scale};
}

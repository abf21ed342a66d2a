// A timed path: up to 20 points walked over a duration, looping or stopping at the last point.
#pragma once

#include <cstdint>

#include "runtime/qvx_types.h"

struct TimedPath {
    int32_t numPoints;     // 1 to 20
    float points[20][3];
    int32_t startTime;
    int32_t duration;      // in the unit of the time; not 0
    float scale;           // applied to the interpolated point
};

// The position at `time`: the path wraps to its first point after the last one, unless `finished` is
// given, which is cleared and then raised when the time has reached the last point, where it stays.
// Times before the start wrap backwards from the last point.
// A path with no points, more than 20 or duration 0 has no position: (0, 0, 0).
Vector3 qvx7_GetPathPositionForTime(const TimedPath *path, int32_t time, uint8_t *finished);

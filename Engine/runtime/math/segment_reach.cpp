// The part of a segment that lies within the world's reach.
#include "runtime/math/segment_reach.h"

#include <algorithm>
#include <cmath>

#include "runtime/app_globals.h"

bool qvx7_ClipSegmentToReach(double a[3], double b[3])
{
    const double reach = kCameraFarthestPlace;
    // A point worked out from a place at the very edge (a camera at the farthest place) may land a
    // rounding error beyond it: within a millionth of the reach it counts as on the edge.
    const double edge = reach * (1 + 1e-6);
    double from = 0, to = 1;  // the part kept, as fractions of the way from a to b
    for (int k = 0; k < 3; k++) {
        if (!std::isfinite(a[k]) || !std::isfinite(b[k])) return false;
        const double d = b[k] - a[k];
        if (d == 0) {
            if (std::fabs(a[k]) > edge) return false;
            continue;
        }
        double enter = (-edge - a[k]) / d, leave = (edge - a[k]) / d;
        if (enter > leave) std::swap(enter, leave);
        from = std::max(from, enter);
        to = std::min(to, leave);
    }
    if (from > to) return false;
    double ends[2][3];
    for (int k = 0; k < 3; k++) {
        const double d = b[k] - a[k];
        // Rounding may leave an end a hair outside: the bound itself is where it leaves.
        ends[0][k] = std::clamp(from == 0 ? a[k] : a[k] + from * d, -reach, reach);
        ends[1][k] = std::clamp(to == 1 ? b[k] : a[k] + to * d, -reach, reach);
    }
    std::copy(ends[0], ends[0] + 3, a);
    std::copy(ends[1], ends[1] + 3, b);
    return true;
}

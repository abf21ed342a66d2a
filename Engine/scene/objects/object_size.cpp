// Object sizes in percent and model scales, one the inverse of the other.
#include "scene/objects/object_size.h"

#include <cmath>

float qvx7_ScaleOfPercent(float percent)
{
    return 0.01f * percent;
}

float qvx7_PercentOfScale(float scale)
{
    const float nearest = 100.0f * scale;
    float below = nearest, above = nearest;
    // Neighbouring percents lie about 0.6 to 1.3 scale steps apart: the next two on each side are
    // the only ones that can give the scale back.
    for (int step = 0; step <= 2; step++) {
        if (qvx7_ScaleOfPercent(above) == scale) return above;
        if (qvx7_ScaleOfPercent(below) == scale) return below;
        above = std::nextafter(above, INFINITY);
        below = std::nextafter(below, -INFINITY);
    }
    return nearest;
}

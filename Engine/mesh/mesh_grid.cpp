// The placement grid: snapping a value to its step.
#include "mesh/mesh_grid.h"

#include <cmath>

// The multiple of step nearest to value; of two equally near multiples, the one nearer zero. A step
// of 0 (a script may set the grid step to it) is no grid: the value stays, where dividing by the
// step would turn every snapped coordinate into NaN.
float qvx7_RoundFloatInGridSystem(float value, float step)
{
    if (step == 0.0f)
        return value;
    // A step at most half the float's spacing at the value (a quotient of 2^24 or more, where floats
    // are no longer whole numbers apart, or beyond the float range) is finer than the float can hold
    // there: the value is already on it, and k * step would only add the product's rounding.
    float k = truncf(value / step);
    if (!(fabsf(k) < 16777216.0f))
        return value;
    float inner = k * step;
    float outer = (value < 0.0f ? k - 1.0f : k + 1.0f) * step;
    float snapped = fabsf(outer - value) < fabsf(value - inner) ? outer : inner;
    return std::isfinite(snapped) ? snapped : value;
}

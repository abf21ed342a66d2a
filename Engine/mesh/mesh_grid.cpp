// The placement grid: snapping a value to its step.
#include "mesh/mesh_grid.h"

#include <cmath>

// The multiple of step nearest to value; of two equally near multiples, the one nearer zero.
float qvx7_RoundFloatInGridSystem(float value, float step)
{
    float k = truncf(value / step);
    float inner = k * step;
    float outer = (value < 0.0f ? k - 1.0f : k + 1.0f) * step;
    return fabsf(outer - value) < fabsf(value - inner) ? outer : inner;
}

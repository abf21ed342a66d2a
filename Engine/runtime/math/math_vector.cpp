// Vector construction, comparison and arithmetic on 32-bit float triples.
#include "runtime/math/math_vector.h"

#include <cmath>

Vector3 qvx7_FastVector_Set(float x, float y, float z)
{
    return Vector3{x, y, z};
}

void qvx7_Vector_Set(Vector3 *v, float x, float y, float z)
{
    v->x = x;
    v->y = y;
    v->z = z;
}

void qvx7_Vector_ModSet(Vector3 *v, float x, float y, float z, float dx, float dy, float dz)
{
    // Each coordinate is stored as its base plus its offset, for example x 2 and dx -0.5 give 1.5.
    v->x = x + dx;
    v->y = y + dy;
    v->z = z + dz;
}

bool qvx7_EqualVector(float x1, float y1, float z1, float x2, float y2, float z2)
{
    return x1 == x2 && y1 == y2 && z1 == z2;
}

// Same height (y), or the same place seen from above (x and z).
bool qvx7_VectorSameHeightOrLocation(float x1, float y1, float z1, float x2, float y2, float z2)
{
    return y1 == y2 || (x1 == x2 && z1 == z2);
}

float qvx7_VectorDistance(float x1, float y1, float z1, float x2, float y2, float z2)
{
    float dx = x1 - x2, dy = y1 - y2, dz = z1 - z2;
    // The squares are summed in float in this grouping and only the root is taken in double.
    // Changing the order can change the last bit. From (0, 0, 0) to (3, 4, 0) the sum is 25 and
    // the result is 5.
    float sum = (dx * dx + dy * dy) + dz * dz;
    return (float)std::sqrt((double)sum);
}

Vector3 qvx7_Normalize(Vector3 *v)
{
    float len = (float)std::sqrt((double)((v->x * v->x + v->y * v->y) + v->z * v->z));
    // A zero vector is divided by 1, so it stays zero instead of becoming 0/0 NaNs.
    if (len == 0.0f)
        len = 1.0f;
    v->x /= len;
    v->y /= len;
    v->z /= len;
    return *v;
}

Vector3 qvx7_GetNormalOfTrig(float ax, float ay, float az, float bx, float by, float bz,
                             float cx, float cy, float cz)
{
    // Both edges start at a. For a = (0,0,0), b = (1,0,0) and c = (0,1,0) the cross product is (0,
    // 0, 1), which is already unit length.
    Vector3 n = qvx7_CrossProduct(bx - ax, by - ay, bz - az, cx - ax, cy - ay, cz - az);
    return qvx7_Normalize(&n);
}

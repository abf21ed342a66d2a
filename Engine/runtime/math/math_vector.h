// Vector construction, comparison and arithmetic on 32-bit float triples.
#pragma once

#include "runtime/qvx_types.h"

Vector3 qvx7_FastVector_Set(float x, float y, float z);
void qvx7_Vector_Set(Vector3 *v, float x, float y, float z);
void qvx7_Vector_ModSet(Vector3 *v, float x, float y, float z, float dx, float dy, float dz);

bool qvx7_EqualVector(float x1, float y1, float z1, float x2, float y2, float z2);
bool qvx7_VectorSameHeightOrLocation(float x1, float y1, float z1, float x2, float y2, float z2);

float qvx7_VectorDistance(float x1, float y1, float z1, float x2, float y2, float z2);
inline float qvx7_DotProduct(float ax, float ay, float az, float bx, float by, float bz) { return ax * bx + ay * by + az * bz; }
inline Vector3 qvx7_CrossProduct(float ax, float ay, float az, float bx, float by, float bz)
{
    return Vector3{ay * bz - by * az, az * bx - bz * ax, ax * by - bx * ay};
}

// Divides v by its length in place; a zero vector stays as it is. Returns the result.
Vector3 qvx7_Normalize(Vector3 *v);

// Unit normal of (b - a) x (c - a); (0, 0, 0) for a degenerate triangle.
Vector3 qvx7_GetNormalOfTrig(float ax, float ay, float az, float bx, float by, float bz,
                             float cx, float cy, float cz);

// The same operations on Vector3 arguments.
inline bool qvx7_EqualVector(Vector3 a, Vector3 b) { return qvx7_EqualVector(a.x, a.y, a.z, b.x, b.y, b.z); }
inline float qvx7_VectorDistance(Vector3 a, Vector3 b) { return qvx7_VectorDistance(a.x, a.y, a.z, b.x, b.y, b.z); }
inline float qvx7_DotProduct(Vector3 a, Vector3 b) { return qvx7_DotProduct(a.x, a.y, a.z, b.x, b.y, b.z); }
inline Vector3 qvx7_CrossProduct(Vector3 a, Vector3 b) { return qvx7_CrossProduct(a.x, a.y, a.z, b.x, b.y, b.z); }
inline Vector3 qvx7_GetNormalOfTrig(Vector3 a, Vector3 b, Vector3 c)
{
    return qvx7_GetNormalOfTrig(a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z);
}

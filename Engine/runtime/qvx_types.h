// The engine's shared value types: vectors, quaternions, matrices and Mac-style points and rectangles.
#pragma once

#include <cstdint>

struct Vector3 {
    float x, y, z;
};

// Stored x, y, z, w with w last.
struct Quaternion {
    float x, y, z, w;
};

// Sixteen floats in OpenGL column order: elements 0 to 3 are the first column.
struct Matrix4 {
    float m[16];
};

// A screen point (vertical, horizontal) and rectangle (top, left, bottom, right), 16-bit each.
struct QvxPoint {
    int16_t v, h;
};

struct QvxRect {
    int16_t top, left, bottom, right;
};

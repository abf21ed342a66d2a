// Sizes every GL draws as given: a point size or line width of 1 to 64 pixels (it refuses 0 or less
// and draws a larger one at its range's end), and a shininess of 0 to 128 (it refuses any other).
#pragma once

constexpr float kSmallestDrawnSize = 1.0f, kLargestDrawnSize = 64.0f, kLargestShininess = 128.0f;

inline bool qvx7_DrawnSize(float size)
{
    return size >= kSmallestDrawnSize && size <= kLargestDrawnSize;  // false for NaN
}

// A line width: a drawn size, or 0 for no lines.
inline bool qvx7_DrawnLineWidth(float width)
{
    return width == 0 || qvx7_DrawnSize(width);
}

inline bool qvx7_DrawnShininess(float shininess)
{
    return shininess >= 0 && shininess <= kLargestShininess;  // false for NaN
}

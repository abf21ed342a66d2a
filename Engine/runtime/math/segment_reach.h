// The part of a segment that lies within the world's reach.
#pragma once

// Shortens the segment from a to b (x, y, z each) to its part within the world's reach
// (kCameraFarthestPlace on every axis), keeping its direction: a and b become that part's ends. A
// part beyond the edge by no more than a millionth of the reach (rounding) counts as on it. False,
// with a and b unchanged, when no part of it lies within reach or a coordinate is not finite.
bool qvx7_ClipSegmentToReach(double a[3], double b[3]);

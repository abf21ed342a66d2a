// The projection settings a script or the editor changes: the field of view and the isometric box,
// each taken only when it makes a projection the mouse ray can invert.
#pragma once

// Kind false: the field of view from values[0]; kind true: the isometric box from values[0..3]
// (left, right, bottom, top). The values are taken and the stored 3D projection becomes the
// isometric one or the perspective, as `isometric` says, when they are usable (a box within the world's
// reach and not too narrow, a field of view from 0.01 to 179 degrees) and make a projection
// of their kind whose centre unprojects to finite points at both depths. Otherwise false: the old
// values, projection kind and stored projection stay.
bool qvx7_SetProjectionValues(const float *values, bool kind, bool isometric);

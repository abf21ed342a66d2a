// The player box: the upright box around the camera that picks can hit, as six rectangular faces.
#pragma once

#include "runtime/qvx_types.h"

// Each face as a corner and its two neighbours along the face's edges (nine floats), so that the
// segment-against-triangle test covers the whole rectangle with its results 1 and 2. Faces in order:
// z - 0.25, z + 0.25, x - 0.25, x + 0.25, the bottom and the top.
struct PlayerBox {
    float faces[6][9];
};

// The box spans 0.5 in x and z around the camera and reaches 1.3 above it.
const float kPlayerBoxHalfWidth = 0.25f;
const float kPlayerBoxHeight = 1.3f;

// Rebuilds playerBox around the camera position gPlayerPos[0].
void qvx7_GeneratePlayerBox(void);

// Whether the segment meets a face of playerBox where it stands now (the box is not rebuilt); s1, s2,
// s3 are left alone.
bool qvx7_PlayerIsIntersected(Vector3 start, Vector3 end);

// What the segment queries share with their callers.
#include "physics/segment_globals.h"

float s1, s2, s3;
float vecDistance = 65535.0f;
float gTheVerts[9];

// The objects' distances to the camera, their drawing order far to near, and their levels of detail.
#pragma once

#include "model/model_records.h"

// The smallest distance from the camera to any bone's world translation, root included.
float qvx7_ComputeRagdollDistanceToViewpoint(const Model *model);

// Sets every object's cameraDistance (HUD objects: from the origin, the eye of the HUD pass;
// ragdolls: to the nearest bone) and sorts gObjectOrder by it, farthest first. Objects at equal
// distances change places on every call.
void qvx7_SortObjectsForBlending(void);

// Whether the four level-of-detail distances are ones the levels act on: each 0 or a positive normal
// float within the world's reach (a subnormal one draws as 0 would, and no object stands farther).
bool qvx7_LODDistancesTaken(const float distances[4]);

// Sets every object's lodLevel from its cameraDistance, gLODDistances and its model's size: the
// finest level i whose scaled distance and every coarser one's reach beyond the object, else 4.
void qvx7_HandleObjectsLOD(void);

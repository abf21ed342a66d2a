// The objects' distances to the camera, their drawing order far to near, and their levels of detail.
#pragma once

#include "model/model_records.h"

// The smallest distance from the camera to any bone's world translation, root included.
float qvx7_ComputeRagdollDistanceToViewpoint(const Model *model);

// Sets every object's cameraDistance (HUD objects: from the origin, the eye of the HUD pass;
// ragdolls: to the nearest bone) and sorts gObjectOrder by it, farthest first. Objects at equal
// distances change places on every call.
void qvx7_SortObjectsForBlending(void);

// Sets every object's lodLevel from its cameraDistance, gLODDistances and its model's size: the
// finest level i whose scaled distance and every coarser one's reach beyond the object, else 4.
void qvx7_HandleObjectsLOD(void);

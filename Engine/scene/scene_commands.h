// Editor command bodies of the scene: the clear, objects by number, the object list, the polygon count
// and the camera move.
#pragma once

#include <cstdint>

// Clears the scene in the given depth (true: full) and raises the mesh-changed flag.
void qvx7_ClearScene_b(bool full);
// Removes object n (1-based); numbers outside 1 to the count do nothing.
void qvx7_DeleteObject_i(int32_t n);
// The objects' names in array order, separated by "\n", as new text.
char *qvx7_GetObjectsList__s(void);
// The level triangles and the triangles of every object's main model, as new text.
char *qvx7_GetNumberOfPolys__i(void);
// Moves the camera by the delta taken along the camera's own axes, without collision tests.
void qvx7_MoveCameraInDirection_3f(float dx, float dy, float dz);

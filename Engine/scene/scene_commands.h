// Editor command bodies of the scene: the clear, objects by number, the object list and info text,
// the polygon count and the camera move.
#pragma once

#include <cstdint>

// Clears the scene in the given depth (true: full) and raises the mesh-changed flag.
void qvx7_ClearScene_b(bool full);
// Removes object n (1-based); numbers outside 1 to the count do nothing.
void qvx7_DeleteObject_i(int32_t n);
// The objects' names in array order, separated by "\n", as new text.
char *qvx7_GetObjectsList__s(void);
// The object's name, position, rotation and size in percent as its info text (empty for no such
// object): "%s\n%f,%f,%f\n%f,%f,%f\n%f,%f,%f\n".
char *qvx7_GetObjectInfo_s_s(const char *name);
// Reads that text back: renames the object unless another bears the name, places and turns it and
// scales its main model (a size of 0 or less keeps that axis). Fields the text lacks keep their
// values.
void qvx7_SetObjectInfo_2s(const char *name, const char *text);
// The level triangles and the triangles of every object's main model, as new text.
char *qvx7_GetNumberOfPolys__i(void);
// Moves the camera by the delta taken along the camera's own axes, without collision tests; a delta
// that is not all finite moves nothing.
void qvx7_MoveCameraInDirection_3f(float dx, float dy, float dz);

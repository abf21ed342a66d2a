// Level paths: the level's array of named point paths and the operations on it.
#pragma once

#include <cstdint>

#include "mesh/path_records.h"

// Appends a level path with the name (as qvx7_SetPathName keeps it) and no points.
void qvx7_CreatePath(const char *name);
// Frees the points of path `index` (0-based) and closes the gap; the last deletion releases the array.
// An index out of range does nothing.
void qvx7_DeletePath(int32_t index);
// Deletes every level path, from the last to the first.
void qvx7_DeleteAllPaths(void);

// The one rule for where a path point may be, whatever puts it there (the path-point tool, the script
// commands, a model file, the mesh import): within the farthest place the camera and the physics take
// (qvx7_CameraTakesPlace; NaN is not), a model's points measured from its origin. The owner's turn and
// place, or the sums of a drag, would carry a point beyond it past what a float holds.
bool qvx7_PathPointPlaceUsable(float x, float y, float z);
// A model's path point is read in the world through its object's matrix just as a vertex is drawn, so
// it is held, as the model's vertices are, within the widest body the physics takes of the model's
// origin on every axis (NaN is not): the model loader and every writer of a model's points use this.
bool qvx7_ModelPathPointUsable(float x, float y, float z);
// The rule for a point of this path: a model's when a model owns it, else a level path's.
bool qvx7_PathPointUsable(const Path *path, float x, float y, float z);

// Appends the point (both flags clear) to level path `index` (0-based); out of range does nothing.
void qvx7_AddPointToPath(int32_t index, float x, float y, float z);
// Appends the point (both flags clear) to the path.
void qvx7_AppendPathPoint(Path *path, float x, float y, float z);
// Appends `count` points as they are, growing the path's array once.
void qvx7_AppendPathPoints(Path *path, const PathPoint *points, uint32_t count);
// Removes point `number` (0-based) of the path, closing the gap; the last removal releases the points.
void qvx7_RemovePointFromItsPath(Path *path, int32_t number);
// Frees the path's points: count 0, no array.
void qvx7_ClearPathPoints(Path *path);
// Sets the name: up to its first line break, cut to the 255 characters that the field holds
// (qvx7_CopyNameLine), since the level's mesh file keeps it as one line.
void qvx7_SetPathName(Path *path, const char *name);

// The first level path, in array order, whose name is the text as a path keeps it
// (qvx7_EqualNameLine); none when no path's is.
Path *qvx7_GetPathByName(const char *name);
// The first of `count` paths whose name is the text as a path keeps it; none when no path's is.
Path *qvx7_FirstPathNamed(Path *paths, uint32_t count, const char *name);

// A new array of `count` path copies, each owning a copy of its points; none when count is 0.
Path *qvx7_CopyPaths(const Path *paths, uint32_t count);
// Frees an array made by qvx7_CopyPaths together with the points of every path in it.
void qvx7_FreePaths(Path *paths, uint32_t count);

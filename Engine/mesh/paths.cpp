// Level paths: the level's array of named point paths and the operations on it.
#include "mesh/paths.h"

#include <cstdlib>
#include <cstring>

#include "mesh/mesh_globals.h"
#include "runtime/allocate.h"
#include "runtime/app_globals.h"
#include "runtime/record_array.h"
#include "runtime/text_helpers.h"

// Checks that the array exists before the index, and that the index is not negative before it is
// cast to unsigned, so a negative index cannot wrap to a large one.
static bool ValidPath(int32_t index) { return gPaths && index >= 0 && (uint32_t)index < gNumPaths; }

// ---------------------------------------------------------------- the path array

void qvx7_CreatePath(const char *name)
{
    Path &path = qvx7_AppendRecord(gPaths, gNumPaths, "the level paths");
    qvx7_SetPathName(&path, name);
}

void qvx7_DeletePath(int32_t index)
{
    if (!ValidPath(index)) return;
    // The points go before the record is removed, because removal moves the later records down
    // over this one and its pointer would be lost.
    free(gPaths[index].points);
    qvx7_RemoveRecord(gPaths, gNumPaths, (uint32_t)index);
}

void qvx7_DeleteAllPaths(void)
{
    // `i-- > 0` tests and then decrements, so with 3 paths it deletes 2, 1, then 0. Deleting from
    // the end leaves no later records to move and keeps every remaining index valid.
    for (uint32_t i = gNumPaths; i-- > 0;) qvx7_DeletePath((int32_t)i);
}

// ---------------------------------------------------------------- points and names

bool qvx7_PathPointPlaceUsable(float x, float y, float z)
{
    return qvx7_CameraTakesPlace(x, y, z);
}

bool qvx7_ModelPathPointUsable(float x, float y, float z)
{
    return qvx7_WithinLongestReach(x, y, z);
}

bool qvx7_PathPointUsable(const Path *path, float x, float y, float z)
{
    // A non-null owner selects the model rule; level paths use the camera rule.
    return path->owner ? qvx7_ModelPathPointUsable(x, y, z) : qvx7_PathPointPlaceUsable(x, y, z);
}

void qvx7_AddPointToPath(int32_t index, float x, float y, float z)
{
    if (ValidPath(index)) qvx7_AppendPathPoint(&gPaths[index], x, y, z);
}

void qvx7_AppendPathPoint(Path *path, float x, float y, float z)
{
    qvx7_AppendRecord(path->points, path->numPoints, "a path's points") = PathPoint{x, y, z, 0, 0};
}

void qvx7_AppendPathPoints(Path *path, const PathPoint *points, uint32_t count)
{
    if (!count) return;
    // The new count is summed as size_t so that it cannot wrap at 32 bits before the array is
    // grown. The points are copied with their flags as given.
    path->points = qvx7_ReallocateRecords(path->points, (size_t)path->numPoints + count, "a path's points");
    memcpy(path->points + path->numPoints, points, count * sizeof *points);
    path->numPoints += count;
}

void qvx7_RemovePointFromItsPath(Path *path, int32_t number)
{
    // A null path, a negative number or one past the end does nothing.
    if (!path || number < 0 || (uint32_t)number >= path->numPoints) return;
    qvx7_RemoveRecord(path->points, path->numPoints, (uint32_t)number);
}

void qvx7_ClearPathPoints(Path *path)
{
    free(path->points);
    // Nulling the pointer lets a later free or append treat the path as empty rather than touching
    // freed memory.
    path->points = nullptr;
    path->numPoints = 0;
}

void qvx7_SetPathName(Path *path, const char *name)
{
    qvx7_CopyNameLine(path->name, sizeof path->name, name);
}

// ---------------------------------------------------------------- lookups

Path *qvx7_FirstPathNamed(Path *paths, uint32_t count, const char *name)
{
    for (uint32_t i = 0; i < count; i++) {
        if (qvx7_EqualNameLine(paths[i].name, name, sizeof paths[i].name)) return &paths[i];
    }
    return nullptr;
}

Path *qvx7_GetPathByName(const char *name) { return qvx7_FirstPathNamed(gPaths, gNumPaths, name); }

// ---------------------------------------------------------------- deep copies

Path *qvx7_CopyPaths(const Path *paths, uint32_t count)
{
    if (count == 0) return nullptr;
    Path *copy = qvx7_ReallocateRecords<Path>(nullptr, count, "a copy of the paths");
    // This copies names, owners and the source's point pointers. The loop then gives each copy its
    // own points, so a copy never shares memory with its source.
    memcpy(copy, paths, (size_t)count * sizeof(Path));
    for (uint32_t i = 0; i < count; i++) {
        Path &path = copy[i];
        if (path.numPoints == 0) {
            path.points = nullptr;
            continue;
        }
        size_t bytes = path.numPoints * sizeof(PathPoint);
        path.points = qvx7_ReallocateRecords<PathPoint>(nullptr, path.numPoints, "a copy of a path's points");
        memcpy(path.points, paths[i].points, bytes);
    }
    return copy;
}

void qvx7_FreePaths(Path *paths, uint32_t count)
{
    // Each path's points are freed first, since only the array holds their pointers.
    for (uint32_t i = 0; i < count; i++) free(paths[i].points);
    free(paths);
}

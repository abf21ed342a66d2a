// Moving, snapping, rotating and scaling the selected level-mesh vertices, and measuring the selection.
#pragma once

#include <cstdint>

#include "runtime/qvx_types.h"

// The moves, snaps, turns and scales of the selected vertices are made whole or not at all: one that
// would move a vertex to a place not finite or beyond kCameraFarthestPlace on an axis changes nothing
// (and takes no undo snapshot).
// How many such changes were refused so far: the editor commands' check names a command that asked
// for one, as it names one whose edit it puts back.
uint32_t qvx7_VertexPlacesRefused(void);
// Whether a vertex may be at p: the moves ask it of every place they change, the editor's placing
// tools of each new vertex before they place it. A refusal is counted above.
bool qvx7_VertexPlaceWithinReach(Vector3 p);
// Moves of a run (qvx7_MoveVertices until qvx7_EndMoveRun) share one undo step.
void qvx7_MoveVertices(float dx, float dy, float dz);
void qvx7_EndMoveRun(void);
void qvx7_MoveVerticesWithoutUndo(float dx, float dy, float dz);
void qvx7_AlignVertices(float step);
void qvx7_RotateVertices(float ax, float ay, float az, float cx, float cy, float cz);
void qvx7_ScaleSelection(float fx, float fy, float fz);
void qvx7_ScaleSelectionTo(float sx, float sy, float sz);
void qvx7_SetVerticesPosition(float x, float y, float z);
Vector3 qvx7_GetMeshCentroid(void);
void qvx7_GetSceneBounds(float *minX, float *maxX, float *minY, float *maxY, float *minZ, float *maxZ);

// Recomputes the face normal of every triangle with at least one selected corner.
void qvx7_RecomputeSelectedFaceNormals(void);

// Editor commands. One whose numbers are not all finite, or that would put a vertex where a number
// overflows, changes nothing: a vertex that is not a number could never be drawn, picked or saved again.
void qvx7_ScaleSelectedMesh_3f(float px, float py, float pz);
void qvx7_ScaleSelectedMeshTo_3f(float sx, float sy, float sz);
void qvx7_RotateSelectedMesh_6f(float ax, float ay, float az, float cx, float cy, float cz);
void qvx7_SetMeshPosition_3f(float x, float y, float z);
void qvx7_SetMeshPositionNoUndo_3f(float x, float y, float z);
void qvx7_AlignMesh(void);
char *qvx7_GetMeshBounds__6f(void);
char *qvx7_GetMeshCentroid__3f(void);

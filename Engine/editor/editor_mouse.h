// What the editor's mouse handlers share: the mouse now, the segment under it, the placement plane it
// meets, and the pick box of points drawn on screen.
#pragma once

#include <cstdint>

#include "runtime/qvx_types.h"

// The mouse of one handler pass: global and window-local positions, and the points under it at the
// near plane and the far plane.
struct MouseRay {
    QvxPoint global, local;
    Vector3 nearPoint, farPoint;
};

// The mouse now, read at once rather than at the pass's start: the 3D controller's drag parks the
// cursor between reads.
QvxPoint qvx7_GlobalMouse(void);
// The ray under the global position.
MouseRay qvx7_MouseRayAt(QvxPoint global);
// The near and far points under a window-local position.
void qvx7_SegmentUnderLocal(QvxPoint local, Vector3 *nearPoint, Vector3 *farPoint);

// A drag of the level mesh's vertices is one edit, whatever moves it (a tool or the 3D controller)
// and however many passes it lasts: the undo snapshot is taken before its first change, once a
// press, so that one undo gives back the mesh from before the drag. Call it before each change; the
// press's end keeps the snapshot only when the mesh then differs from it: a drag that changed nothing
// (a turn of one vertex about itself, steps refused at the world's reach, a drag there and back) gives
// the snapshot up, and the undo step before the drag stays.
void qvx7_SnapshotBeforeDragEdit(void);
void qvx7_KeepDragSnapshotIfMeshChanged(void);
// Whether a move of the selection would move any vertex: a drag that moves none takes no snapshot.
bool qvx7_AnyVertexSelected(void);

// The axis that a placement plane keeps constant: 1 (y) for plane 0, 2 (z) for 1, 0 (x) for 2.
int qvx7_PlacementPlaneAxis(int32_t plane);

// Whether the point's projection lies within the vertex pick box around the window-local mouse:
// half of the whole point size on each side, edges included.
bool qvx7_InPickBox(Vector3 p, QvxPoint local);
// Whether picks pass the point over: outside the view frustum when the event picks in the perspective
// view (a 2D view tests every point).
bool qvx7_SkippedOutsideView(Vector3 p);

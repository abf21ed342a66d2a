// Globals of the editor: the mesh tool, the placement planes and grid origin, the 2D views and the
// matrices every view was drawn with, the tooltip and the Lua output kept for the host.
#pragma once

#include <cstdint>

#include "runtime/qvx_types.h"

// MeshTool: what a press, drag and release do (levelingTool). Values below 0 or above 6 are script
// tools, which only report the picked point.
enum {
    kToolEntity = 0,        // objects, lights, particle systems and sound emitters; bones in model editing
    kToolTriangles = 1,     // a click joins a vertex to every selected one, closing triangles
    kToolVertex = 2,        // pick, rectangle selection and dragging of vertices
    kToolPlaceVertex = 3,   // a click places a vertex or selects the one under the mouse
    kToolSplitEdge = 4,     // a click on a vertex splits the edges from the selected vertices to it
    kToolCut = 5,           // a click on a vertex deletes the edges joining it to the selected ones
    kToolPathPoint = 6,     // pick, rectangle selection and dragging of path points
};

// PlacementPlane: the plane a click places and drags on, by the coordinate it keeps constant.
enum { kPlaneY = 0, kPlaneZ = 1, kPlaneX = 2, kPlacementPlanes = 3 };

// EditorView: the quadrants of the four-view layout (view 0 fills the window with four views off).
enum { kViewPerspective = 0, kViewTop = 1, kViewFront = 2, kViewSide = 3, kEditorViews = 4 };

extern int32_t gCurrentPlacementPlane;  // 0 y = offset, 1 z = offset, 2 x = offset
extern uint8_t gAutoSnapPolys;          // new and nudged vertices snap to the grid step
extern uint8_t gUpdatePoseOnIdle;       // the editor's pass poses every object at the game time

// Each plane is the unbounded plane through three corners that all carry its offset; the corners do
// not bound it.
extern Vector3 gTrigPlacementPlanes[kPlacementPlanes][3];
// The grid origin on the current plane's first and second axis, on a step of 4 around the camera.
extern int32_t gPlaneXOffset, gPlaneZOffset;

extern float gViewportSizes[3];  // half-height in world units of the top, front and side views
// What each view was drawn with in the last frame, for the picking conversions.
extern int32_t gViewports[kEditorViews][4];
extern double gModelviews[kEditorViews][16];
extern double gProjections[kEditorViews][16];

extern char gTooltipString[256];   // the tooltip text; empty when nothing is under the mouse
extern uint8_t gOriginSelection;   // the 3D controller's box grabbed by the current press, 1 to 9; 0 none

// The state of the current mouse press, from its first pass to its release.
enum MouseDownMode { kPressUndecided = 0, kPressRectangle = 1, kPressDragging = 2 };
extern int32_t gMouseDownMode;        // MouseDownMode
extern uint8_t gMouseDowning;         // this press has run a tool pass
extern uint8_t gDragUndoTaken;        // this press's drag has taken its one undo snapshot of the level mesh
extern QvxPoint gLastKnownPos;        // window-local mouse at the previous drag pass
extern int32_t gStoredViewport;       // placement plane of the 2D view where a bone was picked; -1 perspective
extern uint8_t drawSelectionRectangle;  // the rubber band is shown, anchored at selStartx, selStarty
extern int32_t selStartx, selStarty;    // window-local pixels
extern uint8_t gTextboxSelection;     // the press grabbed a text box
extern QvxPoint gBeforeOriginClick;   // global mouse where the 3D controller or a text box was grabbed
extern uint8_t pointsHaveZBuffer;     // vertex points are depth-tested, so a vertex behind a triangle loses the pick

extern char *gLuaOutputBuffer;  // Lua output kept for the host; nothing fills it

// What the overlays draw.
extern uint8_t gDrawGrid;                // the grid, the axes and the auxiliary body
extern float gGridColor[3];
extern uint8_t gShowAuxiliaryBody;       // a box standing on the grid to judge sizes by
extern float gAuxiliaryBodyPosition[3];  // the middle of its base
extern float gAuxiliaryBodySize[3];
extern uint8_t gDrawPaths;               // paths are drawn with every tool, not only the path tool
extern float gConeLengths[8];            // drawn cone length of each light

// The 3D controller: a three-axis handle near the top-left corner of the perspective view. Its nine
// pick boxes (each axis's shaft, negative end and positive end) follow gOrigin.
struct OriginBox {
    float min[3];
    float max[3];
};
enum { kOriginBoxes = 9 };
extern Vector3 gOrigin;                      // its centre in the world, placed every frame
extern OriginBox gOriginBoxes[kOriginBoxes]; // box id k is element k - 1
extern uint8_t gOriginVisible;               // shown and grabbable
extern uint8_t gOriginManual;                // drags are reported to the host instead of applied

// Frees the kept Lua output; every global above is back at its start value.
void qvx7_ResetEditorGlobals(void);

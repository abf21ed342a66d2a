// The editor's overlays: what the frame draws over the scene outside the running game (the grid,
// markers, mesh edges and points, selection boxes, paths and lights), and the content of the
// orthographic views. Each returns without drawing in the running game, except the selection
// rectangle and the paths.
#pragma once

// The perspective view's overlays, called by the frame with the camera's matrices loaded.
void qvx7_DrawGridAndAuxiliaryBody(void);
void qvx7_DrawSoundEmitters(void);
void qvx7_DrawMeshEdgesAndVertices(void);
void qvx7_DrawSelectionRectangle(void);
void qvx7_DrawGroupStuff(void);
void qvx7_DrawPaths(void);
void qvx7_DrawLights(void);

// The controller placed near the top-left corner of the perspective view and drawn, while it is
// shown, outside the running game.
void qvx7_DrawOriginStuff(void);

// The level triangles flat, unlit and untextured in the current colour.
void qvx7_DrawAllMeshTrianglesPrimitively(void);

// One orthographic view: the caller has set its viewport, matrices and gCurrentPlacementPlane
// (0 top, 1 front, 2 side). It is drawn without fog and leaves fog off.
void qvx7_DrawAll2DRelevant(void);

// Editor commands that set and read the drawing settings: culling, smoothing, background, fog, point
// and line sizes, and the projection.
#pragma once

void qvx7_SetBackfaceCulling_b(bool on);
void qvx7_SetGLSmoothing_b(bool on);
void qvx7_SetBackgroundColor_3f(float red, float green, float blue);
// The fog's switch, colour, and distances where it starts and where it is whole; distances beyond
// the world's reach (qvx7_CoordinateWithinReach) refuse the call whole.
void qvx7_SetFogInfo_b5f(bool on, float red, float green, float blue, float start, float end);
char *qvx7_GetFogInfo__b5f(void);
// The point size of the mesh's vertices and the width of the editor's lines, in pixels: from 1 to 64,
// the sizes every GL draws as given (a line width of 0 too: no mesh edges); any other number is
// refused and the old size stays.
void qvx7_SetPointSize_f(float size);
char *qvx7_GetPointSize__f(void);
void qvx7_SetLineWidth_f(float width);
char *qvx7_GetLineWidth__f(void);
void qvx7_SetProjection_b5f(bool perspective, float fov, float left, float right, float bottom, float top);
char *qvx7_GetProjection__b5f(void);

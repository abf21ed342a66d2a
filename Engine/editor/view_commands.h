// Editor commands of the mesh tool, the grid, the views and the placement planes, and the two window
// commands that have nothing to do in this program.
#pragma once

#include <cstdint>

void qvx7_SetMeshTool_i(int32_t tool);
void qvx7_SetMeshAutoAligning_b(bool on);
void qvx7_SetMeshAlignmentSize_f(float step);
void qvx7_SetFourViews_b(bool on);
void qvx7_Set2DViewScales_3f(float top, float front, float side);
char *qvx7_Get2DViewScales__3f(void);
// Chooses the plane (its number's remainder by 3) and moves it to the offset; a negative number
// names no plane and changes nothing, as does an offset beyond the world's reach.
void qvx7_SetPlaneInfo_if(int32_t plane, float offset);
// "plane,offset" of the current plane.
char *qvx7_GetPlaneInfo__if(void);
void qvx7_SetDrawingWindow_s(const char *name);
void qvx7_CopyGLToRevWindow_4i(int32_t x, int32_t y, int32_t width, int32_t height);

// Editor commands that set what the overlays and the 3D controller show.
#pragma once

#include <cstdint>

void qvx7_SetMeshZBuffering_b(bool on);
void qvx7_ShowGrid_b(bool on);
void qvx7_SetGridColor_3f(float r, float g, float b);
void qvx7_ShowLights_b(bool on);
// Light 1 to 8; any other number changes nothing, and so does a length beyond the world's reach
// (qvx7_CoordinateWithinReach).
void qvx7_SetLightConeLength_if(int32_t light, float length);
void qvx7_SetPathsVisible_b(bool on);
void qvx7_Set3DControllerVisibility_b(bool on);
void qvx7_Set3DControllerManual_b(bool on);
char *qvx7_Get3DControllerVisibility__b(void);
char *qvx7_Get3DControllerManual__b(void);
void qvx7_SetAuxiliaryBodyVisibility_b(bool on);
// The auxiliary body's size and centre; three numbers not all within the world's reach
// (qvx7_CameraTakesPlace) are refused whole.
void qvx7_SetAuxiliaryBodySize_3f(float x, float y, float z);
void qvx7_SetAuxiliaryBodyPosition_3f(float x, float y, float z);

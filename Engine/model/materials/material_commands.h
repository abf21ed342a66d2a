// Editor command bodies on the level mesh's materials; material numbers n are 1-based.
#pragma once

#include <cstdint>

void qvx7_CreateMaterial_s(const char *name);
void qvx7_DeleteMaterial_i(int32_t n);
void qvx7_SetCurrentMaterialNumber_i(int32_t n);
char *qvx7_GetCurrentMaterialNumber__i(void);
void qvx7_SetMaterialForSelectedMesh_i(int32_t n);
void qvx7_SelectMeshOfMaterial_i(int32_t n);
void qvx7_SetMeshMaterialName_is(int32_t n, const char *name);
char *qvx7_GetMeshMaterialsList__s(void);
char *qvx7_GetMeshMaterialInfo_i_s(int32_t n);
void qvx7_SetMeshMaterialInfo_is(int32_t n, const char *text);

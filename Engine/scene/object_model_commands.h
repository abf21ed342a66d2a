// Editor command bodies on the bones, animations, materials and model of a placed object, named by
// its object name; a missing object, bone or material does nothing or gives the empty text.
#pragma once

#include <cstdint>

void qvx7_SetObjectBoneInfo_2s6f(const char *object, const char *bone, float px, float py, float pz, float rx,
                                 float ry, float rz);
char *qvx7_GetObjectBoneInfo_2s_6f(const char *object, const char *bone);
void qvx7_SetBonesEulersOnly_s(const char *object);
char *qvx7_GetObjectBonesList_s_s(const char *object);
char *qvx7_GetObjectModelPath_s_s(const char *object);
char *qvx7_GetObjectModelAnimOffset_s_i(const char *object);
void qvx7_ReadModelAnimationsFromFile_2si(const char *object, const char *path, int32_t offset);
void qvx7_UpdateObjectBonesAtTime_si(const char *object, int32_t time);
void qvx7_SetObjectMaterialName_sis(const char *object, int32_t n, const char *name);
char *qvx7_GetObjectMaterialsList_s_s(const char *object);
char *qvx7_GetObjectMaterialInfo_si_s(const char *object, int32_t n);
void qvx7_SetObjectMaterialInfo_sis(const char *object, int32_t n, const char *text);

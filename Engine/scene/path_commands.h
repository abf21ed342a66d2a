// Editor commands on the level paths; n is the 1-based path number.
#pragma once

#include <cstdint>

void qvx7_CreatePath_s(const char *name);
void qvx7_DeletePath_i(int32_t n);
void qvx7_SetPathName_is(int32_t n, const char *name);
void qvx7_AddToPath_i(int32_t n);
char *qvx7_GetPathsList__s(void);
char *qvx7_GetPathInfo_i_s(int32_t n);
void qvx7_SetPathInfo_is(int32_t n, const char *text);

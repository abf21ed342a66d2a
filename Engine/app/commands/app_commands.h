// Editor commands of the application: mode, window, mouse, timing, files and Lua execution.
#pragma once

#include <cstdint>

#include <lua.hpp>

void qvx7_Exit(void);
void qvx7_DrawGL(void);
void qvx7_Idle(void);
void qvx7_ResizeGL(void);
void qvx7_SetupWindowVisibility_b(bool show);
void qvx7_SetWindowBounds_4i(int32_t left, int32_t top, int32_t right, int32_t bottom);
int lqvx7_RebuildMacMenubar(lua_State *L);
void qvx7_TellFocus_b(bool focus);
void qvx7_SetMouseView_b(bool on);
void qvx7_SetMode_i(int32_t mode);
int32_t qvx7_GetMode__i(void);
// Turns posing every object's main model at the game time in the editor's passes on or off.
void qvx7_SetAutoBoneUpdating_b(bool on);
void qvx7_ShowWindowTitleBarAndShadow_2b(bool titleBar, bool shadow);
void qvx7_FoolMousePosition_2i(int32_t x, int32_t y);
char *qvx7_IsMouseButtonDown__b(void);
char *qvx7_GetWindowBounds__4i(void);
char *qvx7_GetScreenBounds__2i(void);
char *qvx7_IsFileWritable_s_b(const char *path);
void qvx7_CreateDirectory_s(const char *path);
char *qvx7_GetElapsedSeconds__f(void);
char *qvx7_GetUptime__f(void);
char *qvx7_GetLuaOutput__s(void);
void qvx7_AddFileToLoadedList_s(const char *path);
char *qvx7_RotatePointAroundPoint_9f_3f(float x, float y, float z, float cx, float cy, float cz, float ax,
                                        float ay, float az);
char *qvx7_ExecuteLuaScript_s_i(const char *path);
char *qvx7_ExecuteLua_s_i(const char *text);

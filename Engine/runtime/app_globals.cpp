// Globals of the application shell.
#include "runtime/app_globals.h"

char routePath[1024];
char gameScript[1024];
int32_t editMode = kEditLevel;
int32_t levelingTool = 0;
uint8_t firstTime = 1;
uint8_t gDoIdle = 1;
uint8_t quorvexInitialized = 0;
uint8_t fullscreenGL = 0;

QvxRect screenRect;
QvxRect windowScreenRect;
QvxRect fullscreenRect;
QvxPoint startLoc;
float moLoc[2];

float viewangle, updownangle, zangle;
Vector3 gPlayerPos[4] = {{0, 1, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};

QvxOutputFunc toConsole = nullptr;
QvxOutputFunc toDialog = nullptr;

PlatGL *windowCtx = nullptr;
PlatGL **ctx = nullptr;
PlatGL **gCurGLContext = nullptr;
int32_t myPSN = 0;

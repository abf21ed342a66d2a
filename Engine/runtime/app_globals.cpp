// Globals of the runtime and their reset.
#include "runtime/app_globals.h"

#include <cmath>

#include "platform/physics/physics_kit.h"

char routePath[1024];
char gameScript[1024];
int32_t editMode = kEditLevel;
int32_t levelingTool = 0;
uint8_t gLightsVisibleInEditor = 0;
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

LoadedFileEntry baseLoadedFile = {{0}, nullptr};
GameVariable gGameVariables = {{0}, nullptr, 0, 0, nullptr};

// Each value set here matches its initializer above, so a reset process starts as a fresh one
// does; a global added above needs its line here too.
void qvx7_ResetAppGlobals(void)
{
    routePath[0] = gameScript[0] = '\0';
    editMode = kEditLevel;
    levelingTool = 0;
    gLightsVisibleInEditor = 0;
    firstTime = 1;
    gDoIdle = 1;
    quorvexInitialized = 0;
    fullscreenGL = 0;
    screenRect = windowScreenRect = fullscreenRect = QvxRect{};
    startLoc = QvxPoint{};
    moLoc[0] = moLoc[1] = 0.0f;
    viewangle = updownangle = zangle = 0.0f;
    gPlayerPos[0] = {0, 1, 0};
    gPlayerPos[1] = gPlayerPos[2] = gPlayerPos[3] = {0, 0, 0};
    toConsole = toDialog = nullptr;
    windowCtx = nullptr;
    ctx = gCurGLContext = nullptr;
    myPSN = 0;
    qvx7_ClearLoadedFileList();
    // The list behind the head is freed before the head is zeroed; zeroing first would drop its
    // next pointer and leak every entry.
    qvx7_ClearGameVariables(&gGameVariables.next);
    gGameVariables = GameVariable{{0}, nullptr, 0, 0, nullptr};
}

bool qvx7_CoordinateWithinReach(float c)
{
    // Both 1e6 and -1e6 pass, 1000001 fails, and NaN fails because every comparison with it is
    // false.
    return std::fabs(c) <= kCameraFarthestPlace;
}

bool qvx7_CameraTakesPlace(float x, float y, float z)
{
    return qvx7_CoordinateWithinReach(x) && qvx7_CoordinateWithinReach(y) && qvx7_CoordinateWithinReach(z);
}

bool qvx7_WithinLongestReach(float x, float y, float z)
{
    // This bound is the physics kit's own NEWTON_LONGEST_REACH, not kCameraFarthestPlace, and NaN
    // fails here in the same way.
    return std::fabs(x) <= NEWTON_LONGEST_REACH && std::fabs(y) <= NEWTON_LONGEST_REACH &&
           std::fabs(z) <= NEWTON_LONGEST_REACH;
}

bool qvx7_PlaceCamera(float x, float y, float z)
{
    // A refused place leaves gPlayerPos[0] as it was, so qvx7_SetStandardMatrix never translates
    // by NaN or by a place beyond the world's reach.
    if (!qvx7_CameraTakesPlace(x, y, z)) return false;
    gPlayerPos[0] = {x, y, z};
    return true;
}

// Globals of the runtime: the application's paths, modes, drawable rectangles, camera, output sinks and
// GL context, the list of loaded files and the global game variables.
#pragma once

#include <cstdint>

#include "runtime/file_loaded_list.h"
#include "runtime/qvx_types.h"
#include "runtime/text_game_variables.h"

enum { kEditLevel = 1, kEditModel = 2, kEditGame = 4 };

extern char routePath[1024];    // the application folder followed by "/"
extern char gameScript[1024];   // path of the start script
extern int32_t editMode;        // EditMode: 1 level, 2 model and bones, 4 running game
// The editor's mesh tool (MeshTool in editor/editor_globals.h; 0 works on entities) and whether the
// lights are shown in the editor: set by the editor, read also where the level is drawn and picked.
extern int32_t levelingTool;
extern uint8_t gLightsVisibleInEditor;  // light icons and boxes are drawn and can be picked
extern uint8_t firstTime;       // the first idle pass has not happened yet
extern uint8_t gDoIdle;         // 0 while paused
extern uint8_t quorvexInitialized;
extern uint8_t fullscreenGL;

extern QvxRect screenRect;        // current drawable in global screen coordinates
extern QvxRect windowScreenRect;  // the game window's content in global coordinates
extern QvxRect fullscreenRect;    // (0, 0, display height, display width) of display 0
extern QvxPoint startLoc;         // centre of the drawable
extern float moLoc[2];            // the same centre as floats (horizontal, vertical)

extern float viewangle, updownangle, zangle;  // camera heading, pitch and roll in degrees
extern Vector3 gPlayerPos[4];                 // camera, then the top, front and side view centres

// The camera stays as far out as the physics places a body (1e6 on each axis): its view matrix, mouse
// ray and projections stay finite there.
constexpr float kCameraFarthestPlace = 1e6f;
// Whether the coordinate is within kCameraFarthestPlace (NaN is not): the world's reach, which every
// place and every distance along an axis in the scene keeps to.
bool qvx7_CoordinateWithinReach(float c);
// Whether each coordinate is within the world's reach (qvx7_CoordinateWithinReach).
bool qvx7_CameraTakesPlace(float x, float y, float z);
// Whether each coordinate is at most the widest body the physics takes (NEWTON_LONGEST_REACH; NaN is
// not): the bound a model keeps to from its origin, for its size, box, bone boxes, vertices and path
// points.
bool qvx7_WithinLongestReach(float x, float y, float z);
// Moves the camera to the place when it takes it; otherwise refuses it and the camera stays. Whether
// it moved.
bool qvx7_PlaceCamera(float x, float y, float z);

// The console and dialog sinks; null until start-up installs them.
typedef void (*QvxOutputFunc)(const char *text);
extern QvxOutputFunc toConsole;
extern QvxOutputFunc toDialog;

// The engine's GL context: `windowCtx` holds it; `ctx` and `gCurGLContext` point at `windowCtx`
// once start-up made the context (null before).
struct PlatGL;
extern PlatGL *windowCtx;
extern PlatGL **ctx;
extern PlatGL **gCurGLContext;
extern int32_t myPSN;           // this process, for the front-process test

// The list of files the loaders have read, newest first: the static head record, only its next used.
extern LoadedFileEntry baseLoadedFile;

// The global game variables: the static head record, whose next field starts the list.
extern GameVariable gGameVariables;

// Frees the loaded-file list and the global game variables and returns every global above to its start
// value: no paths, level editing, no sinks, no GL context (the platform closes the context itself).
void qvx7_ResetAppGlobals(void);

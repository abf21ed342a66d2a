// The engine's initialisation and its clean-up.
#include "app/startup/startup.h"
#include "model/model_globals.h"

#include <cstdio>
#include <cstdlib>

#include "app/level/level_globals.h"
#include "app/script/lua_state.h"
#include "mesh/mesh_primitives.h"
#include "model/animation/animation_player.h"
#include "model/bones/bone_codes.h"
#include "model/gl/fonts.h"
#include "model/gl/gl_caps.h"
#include "model/materials/material_list.h"
#include "model/model_cache.h"
#include "physics/contacts.h"
#include "physics/newton_world.h"
#include "physics/physics_globals.h"
#include "render/render_resources.h"
#include "runtime/app_globals.h"
#include "runtime/lua/lua_globals.h"
#include "scene/groups/groups.h"
#include "scene/lights.h"
#include "scene/scene_clear.h"
#include "scene/scene_globals.h"

void qvx7_Init(void)
{
    snprintf(currentLevelFolder, sizeof currentLevelFolder, "%s", routePath);
    qvx7_MakeRenderResources();  // the quadrics and the identity index list
    qvx7_InitLights();
    qvx7_MakeCollisionQueue();  // room for 64 contacts
    qvx7_InitRootGroup();       // the eight lights and the camera
    qvx7_MakeMeshArrays();      // the level mesh: room for 16 vertices, edges and triangles
    qvx7_InitDefaultFont();
    qvx7_InitLevelMaterialsAndBones();  // material 0 "Default" and bone 0 "None"
    qvx7_InitBoneCodeTable();           // the one code "None"
    qvx7_InitLua();             // runs Data/Scripts/core.lua, before the physics world exists
    qvx7_InstallContactCallbacks();
    qvx7_InitNewtonWorld();
    quorvexInitialized = 1;
    qvx7_LoadGLExtensions();
}

// Frees the engine. It runs once, from the teardown after the event loop returned, so that no
// script is still running in the Lua state it closes; a second call does nothing.
void qvx7_CleanUpAndExit(void)
{
    if (!quorvexInitialized)
        return;
    quorvexInitialized = 0;
    qvx7_ReturnToNothing(true);
    qvx7_ResetPhysicsGlobals();
    free(gFonts);
    gFonts = nullptr;
    gNumFonts = 0;
    qvx7_ResetSceneGlobals();
    qvx7_ResetLevelGlobals();
    qvx7_FreeLevelMaterialsAndBones();
    qvx7_FreeBoneCodeTable();
    qvx7_FreeRenderResources();
    qvx7_CloseLua();
}

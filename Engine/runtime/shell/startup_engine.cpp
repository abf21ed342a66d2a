// The engine's initialisation and its clean-up.
#include "runtime/shell/startup.h"

#include <cstdlib>

#include "mesh/mesh_primitives.h"
#include "model/animation/animation_player.h"
#include "model/bones/bone_codes.h"
#include "model/gl/fonts.h"
#include "model/gl/gl_caps.h"
#include "model/materials/material_list.h"
#include "model/model_cache.h"
#include "physics/box_tree.h"
#include "physics/newton_world.h"
#include "render/mesh_draw_arrays.h"
#include "runtime/app_globals.h"
#include "runtime/lua/lua_state.h"
#include "scene/paths.h"
#include "scene/textbox.h"

void qvx7_Init(void)
{
    qvx7_MakeMeshArrays();      // the level mesh: room for 16 vertices, edges and triangles
    qvx7_InitDefaultFont();
    qvx7_InitLevelMaterialsAndBones();  // material 0 "Default" and bone 0 "None"
    qvx7_InitBoneCodeTable();           // the one code "None"
    qvx7_InitLua();             // runs Data/Scripts/core.lua, before the physics world exists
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
    // The parts of the full scene clear that exist: level paths, text boxes, the models; then the
    // level's materials and bones.
    qvx7_DeleteAllPaths();
    qvx7_FreeTextboxes();
    qvx7_ClearModelCache();
    qvx7_FreeGlobalAnimations();
    qvx7_FreeLevelMaterialsAndBones();
    qvx7_FreeBoneCodeTable();
    qvx7_FreeAABBTree();        // the level's box tree below its static root
    qvx7_FreeMeshRenderArrays();
    free(gFonts);
    gFonts = nullptr;
    gNumFonts = 0;
    qvx7_CloseLua();
}

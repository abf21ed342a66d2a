// The game-script API: the 53 script functions registered as globals of every Lua state built.
#include "app/script/script_api.h"

#include "app/script/object_info.h"
#include "app/script/particle_info.h"
#include "app/script/script_collision.h"
#include "app/script/script_files.h"
#include "app/script/script_group_path_textbox.h"
#include "app/script/script_input.h"
#include "app/script/script_light_camera.h"
#include "app/script/script_make.h"
#include "app/script/script_material_bone.h"
#include "app/script/script_other.h"
#include "app/script/script_scene_info.h"
#include "app/script/script_sound_emitter.h"
#include "mesh/mesh_draw_line.h"

// Each name becomes a Lua global in this order, so a repeated name would end up bound to the later
// entry. The bound comes from kGameScriptFunctions in the header, so adding an entry means raising
// that count, or the initializer no longer compiles.
const GameScriptFunction GameScriptApi[kGameScriptFunctions] = {
    {"loadScript", l_loadScript},
    {"loadFont", l_loadFont},
    {"loadLevel", l_loadLevel},
    {"saveLevel", l_saveLevel},
    {"saveMesh", l_saveMesh},
    {"saveTexture", l_saveTexture},
    {"lineCollision", l_lineCollision},
    {"drawLine", l_drawLine},
    {"drawVertex", l_drawVertex},
    {"make", l_make},
    {"delete", l_delete},
    {"newtonPass", l_newtonPass},
    {"get", l_get},
    {"passed", l_passed},
    {"time", l_time},
    {"key", l_key},
    {"input", l_input},
    {"ascii", l_ascii},
    {"click", l_click},
    {"quit", l_quit},
    {"beep", l_beep},
    {"loadMesh", l_loadMesh},
    {"dirToAngles", l_dirToAngles},
    {"getMaterialInfo", l_getMaterialInfo},
    {"setMaterialInfo", l_setMaterialInfo},
    {"getPathInfo", l_getPathInfo},
    {"setPathInfo", l_setPathInfo},
    {"getCameraInfo", l_getCameraInfo},
    {"setCameraInfo", l_setCameraInfo},
    {"getObjectInfo", l_getObjectInfo},
    {"setObjectInfo", l_setObjectInfo},
    {"getBoneInfo", l_getBoneInfo},
    {"setBoneInfo", l_setBoneInfo},
    {"getLightInfo", l_getLightInfo},
    {"setLightInfo", l_setLightInfo},
    {"getGroupInfo", l_getGroupInfo},
    {"setGroupInfo", l_setGroupInfo},
    {"getParticleInfo", l_getParticleInfo},
    {"setParticleInfo", l_setParticleInfo},
    {"getParticle_emitterInfo", l_getParticle_emitterInfo},
    {"setParticle_emitterInfo", l_setParticle_emitterInfo},
    {"getSound_emitterInfo", l_getSound_emitterInfo},
    {"setSound_emitterInfo", l_setSound_emitterInfo},
    {"getSceneInfo", l_getSceneInfo},
    {"setSceneInfo", l_setSceneInfo},
    {"getText_boxInfo", l_getText_boxInfo},
    {"setText_boxInfo", l_setText_boxInfo},
    {"drawToTexture", l_drawToTexture},
    {"loadTexture", l_loadTexture},
    {"loadSound", l_loadSound},
    {"render", l_render},
    {"pause", l_pause},
    {"parseFluid", l_parseFluid},
};

// The state is not read and nothing is pushed; the return of 0 tells Lua the call yields no
// values.
int l_notBuiltYet(lua_State *L)
{
    return 0;
}

// Call on a state before running scripts that use these names; each global is set with
// lua_setfield, which overwrites any earlier value of that name.
void qvx7_LinkLuaAndC(lua_State *L)
{
    // Walks every table entry, pushing the C function as a Lua function and storing it in the
    // globals table under its name.
    for (const GameScriptFunction &entry : GameScriptApi) {
        lua_pushcfunction(L, entry.function);
        lua_setfield(L, LUA_GLOBALSINDEX, entry.name);
    }
}

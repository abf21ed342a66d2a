// The game-script API: the 53 script functions registered as globals of every Lua state built.
#include "runtime/lua/script_api.h"

#include "mesh/mesh_draw_line.h"
#include "runtime/lua/script_collision.h"
#include "runtime/lua/script_files.h"
#include "runtime/lua/script_input.h"
#include "runtime/lua/script_other.h"
#include "scene/script/object_info.h"
#include "scene/script/particle_info.h"
#include "scene/script/script_make.h"

// Pairs of script name and C function, registered in this order. A name bound to l_notBuiltYet is
// still defined, so a script that calls it raises no error and only gets no results.
const GameScriptFunction GameScriptApi[kGameScriptFunctions] = {
    {"loadScript", l_loadScript},
    {"loadFont", l_notBuiltYet},
    {"loadLevel", l_notBuiltYet},
    {"saveLevel", l_notBuiltYet},
    {"saveMesh", l_notBuiltYet},
    {"saveTexture", l_notBuiltYet},
    {"lineCollision", l_lineCollision},
    {"drawLine", l_drawLine},
    {"drawVertex", l_drawVertex},
    {"make", l_make},
    {"delete", l_delete},
    {"newtonPass", l_notBuiltYet},
    {"get", l_get},
    {"passed", l_passed},
    {"time", l_time},
    {"key", l_key},
    {"input", l_input},
    {"ascii", l_ascii},
    {"click", l_click},
    {"quit", l_quit},
    {"beep", l_beep},
    {"loadMesh", l_notBuiltYet},
    {"dirToAngles", l_dirToAngles},
    {"getMaterialInfo", l_notBuiltYet},
    {"setMaterialInfo", l_notBuiltYet},
    {"getPathInfo", l_notBuiltYet},
    {"setPathInfo", l_notBuiltYet},
    {"getCameraInfo", l_notBuiltYet},
    {"setCameraInfo", l_notBuiltYet},
    {"getObjectInfo", l_getObjectInfo},
    {"setObjectInfo", l_setObjectInfo},
    {"getBoneInfo", l_notBuiltYet},
    {"setBoneInfo", l_notBuiltYet},
    {"getLightInfo", l_notBuiltYet},
    {"setLightInfo", l_notBuiltYet},
    {"getGroupInfo", l_notBuiltYet},
    {"setGroupInfo", l_notBuiltYet},
    {"getParticleInfo", l_getParticleInfo},
    {"setParticleInfo", l_setParticleInfo},
    {"getParticle_emitterInfo", l_getParticle_emitterInfo},
    {"setParticle_emitterInfo", l_setParticle_emitterInfo},
    {"getSound_emitterInfo", l_notBuiltYet},
    {"setSound_emitterInfo", l_notBuiltYet},
    {"getSceneInfo", l_notBuiltYet},
    {"setSceneInfo", l_notBuiltYet},
    {"getText_boxInfo", l_notBuiltYet},
    {"setText_boxInfo", l_notBuiltYet},
    {"drawToTexture", l_notBuiltYet},
    {"loadTexture", l_notBuiltYet},
    {"loadSound", l_loadSound},
    {"render", l_render},
    {"pause", l_pause},
    {"parseFluid", l_parseFluid},
};

// Ignores its arguments and returns no results, so in Lua the call evaluates to nil.
int l_notBuiltYet(lua_State *L)
{
    return 0;
}

// Each entry becomes a global of L. A global of the same name already set in L is overwritten, and
// so is an earlier entry with the same name. Globals belong to one state, so every state built
// needs this call again.
void qvx7_LinkLuaAndC(lua_State *L)
{
    for (const GameScriptFunction &entry : GameScriptApi) {
        // lua_setfield pops the pushed function into the globals table, so the stack is left as it
        // was.
        lua_pushcfunction(L, entry.function);
        lua_setfield(L, LUA_GLOBALSINDEX, entry.name);
    }
}

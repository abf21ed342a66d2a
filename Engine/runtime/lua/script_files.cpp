// Game-script functions that load and save files relative to the application folder.
#include "runtime/lua/script_files.h"

#include "runtime/app_globals.h"
#include "runtime/lua/lua_exec.h"
#include "runtime/lua/script_args.h"
#include "runtime/text_helpers.h"
#include "scene/sound/sound_samples.h"

// The path is held whole, never cut, so that a long path cannot name a different file.
std::string qvx7_ScriptFullPath(const char *path)
{
    std::string full = std::string(routePath) + path;
    qvx7_FixPathString(&full[0]);
    return full;
}

// loadScript(path): runs the Lua file in the engine's state; a missing file is reported. Past the
// nesting limit the call raises a Lua error in the calling script.
int l_loadScript(lua_State *L)
{
    if (qvx7_ScriptNestingIsFull())
        return luaL_error(L, "%s", kScriptNestingMessage);
    std::string path = qvx7_ScriptFullPath(qvx7_ArgText(L, 1));
    qvx7_ExecuteLuaScript(path.c_str());
    return 0;
}

int l_loadSound(lua_State *L)
{
    qvx7_LoadSoundSample(qvx7_ArgText(L, 1));
    return 0;
}

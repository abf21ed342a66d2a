// Game-script functions that load and save files relative to the application folder.
#include "app/script/script_files.h"

#include "app/level/level_files.h"
#include "app/level/level_paths.h"
#include "app/level/level_save_rule.h"
#include "mesh/mesh_globals.h"
#include "meshfiles/mesh_import.h"
#include "meshfiles/text_model_file.h"
#include "model/gl/textures.h"
#include "render/texture_png.h"
#include "runtime/app_globals.h"
#include "runtime/file_helpers.h"
#include "runtime/lua/lua_exec.h"
#include "runtime/lua/script_args.h"
#include "runtime/text_helpers.h"
#include "scene/sound/sound_samples.h"
#include "scene/textbox.h"

// The path is held whole, never cut, so that a long path cannot name a different file.
std::string qvx7_ScriptFullPath(const char *path)
{
    std::string full = std::string(routePath) + path;
    qvx7_FixPathString(&full[0]);
    return full;
}

// loadScript(path): runs the Lua file in the engine's state; a missing file is reported. The path is
// taken from the application folder, or as a full path inside it, as loadLevel takes a folder. Past
// the nesting limit the call raises a Lua error in the calling script.
int l_loadScript(lua_State *L)
{
    if (qvx7_ScriptNestingIsFull())
        return luaL_error(L, "%s", kScriptNestingMessage);
    std::string path = qvx7_ScriptFullPath(qvx7_LevelFolderFromRoute(qvx7_ArgText(L, 1)).c_str());
    if (!qvx7_ExecuteLuaScript(path.c_str())) qvx7_NoteScriptFileNotRead(path.c_str());
    return 0;
}

namespace {

enum { kScriptPathChars = 1023, kTexturePathChars = 2047 };  // longest full paths these functions take

// The full path, or false after the missing-file message when it is longer than the limit: a path
// cut short could name a different file.
bool FullPathThatFits(const char *path, std::string *full, size_t limit = kScriptPathChars)
{
    *full = qvx7_ScriptFullPath(path);
    if (full->size() <= limit) return true;
    qvx7_ErrorFileNotFound(full->c_str());
    return false;
}

}  // namespace

// loadFont(first image, second image)
int l_loadFont(lua_State *L)
{
    qvx7_AddFont(qvx7_ArgText(L, 1), qvx7_ArgText(L, 2));
    return 0;
}

// loadLevel(level folder name): from the application folder, or a full path inside it.
int l_loadLevel(lua_State *L)
{
    std::string folder;
    if (FullPathThatFits((qvx7_LevelFolderFromRoute(qvx7_ArgText(L, 1)) + kDirectoryDevider).c_str(), &folder))
        qvx7_LoadLevel(folder.c_str());
    return 0;
}

// saveLevel(level folder name): true when the level was saved, false when it was not (the console
// says why).
int l_saveLevel(lua_State *L)
{
    lua_pushboolean(L, qvx7_SaveLevel(qvx7_ArgText(L, 1)));
    return 1;
}

// saveMesh(file path): the level mesh as a text model file at scale 1; true when written, false when
// not (the console says why).
int l_saveMesh(lua_State *L)
{
    std::string path;
    lua_pushboolean(L, FullPathThatFits(qvx7_ArgText(L, 1), &path) && qvx7_Export_Quorvex_Mdl(path.c_str(), 1.0f) == 1);
    return 1;
}

// saveTexture(texture name, file path): the texture's image as a PNG file with alpha. A name that
// names no texture writes nothing: there is no image to write.
int l_saveTexture(lua_State *L)
{
    const GLuint glId = qvx7_GetTextureByName(qvx7_ArgText(L, 1));
    std::string path;
    if (glId && FullPathThatFits(qvx7_ArgText(L, 2), &path))
        qvx7_SaveTextureToPNG(path.c_str(), true, glId);
    return 0;
}

// loadTexture(file path): once per path; the path is used as it is, quotes and all.
int l_loadTexture(lua_State *L)
{
    std::string path;
    if (!FullPathThatFits(qvx7_ArgText(L, 1), &path, kTexturePathChars)) return 0;
    if (qvx7_LoadTextureForEditor(qvx7_PathWithoutRoutePath(path.c_str())) == kTextureMissing)
        qvx7_ErrorFileNotFound(path.c_str());
    return 0;
}

// loadMesh(file path): imports the file into the level mesh at scale 1, whatever its kind.
int l_loadMesh(lua_State *L)
{
    std::string path;
    if (FullPathThatFits(qvx7_ArgText(L, 1), &path)) qvx7_ImportModelWithAutoDetect(path.c_str(), 1.0f);
    else qvx7_RecordMeshImport(path, MeshImportOutcome::kNotOpened);  // a level load keeps the script that loads it
    return 0;
}

// loadSound(file path): decoded into a sample once per path; the path is used as the script gave it.
int l_loadSound(lua_State *L)
{
    qvx7_LoadSoundSample(qvx7_ArgText(L, 1));
    return 0;
}

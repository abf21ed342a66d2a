// Pieces the fuzz targets share: a scratch folder for readers that take a path, and a Lua state with
// the kit's modules for the targets that go through the script interface.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <ftw.h>
#include <unistd.h>

#include <lua.hpp>

#include "platform/guikit/modules/kit_modules.h"
#include "platform/guikit/tovra/tovra.h"

inline std::string &fuzz_ScratchFolder()
{
    static std::string folder;
    return folder;
}

inline int fuzz_RemoveEntry(const char *path, const struct stat *, int, struct FTW *)
{
    return remove(path);
}

inline void fuzz_RemoveScratchFolder()
{
    nftw(fuzz_ScratchFolder().c_str(), fuzz_RemoveEntry, 8, FTW_DEPTH | FTW_PHYS);
}

// A path in this process's own scratch folder (made on first use, under $TMPDIR or /tmp, and
// removed at exit).
inline std::string fuzz_ScratchPath(const char *name)
{
    std::string &folder = fuzz_ScratchFolder();
    if (folder.empty()) {
        const char *tmp = getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/qvx-fuzz-XXXXXX";
        if (!mkdtemp(&pattern[0])) abort();
        folder = pattern + "/";
        atexit(fuzz_RemoveScratchFolder);
    }
    return folder + name;
}

inline void fuzz_WriteFile(const std::string &path, const uint8_t *data, size_t size)
{
    FILE *f = fopen(path.c_str(), "wb");
    if (!f) abort();
    if (size && fwrite(data, 1, size, f) != size) abort();
    fclose(f);
}

// One state for the whole run, with the standard libraries, lzo, gzip and tovraLua.
inline lua_State *fuzz_KitState()
{
    static lua_State *L = nullptr;
    if (!L) {
        L = luaL_newstate();
        luaL_openlibs(L);
        luaopen_lzo(L);
        luaopen_gzip(L);
        tovra_OpenIoString(L);
        tovra_OpenTable(L);
        lua_settop(L, 0);
    }
    return L;
}

// Calls the Lua function `code` evaluates to with the input as its one argument, protected: a Lua
// error is a refused input, not a fault. A full collection afterwards frees what the input made
// (and runs the __gc of its handles), so libFuzzer's leak check does not take Lua's garbage for a leak.
inline void fuzz_CallWithInput(const char *code, const uint8_t *data, size_t size)
{
    lua_State *L = fuzz_KitState();
    if (luaL_loadstring(L, code) || lua_pcall(L, 0, 1, 0)) {
        fprintf(stderr, "fuzz: %s\n", lua_tostring(L, -1));
        abort();
    }
    lua_pushlstring(L, reinterpret_cast<const char *>(data), size);
    lua_pcall(L, 1, 0, 0);
    lua_settop(L, 0);
    lua_gc(L, LUA_GCCOLLECT, 0);
}

// The object property functions against a bare Lua C function in the same run, and making and
// deleting many objects of one model.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <lua.hpp>

#include "app/script/object_info.h"
#include "model/model_cache.h"
#include "model_scene.h"
#include "physics/contacts.h"
#include "physics/newton_world.h"
#include "physics/object_body.h"
#include "physics/physics_globals.h"
#include "runtime/app_globals.h"
#include "scene/groups/groups.h"
#include "scene/lights.h"
#include "scene/objects/human_ops.h"
#include "scene/scene_clear.h"

namespace {

// The text of a unit box model.
std::string CrateModelText()
{
    std::string text = "Quorvex Mdl\n0\n#Author: bench\n#Date: today\n#Notes: a crate\n#PNG: 0\n\n#Bones:\n0\n#Vertices:\n8\n";
    for (int v = 0; v < 8; v++)
        text += std::to_string(660 * (v >> 2 & 1)) + "," + std::to_string(660 * (v >> 1 & 1)) + "," +
                std::to_string(660 * (v & 1)) + ",0\n";
    text += "#Paths:\n0\n#Groups:\n0\n#BoneOrientations:\n0\n#Edges:\n0\n#Materials:\n1\nWood\n1\nsmooth=0\n2\n"
            "0,2,6,0,0,1,0,1,1\n0,6,4,0,0,1,0,1,1\n#Animations:\n0\n";
    return text;
}

// The crate in a temporary models folder; routePath points at its application folder.
struct CrateScene : ModelScene {
    CrateScene() : ModelScene("/tmp/qvx_scene_bench_XXXXXX", "crate.wtf", CrateModelText()) {}
};

int bareThreeNumbers(lua_State *L)
{
    lua_pushnumber(L, lua_tonumber(L, 1));
    lua_pushnumber(L, lua_tonumber(L, 2));
    lua_pushnumber(L, 0.5);
    return 3;
}

int bareSetter(lua_State *L)
{
    benchmark::DoNotOptimize(lua_tonumber(L, 3) + lua_tonumber(L, 4) + lua_tonumber(L, 5));
    return 0;
}

// Runs `call` 1000 times from Lua per iteration; the function is the global f.
void RunLuaLoop(benchmark::State &state, lua_CFunction f, const char *call)
{
    CrateScene scene;
    qvx7_AddHuman("crate.wtf", kShapeBox);
    lua_State *L = luaL_newstate();
    luaL_openlibs(L);
    lua_register(L, "f", f);
    std::string chunk = std::string("local f = f for i = 1, 1000 do ") + call + " end";
    luaL_loadstring(L, chunk.c_str());
    const int loop = luaL_ref(L, LUA_REGISTRYINDEX);
    for (auto _ : state) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, loop);
        lua_call(L, 0, 0);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    lua_close(L);
}

void BM_GetObjectInfoPosition(benchmark::State &state) { RunLuaLoop(state, l_getObjectInfo, "f(1, 17)"); }
void BM_BareGetter(benchmark::State &state) { RunLuaLoop(state, bareThreeNumbers, "f(1, 17)"); }
void BM_SetObjectInfoPosition(benchmark::State &state) { RunLuaLoop(state, l_setObjectInfo, "f(1, 17, i, 2, 3)"); }
void BM_BareSetter(benchmark::State &state) { RunLuaLoop(state, bareSetter, "f(1, 17, i, 2, 3)"); }
BENCHMARK(BM_GetObjectInfoPosition);
BENCHMARK(BM_BareGetter);
BENCHMARK(BM_SetObjectInfoPosition);
BENCHMARK(BM_BareSetter);

// Makes objects of one cached model, each placed on a grid as a level does (objects piled on one
// spot would make the physics broadphase pair every body with every other), then deletes them
// from the last.
void BM_MakeAndDeleteObjects(benchmark::State &state)
{
    CrateScene scene;
    const int count = (int)state.range(0);
    for (auto _ : state) {
        for (int i = 0; i < count; i++) {
            Human *o = qvx7_AddHuman("crate.wtf", kShapeBox);
            o->position[0] = 2.0f * (float)(i % 100);
            o->position[2] = 2.0f * (float)(i / 100);
            qvx7_SetEntityMatrixFromAnglesAndPos(o->entity);
        }
        while (gNumObjects) qvx7_RemoveHuman(&gObjects[gNumObjects - 1]);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_MakeAndDeleteObjects)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

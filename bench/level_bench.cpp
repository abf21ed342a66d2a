// Saving and loading a level of 1,000 objects, and writing and importing a 100,352-triangle level
// mesh as a text model file, each beside the plain write or read of the same bytes; how the cost of
// making objects and of loading a level grows with the number of objects (one count a process).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/level/level_files.h"
#include "app/script/lua_state.h"
#include "mesh/mesh_fixtures.h"
#include "meshfiles/text_model_file.h"
#include "paired_rounds.h"
#include "model/bones/bone_codes.h"
#include "model/materials/material_list.h"
#include "model/model_cache.h"
#include "physics/contacts.h"
#include "physics/newton_world.h"
#include "physics/physics_globals.h"
#include "platform/egl_offscreen.h"
#include "platform/plat_file.h"
#include "platform/plat_memory.h"
#include "runtime/app_globals.h"
#include "runtime/file_helpers.h"
#include "runtime/lua/lua_exec.h"
#include "runtime/lua/lua_globals.h"
#include "scene/groups/groups.h"
#include "scene/lights.h"
#include "scene/objects/human_ops.h"
#include "scene/scene_clear.h"
#include "scene/scene_globals.h"

namespace {

const int kObjects = 1000;
const int kGridSide = 224;  // 224 x 224 quads, two triangles each: 100,352 triangles

// A crate model and an empty level folder in a temporary application folder, the physics world, a
// GL context for the light states, and the engine's Lua state with the game's core definitions.
struct LevelScene {
    std::string root;
    bool haveCoreScript;  // the script names (qvx7_object, ...) that make and the level scripts use
    LevelScene()
    {
        char name[] = "/tmp/qvx_level_bench_XXXXXX";
        root = std::string(mkdtemp(name)) + "/";
        system(("mkdir -p '" + root + "Data/WTF' '" + root + "Data/Levels/bench'").c_str());
        snprintf(routePath, sizeof routePath, "%s", root.c_str());
        std::string text = "Quorvex Mdl\n0\n#Author: bench\n#Date: today\n#Notes: a crate\n#PNG: 0\n\n#Bones:\n0\n#Vertices:\n8\n";
        for (int v = 0; v < 8; v++)
            text += std::to_string(660 * (v >> 2 & 1)) + "," + std::to_string(660 * (v >> 1 & 1)) + "," +
                    std::to_string(660 * (v & 1)) + ",0\n";
        text += "#Materials:\n1\nWood\n1\nsmooth=0\n2\n0,2,6,0,0,1,0,1,1\n0,6,4,0,0,1,0,1,1\n#Animations:\n0\n";
        qvx7_WriteWholeFile((root + "Data/WTF/crate.wtf").c_str(), text.data(), text.size());
        char err[256];
        if (!egl_OffscreenIsCurrent()) egl_OffscreenCreate(64, 64, err, sizeof err);
        ResetMesh();
        qvx7_InitLevelMaterialsAndBones();
        qvx7_InitBoneCodeTable();
        qvx7_InitLights();
        qvx7_InitRootGroup();
        qvx7_MakeCollisionQueue();
        qvx7_InstallContactCallbacks();
        qvx7_InitNewtonWorld();
        qvx7_InitLua();
        // The build names the source folder: __FILE__ may be relative to the build folder.
        haveCoreScript = qvx7_ExecuteLuaScript(QVX_SOURCE_DIR "Data/Scripts/core.lua");
        gMeshFile[0] = '\0';
    }
    ~LevelScene()
    {
        qvx7_ReturnToNothing(false);
        qvx7_CloseLua();
        qvx7_ClearModelCache();
        qvx7_ResetSceneGlobals();
        qvx7_ResetPhysicsGlobals();
        system(("rm -rf '" + root + "'").c_str());
    }
    std::string Path(const char *name) const { return root + name; }
};

void MakeObjects()
{
    for (int i = 0; i < kObjects; i++) {
        Human *o = qvx7_AddHuman("crate.wtf", kShapeBox);
        o->position[0] = 3.0f * float(i % 40);  // apart, so that no two bodies touch
        o->position[2] = 3.0f * float(i / 40);
    }
}

void BM_SaveLevelOf1000Objects(benchmark::State &state)
{
    LevelScene scene;
    MakeObjects();
    for (auto _ : state) qvx7_SaveLevel("Data/Levels/bench");
}
BENCHMARK(BM_SaveLevelOf1000Objects)->Unit(benchmark::kMillisecond);

void BM_LoadLevelOf1000Objects(benchmark::State &state)
{
    LevelScene scene;
    MakeObjects();
    qvx7_SaveLevel("Data/Levels/bench");
    const std::string folder = scene.Path("Data/Levels/bench/");
    for (auto _ : state) qvx7_LoadLevel(folder.c_str());
    state.counters["objects"] = double(gNumObjects);
}
BENCHMARK(BM_LoadLevelOf1000Objects)->Unit(benchmark::kMillisecond);

// The reference of the load: the same clear and the same script text, run from memory.
void BM_ReferenceRunLevelTextOf1000Objects(benchmark::State &state)
{
    LevelScene scene;
    MakeObjects();
    qvx7_SaveLevel("Data/Levels/bench");
    std::string text;
    plat_ReadFileToString(scene.Path("Data/Levels/bench/load script.lua").c_str(), &text);
    for (auto _ : state) {
        qvx7_ReturnToNothing(false);
        qvx7_ExecuteLua(text.c_str());
    }
    state.counters["objects"] = double(gNumObjects);
}
BENCHMARK(BM_ReferenceRunLevelTextOf1000Objects)->Unit(benchmark::kMillisecond);

void BM_SaveMeshOf100kTriangles(benchmark::State &state)
{
    LevelScene scene;
    MakeGrid(kGridSide);
    const std::string path = scene.Path("Data/Levels/bench/mesh.wtf");
    for (auto _ : state) qvx7_Export_Quorvex_Mdl(path.c_str(), 1.0f);
    state.counters["triangles"] = double(gNumTriangles);
}
BENCHMARK(BM_SaveMeshOf100kTriangles)->Unit(benchmark::kMillisecond);

// The import appends, so every pass starts from an empty level mesh; it ends with the level rebuild
// (normals, draw arrays, box tree, physics body).
void BM_ImportMeshOf100kTriangles(benchmark::State &state)
{
    LevelScene scene;
    MakeGrid(kGridSide);
    const std::string path = scene.Path("Data/Levels/bench/mesh.wtf");
    qvx7_Export_Quorvex_Mdl(path.c_str(), 1.0f);
    for (auto _ : state) {
        state.PauseTiming();
        ResetMesh();
        state.ResumeTiming();
        qvx7_Import_Quorvex_Mdl(path.c_str(), 1.0f);
    }
    state.counters["triangles"] = double(gNumTriangles);
}
BENCHMARK(BM_ImportMeshOf100kTriangles)->Unit(benchmark::kMillisecond);

// The references: the same file's bytes written whole, then read whole.
void ReferenceFile(const LevelScene &scene, std::string *bytes, std::string *path)
{
    MakeGrid(kGridSide);
    *path = scene.Path("Data/Levels/bench/mesh.wtf");
    qvx7_Export_Quorvex_Mdl(path->c_str(), 1.0f);
    plat_ReadFileToString(path->c_str(), bytes);
}

void BM_ReferenceWriteMeshBytes(benchmark::State &state)
{
    LevelScene scene;
    std::string bytes, path;
    ReferenceFile(scene, &bytes, &path);
    for (auto _ : state) qvx7_WriteWholeFile(path.c_str(), bytes.data(), bytes.size());
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_ReferenceWriteMeshBytes)->Unit(benchmark::kMillisecond);

void BM_ReferenceReadMeshBytes(benchmark::State &state)
{
    LevelScene scene;
    std::string bytes, path;
    ReferenceFile(scene, &bytes, &path);
    for (auto _ : state) {
        std::string again;
        plat_ReadFileToString(path.c_str(), &again);
        benchmark::DoNotOptimize(again.data());
    }
}
BENCHMARK(BM_ReferenceReadMeshBytes)->Unit(benchmark::kMillisecond);

// A script that makes n crates with make and sets each one's place on a grid, as a level script
// does (objects left on one spot would make the physics broadphase pair every body with every
// other); with names, every tenth crate gets a name of its own.
std::string MakeCratesScript(int n, bool withNames)
{
    return "for i = 0, " + std::to_string(n - 1) +
           " do\n"
           "\tlocal o = make(qvx7_object, 'crate')\n"
           "\tsetObjectInfo(o, QVX7_POSITION, 3 * (i % 100), 0, 3 * math.floor(i / 100))\n" +
           (withNames ? "\tif i % 10 == 0 then setObjectInfo(o, QVX7_NAME, 'door' .. i) end\n" : "") + "end\n";
}

// How the cost of making objects and of loading a level grows with their number: one count a process,
// named by the argument, its work done once and timed in thread CPU time. A count run after others in
// the same process would find the heap and the physics world as they left them, which flatters the
// small counts; tools/object_curve.sh runs each count in a fresh process, round by round, and takes
// the ratios and the instruction counts (callgrind, collecting inside TimedWork only).
const int kCurveCounts[] = {1000, 3000, 8000, 10000};

__attribute__((noinline)) void TimedWork(const std::function<void()> &work) { work(); }

// Times one run of work, reports it as the iteration's time, and sets the counters objects (what
// the work left, to check that it did it) and load.
void RunOneCount(benchmark::State &state, const std::function<void()> &work)
{
    for (auto _ : state) {
        const double before = ThreadSeconds();
        TimedWork(work);
        state.SetIterationTime(ThreadSeconds() - before);
    }
    state.counters["objects"] = double(gNumObjects);
    state.counters["load"] = LoadAverage();
}

void BM_MakeObjects(benchmark::State &state)
{
    plat_KeepFreedMemoryForReuse();  // as the program does at start-up
    LevelScene scene;
    if (!scene.haveCoreScript) return state.SkipWithError("no core.lua");
    const std::string script = MakeCratesScript(int(state.range(0)), false);
    RunOneCount(state, [&] { qvx7_ExecuteLua(script.c_str()); });
}

// A level made through the script API and saved, then loaded over itself: the load clears the level
// it replaces, as a level change in a game does.
void BM_LoadLevel(benchmark::State &state)
{
    plat_KeepFreedMemoryForReuse();  // as the program does at start-up
    LevelScene scene;
    if (!scene.haveCoreScript) return state.SkipWithError("no core.lua");
    qvx7_ExecuteLua(MakeCratesScript(int(state.range(0)), true).c_str());
    qvx7_SaveLevel("Data/Levels/bench");
    const std::string folder = scene.Path("Data/Levels/bench/");
    RunOneCount(state, [&] { qvx7_LoadLevel(folder.c_str()); });
}

void CurveCounts(benchmark::internal::Benchmark *b)
{
    for (int n : kCurveCounts) b->Arg(n);
    b->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_MakeObjects)->Apply(CurveCounts);
BENCHMARK(BM_LoadLevel)->Apply(CurveCounts);

}  // namespace

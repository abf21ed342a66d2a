// One frame of the game window in a 1024 x 768 offscreen context, finished on the GL each time: the
// fixed cost with an empty scene, and a level mesh of about 100,000 triangles seen from above its
// middle (the running game culls it through the box tree to the quarter ahead; the editor rebuilds its
// arrays and draws it whole).
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include "mesh/mesh_fixtures.h"
#include "mesh/mesh_rebuild.h"
#include "model/gl/gl_caps.h"
#include "model/materials/material_list.h"
#include "physics/box_tree_split.h"
#include "platform/egl_offscreen.h"
#include "render/frame_draw.h"
#include "render/mesh_draw_arrays.h"
#include "render/view_setup.h"
#include "runtime/app_globals.h"

namespace {

const int kGridSide = 224;  // 224 x 224 quads, two triangles each: 100,352 triangles

// The offscreen context is made once and kept, with the view of the whole framebuffer.
bool MakeContext()
{
    if (egl_OffscreenIsCurrent())
        return true;
    char err[256] = "";
    if (!egl_OffscreenCreate(1024, 768, err, sizeof err))
        return false;
    qvx7_LoadGLExtensions();
    ReSizeGLScene(QvxRect{0, 0, 768, 1024});
    return true;
}

// The camera 2 units above the middle of the grid, looking level along it.
void MakeLevel()
{
    ResetMesh();
    qvx7_FreeLevelMaterialsAndBones();
    qvx7_InitLevelMaterialsAndBones();
    MakeGrid(kGridSide);
    qvx7_MakeMeshVertexNormals();
    qvx7_SetupMeshArrays();
    qvx7_BuildLevelBoxTree();
    gPlayerPos[0] = {kGridSide / 2.0f, 2.0f, kGridSide / 2.0f};
    viewangle = 0.0f;
    updownangle = 0.0f;
    zangle = 0.0f;
}

// Draws frames in the edit mode of the benchmark's argument, each waited for.
void DrawFrames(benchmark::State &state)
{
    editMode = (int32_t)state.range(0);
    for (auto _ : state) {
        qvx7_DrawGLScene();
        glFinish();
    }
    editMode = kEditGame;
    state.SetLabel(state.range(0) == kEditGame ? "running game" : "level editing");
}

void BM_EmptyFrame(benchmark::State &state)
{
    if (!MakeContext())
        return state.SkipWithError("no offscreen GL context");
    ResetMesh();
    DrawFrames(state);
}
BENCHMARK(BM_EmptyFrame)->Arg(kEditGame)->Arg(kEditLevel)->Unit(benchmark::kMicrosecond);

void BM_LevelMeshFrame(benchmark::State &state)
{
    if (!MakeContext())
        return state.SkipWithError("no offscreen GL context");
    MakeLevel();
    DrawFrames(state);
    uint32_t drawn = 0;
    for (uint32_t t = 0; t < gNumTriangles; t++)
        drawn += gTriangles[t].drawn;
    state.counters["triangles"] = gNumTriangles;
    state.counters["drawn"] = drawn;
    ResetMesh();
}
BENCHMARK(BM_LevelMeshFrame)->Arg(kEditGame)->Arg(kEditLevel)->Unit(benchmark::kMillisecond);
// Fixed frame counts for an instruction counter (valgrind --tool=callgrind
// --toggle-collect='*DrawGLScene*'): the eleven-frame run less the one-frame run, over ten, is one
// frame of the running game with the level and the camera still.
BENCHMARK(BM_LevelMeshFrame)->Name("BM_StillFrameOne")->Arg(kEditGame)->Iterations(1);
BENCHMARK(BM_LevelMeshFrame)->Name("BM_StillFramesEleven")->Arg(kEditGame)->Iterations(11);

}  // namespace

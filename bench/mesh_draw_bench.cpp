// Benchmarks of the level mesh's per-frame drawing work on a grid of about 100,000 triangles: the flat
// arrays, the per-material lists (with and without transparent triangles) and a draw offscreen.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include "mesh/mesh_fixtures.h"
#include "mesh/mesh_rebuild.h"
#include "model/gl/gl_caps.h"
#include "model/materials/material_list.h"
#include "model/model_globals.h"
#include "platform/egl_offscreen.h"
#include "render/mesh_draw.h"
#include "render/mesh_draw_arrays.h"
#include "render/mesh_draw_lists.h"
#include "render/render_globals.h"
#include "runtime/app_globals.h"

namespace {

const int kGridSide = 224;      // 224 x 224 quads, two triangles each: 100,352 triangles
const int kMaterials = 8;       // material i draws the quads of column i mod 8

// The grid with eight materials; with transparency, material 7 (one triangle in eight) is blended.
// The offscreen context is made once and kept.
bool MakeLevel(bool transparency)
{
    if (!egl_OffscreenIsCurrent()) {
        char err[256] = "";
        if (!egl_OffscreenCreate(256, 256, err, sizeof err)) return false;
        qvx7_LoadGLExtensions();
    }
    ResetMesh();
    qvx7_FreeLevelMaterialsAndBones();
    qvx7_InitLevelMaterialsAndBones();
    for (int m = 1; m < kMaterials; m++) qvx7_MeshEditorAddMaterial("Surface");
    gMaterials[kMaterials - 1].blend = transparency ? 1 : 0;
    MakeGrid(kGridSide);
    for (uint32_t t = 0; t < gNumTriangles; t++) gTriangles[t].material = (t / 2) % kMaterials;
    qvx7_MakeMeshVertexNormals();
    qvx7_SetupMeshArrays();
    qvx7_MarkAllTriangles(0, 1);
    gPlayerPos[0] = {-5.0f, 3.0f, -5.0f};
    qvx7_SetupMeshMaterialArrays();
    return true;
}

void BM_SetupMeshArrays(benchmark::State &state)
{
    if (!MakeLevel(false)) return state.SkipWithError("no offscreen GL context");
    gVertexBufferObjectsSupported = (uint8_t)state.range(0);
    for (auto _ : state) {
        qvx7_SetupMeshArrays();
        benchmark::DoNotOptimize(gTriangles[0].centroid[0]);
    }
    if (gVertexBufferObjectsSupported) glFinish();
    state.counters["triangles"] = gNumTriangles;
    state.SetLabel(state.range(0) ? "into the buffers" : "arrays in memory");
}
BENCHMARK(BM_SetupMeshArrays)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The frame's per-frame list work: mark every triangle drawn, then rebuild the lists. With
// transparency the camera moves each time, so the transparent run is resorted.
void BM_SetupMeshMaterialArrays(benchmark::State &state)
{
    const bool transparency = state.range(0) != 0;
    if (!MakeLevel(transparency)) return state.SkipWithError("no offscreen GL context");
    int step = 0;
    for (auto _ : state) {
        if (transparency) gPlayerPos[0].x = (float)(step++ % 2 ? -5 : kGridSide + 5);
        qvx7_MarkAllTriangles(0, 0);
        qvx7_MarkAllTriangles(0, 1);
        qvx7_SetupMeshMaterialArrays();
        benchmark::DoNotOptimize(gMaterials[0].numTriangles);
    }
    state.counters["triangles"] = gNumTriangles;
    state.SetLabel(transparency ? "1/8 transparent, camera swaps sides" : "opaque");
}
BENCHMARK(BM_SetupMeshMaterialArrays)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The still camera of a frame in the editor with transparent triangles: the run is already in order.
void BM_SetupMeshMaterialArraysStillCamera(benchmark::State &state)
{
    if (!MakeLevel(true)) return state.SkipWithError("no offscreen GL context");
    for (auto _ : state) {
        qvx7_SetupMeshMaterialArrays();
        benchmark::DoNotOptimize(gMaterials[0].numTriangles);
    }
}
BENCHMARK(BM_SetupMeshMaterialArraysStillCamera)->Unit(benchmark::kMillisecond);

// Drawing all eight materials (one indexed call each) into the offscreen framebuffer, waited for.
void BM_DrawMeshMaterials(benchmark::State &state)
{
    if (!MakeLevel(true)) return state.SkipWithError("no offscreen GL context");
    glViewport(0, 0, 256, 256);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1, kGridSide + 1, -1, kGridSide + 1, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(90, 1, 0, 0);  // look down on the grid in the plane y = 0
    glEnable(GL_LIGHT0);
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        qvx7_DrawOpaqueMeshMaterials();
        qvx7_DrawTransparentMeshMaterials();
        glFinish();
    }
    state.counters["triangles"] = gNumTriangles;
}
BENCHMARK(BM_DrawMeshMaterials)->Unit(benchmark::kMillisecond);

}  // namespace

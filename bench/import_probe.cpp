// The import probe: one mesh file handled in a process of its own, so that nothing an earlier import
// left (mapped pages, a grown heap, the library's registries) helps it. The mesh file benchmarks run it
// once a round; it also runs by hand.
//
//   quorvex_import_probe engine FILE    the engine's import, in thread CPU seconds, and the nodes of the level
//                                       box tree that the import's rebuild made (0 when it made none)
//   quorvex_import_probe library FILE   the importer library's ReadFile without post-processing, the same way
//   quorvex_import_probe memory FILE    the level made from the file as the game makes it (import, normals,
//                                       draw arrays and lists, box tree, physics body, segment tree, one drawn
//                                       frame), and the memory each step added, per level triangle
//
// Each prints name=value lines on standard output. FILE is an OBJ or 3DS file, anywhere: the application
// folder is taken to be the file's own.
#include <GL/gl.h>

#include <malloc.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#ifdef QVX_BENCH_ASSIMP
#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#endif

#include "app/frame/frame_draw.h"
#include "mesh/mesh_fixtures.h"
#include "mesh/mesh_globals.h"
#include "mesh/mesh_primitives.h"
#include "mesh/mesh_rebuild.h"
#include "meshfiles/mesh_import.h"
#include "model/gl/gl_caps.h"
#include "model/materials/material_list.h"
#include "physics/box_tree_split.h"
#include "physics/contacts.h"
#include "physics/newton_world.h"
#include "physics/physics_globals.h"
#include "physics/segment_level.h"
#include "platform/egl_offscreen.h"
#include "platform/plat_memory.h"
#include "render/mesh_draw_arrays.h"
#include "render/mesh_draw_lists.h"
#include "render/packed_normal.h"
#include "render/render_globals.h"
#include "render/render_resources.h"
#include "render/view_setup.h"
#include "resident_memory.h"
#include "runtime/app_globals.h"

namespace {

double ThreadSeconds()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return (double)t.tv_sec + 1e-9 * (double)t.tv_nsec;
}

// The engine as the program starts it, without a window: its memory policy, the level materials and
// empty mesh arrays, and the application folder that imports must lie in.
void StartEngine(const char *path)
{
    plat_KeepFreedMemoryForReuse();
    std::string folder = path;
    folder = folder.rfind('/') == std::string::npos ? "./" : folder.substr(0, folder.rfind('/') + 1);
    snprintf(routePath, sizeof routePath, "%s", folder.c_str());
    qvx7_InitLevelMaterialsAndBones();
    qvx7_MakeMeshArrays();
}

int ImportWithEngine(const char *path)
{
    StartEngine(path);
    const double start = ThreadSeconds();
    const int read = qvx7_ImportModelWithAutoDetect(path, 1.0f);
    const double seconds = ThreadSeconds() - start;
    if (read != 1) return fprintf(stderr, "the import failed\n"), 1;
    // A level-model or meshwork import rebuilds the level through the layers' hook: its box tree shows it.
    printf("seconds=%.6f\ntriangles=%u\nlevel_boxes=%d\n", seconds, gNumTriangles, gNumberOfBoxes);
    return 0;
}

int ImportWithLibrary(const char *path)
{
#ifdef QVX_BENCH_ASSIMP
    Assimp::Importer importer;
    const double start = ThreadSeconds();
    const aiScene *scene = importer.ReadFile(path, 0);
    const double seconds = ThreadSeconds() - start;
    if (!scene) return fprintf(stderr, "%s\n", importer.GetErrorString()), 1;
    unsigned triangles = 0;
    for (unsigned m = 0; m < scene->mNumMeshes; m++) triangles += scene->mMeshes[m]->mNumFaces;
    printf("seconds=%.6f\ntriangles=%u\n", seconds, triangles);
    return 0;
#else
    (void)path;
    return fprintf(stderr, "built without the importer library\n"), 1;
#endif
}

// Bytes of anonymous memory the process has resident (what it allocated and wrote, the GL driver's
// included; not the pages of program and library files), and bytes its heap hands out (small blocks and
// mapped large ones).
struct Usage {
    double resident, heap;
};

Usage Measure()
{
    const struct mallinfo2 heap = mallinfo2();
    return {ResidentAnonymousBytes(), (double)heap.uordblks + (double)heap.hblkhd};
}

// Prints what the step since `before` added per triangle, resident and handed out, and moves `before` on.
void Step(const char *name, Usage *before)
{
    const Usage now = Measure();
    const double n = gNumTriangles ? (double)gNumTriangles : 1.0;
    printf("%s.resident=%.1f\n%s.heap=%.1f\n", name, (now.resident - before->resident) / n, name, (now.heap - before->heap) / n);
    *before = now;
}

// The level's rebuild as the game makes it, without the steps' measures.
void BuildLevel()
{
    qvx7_MakeMeshVertexNormals();
    qvx7_SetupMeshArrays();
    qvx7_SetupMeshMaterialArrays();
    qvx7_BuildLevelBoxTree();
    qvx7_MeshToNewton();
}

int LevelMemory(const char *path)
{
    StartEngine(path);
    char err[256] = "";
    if (!egl_OffscreenCreate(1024, 768, err, sizeof err)) return fprintf(stderr, "no offscreen GL context: %s\n", err), 1;
    qvx7_LoadGLExtensions();
    qvx7_MakeRenderResources();
    ReSizeGLScene(QvxRect{0, 0, 768, 1024});
    qvx7_MakeCollisionQueue();
    qvx7_InstallContactCallbacks();
    qvx7_InitNewtonWorld();
    // A small level built, drawn and cleared first: what the engine and the GL driver set up once (the
    // drawing programs, the world's first body) is not the level's.
    MakeGrid(8);
    BuildLevel();
    editMode = kEditGame;
    qvx7_DrawGLScene();
    glFinish();
    ResetMesh();
    BuildLevel();
    qvx7_DrawGLScene();
    glFinish();
    const Usage start = Measure();
    Usage before = start;

    if (qvx7_ImportModelWithAutoDetect(path, 1.0f) != 1) return fprintf(stderr, "the import failed\n"), 1;
    const double n = gNumTriangles;
    printf("triangles=%u\nvertices=%u\nedges=%u\n", gNumTriangles, gNumVertices, gNumEdges);
    // The records' own arrays as allocated, whether or not every page of their room was written.
    printf("import.triangle_records=%.1f\nimport.vertex_records=%.1f\nimport.edge_records=%.1f\n",
           gTriangleArraySize * sizeof(MeshTriangle) / n, gVertexArraySize * sizeof(MeshVertex) / n,
           gEdgeArraySize * sizeof(MeshEdge) / n);
    Step("import", &before);
    qvx7_MakeMeshVertexNormals();
    Step("normals", &before);
    qvx7_SetupMeshArrays();
    glFinish();
    printf("draw_arrays.engine_copies=%.1f\n",
           gMeshArrayRoom * (9.0 * sizeof(float) + 2.0 * 3 * kPackedNormalShorts * sizeof(int16_t)) / n);
    Step("draw_arrays", &before);
    qvx7_SetupMeshMaterialArrays();
    Step("draw_lists", &before);
    qvx7_BuildLevelBoxTree();
    Step("box_tree", &before);
    qvx7_MeshToNewton();
    Step("physics_mesh", &before);
    // The running game's segment queries make the segment tree: one down through the middle of the level.
    const Vector3 above = {0.5f * (boxTree.min[0] + boxTree.max[0]), boxTree.max[1] + 2.0f, 0.5f * (boxTree.min[2] + boxTree.max[2])};
    Vector3 hit;
    qvx7_CollideLineSegmentWorld(above, {above.x, boxTree.min[1] - 2.0f, above.z}, &hit);
    Step("segment_tree", &before);
    // Seen from above the middle of the level, looking level along it.
    gPlayerPos[0] = above;
    qvx7_DrawGLScene();
    glFinish();
    Step("frame", &before);
    const Usage end = Measure();
    printf("total.resident=%.1f\ntotal.heap=%.1f\nprocess.resident=%.1f\n", (end.resident - start.resident) / n,
           (end.heap - start.heap) / n, end.resident / n);
    return 0;
}

}  // namespace

int main(int argc, char **argv)
{
    setvbuf(stdout, nullptr, _IOLBF, 0);
    if (argc == 3 && strcmp(argv[1], "engine") == 0) return ImportWithEngine(argv[2]);
    if (argc == 3 && strcmp(argv[1], "library") == 0) return ImportWithLibrary(argv[2]);
    if (argc == 3 && strcmp(argv[1], "memory") == 0) return LevelMemory(argv[2]);
    fprintf(stderr, "usage: %s engine|library|memory FILE\n", argv[0]);
    return 2;
}

// One frame of the game window in a 1024 x 768 offscreen context, finished on the GL each time: the
// fixed cost with an empty scene, and a level mesh of about 100,000 triangles seen from above its
// middle (the running game culls it through the box tree to the quarter ahead; the editor rebuilds its
// arrays and draws it whole).
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "app/frame/frame_draw.h"
#include "doll_scene.h"
#include "mesh/mesh_fixtures.h"
#include "mesh/mesh_rebuild.h"
#include "model/animation/animation_euler.h"
#include "model/animation/animation_player.h"
#include "model/bones/bone_posing.h"
#include "model/bones/pose_inputs.h"
#include "model/gl/gl_caps.h"
#include "model/materials/material_list.h"
#include "physics/box_tree_split.h"
#include "platform/egl_offscreen.h"
#include "render/mesh_draw_arrays.h"
#include "render/render_globals.h"
#include "render/render_resources.h"
#include "render/view_setup.h"
#include "runtime/app_globals.h"
#include "runtime/loop/loop_globals.h"

namespace {

const int kGridSide = 224;  // 224 x 224 quads, two triangles each: 100,352 triangles

// The offscreen context is made once and kept, with the view of the whole framebuffer and the drawing
// resources that start-up makes.
bool MakeContext()
{
    if (egl_OffscreenIsCurrent())
        return true;
    char err[256] = "";
    if (!egl_OffscreenCreate(1024, 768, err, sizeof err))
        return false;
    qvx7_LoadGLExtensions();
    qvx7_MakeRenderResources();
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
// The level alone for tools/frame_cpu_by_library.sh: what the still objects add to a frame is the
// objects' figure less this one.
BENCHMARK(BM_LevelMeshFrame)->Name("BM_StillFrames201")->Arg(kEditGame)->Iterations(201);

// The level with 50 dolls (three bones, 36 triangles each) standing in five rows ahead of the camera,
// their bones turned anew before every frame as an animation would: the frame poses, culls, sorts and
// draws them.
const int kDolls = 50;

// `count` dolls in rows of `perRow`, 1.5 units apart across and 2 deep, the first row 4 ahead.
void PlaceDolls(int count, int perRow)
{
    for (int i = 0; i < count; i++) {
        Human *o = qvx7_AddHuman("doll.wtf", kShapeBox);
        if (!o) return;
        memset(o->worldMatrix, 0, sizeof o->worldMatrix);
        o->worldMatrix[0] = o->worldMatrix[5] = o->worldMatrix[10] = o->worldMatrix[15] = 1.0f;
        const float at[3] = {kGridSide / 2.0f + 1.5f * ((float)(i % perRow) - 0.5f * (float)(perRow - 1)), 0.0f,
                             kGridSide / 2.0f - 4.0f - 2.0f * (float)(i / perRow)};
        for (int a = 0; a < 3; a++) o->position[a] = o->worldMatrix[12 + a] = at[a];
        qvx7_ForgetPoseInputs(o->model);  // placed here, after the posing at its making
    }
}

void AnimateDolls(int frame)
{
    for (uint32_t i = 0; i < gNumObjects; i++) {
        Model *m = gObjects[i].model;
        const float swing = 30.0f * std::sin(0.1f * (float)(frame + (int)i));
        const float hip[3] = {0, swing, 0}, knee[3] = {swing, 0, 0}, other[3] = {-swing, 0, 0};
        qvx7_SetBoneRotation(&m->bones[1], hip);
        qvx7_SetBoneRotation(&m->bones[2], knee);
        qvx7_SetBoneRotation(&m->bones[3], other);
    }
}

// The level and `count` dolls in rows of `perRow`, drawn frame after frame; animated dolls take the
// next frame of their animation before each.
void DrawLevelAndDolls(benchmark::State &state, int count, int perRow, bool animated)
{
    if (!MakeContext())
        return state.SkipWithError("no offscreen GL context");
    DollScene scene;
    MakeLevel();
    PlaceDolls(count, perRow);
    editMode = kEditGame;
    int frame = 0;
    for (auto _ : state) {
        if (animated) AnimateDolls(frame++);
        qvx7_DrawGLScene();
        glFinish();
    }
    state.counters["triangles"] = gNumTriangles;
    state.counters["objects"] = gNumObjects;
    state.counters["model triangles drawn"] = gTrigsDrawn;
    ResetMesh();
}

void BM_LevelAndDollsFrame(benchmark::State &state) { DrawLevelAndDolls(state, kDolls, 10, true); }
BENCHMARK(BM_LevelAndDollsFrame)->Unit(benchmark::kMillisecond);
// Fixed frame counts for an instruction counter (valgrind --tool=callgrind
// --toggle-collect='*DrawGLScene*'): the eleven-frame run less the one-frame run, over ten, is one
// animated frame; the instructions outside the GL driver's libraries are the engine's share.
BENCHMARK(BM_LevelAndDollsFrame)->Name("BM_DollFrameOne")->Iterations(1);
BENCHMARK(BM_LevelAndDollsFrame)->Name("BM_DollFramesEleven")->Iterations(11);

// The level with 200 dolls whose legs swing by an animation the engine plays, each doll a little
// further into it: a frame is the animation step of every object (qvx7_Objects_idle) and the drawing.
// Fixed frame counts for an instruction counter (valgrind --tool=callgrind
// --toggle-collect='*qvx7_Objects_idle*' --toggle-collect='*qvx7_DrawGLScene*'): the eleven-frame
// run less the one-frame run, over ten, is one animated frame, the step included.
const int kAnimatedDolls = 200;

// Each leg turns forward and back about x, the other leg the other way, once a second, looping.
Animation MakeWalk(std::vector<AnimationInstruction> *instructions)
{
    for (int bone = 2; bone <= 3; bone++)
        for (int half = 0; half < 2; half++) {
            AnimationInstruction ins = {};
            ins.kind = kInstructionMorph;
            ins.bone = bone;
            ins.targetRotation[0] = (bone == 2) == (half == 0) ? 30.0f : -30.0f;
            const Quaternion q = qvx7_QuaternionFromEulerAngles(ins.targetRotation[0], 0, 0);
            memcpy(ins.targetQuaternion, &q, sizeof ins.targetQuaternion);
            ins.startTime = 500u * (uint32_t)half;
            ins.endTime = ins.startTime + 500u;
            instructions->push_back(ins);
        }
    Animation walk = {};
    walk.numInstructions = (uint32_t)instructions->size();
    walk.instructions = instructions->data();
    walk.loop = 1;
    return walk;
}

void BM_AnimatedDollsFrame(benchmark::State &state)
{
    if (!MakeContext())
        return state.SkipWithError("no offscreen GL context");
    DollScene scene;
    MakeLevel();
    PlaceDolls(kAnimatedDolls, 20);
    std::vector<AnimationInstruction> instructions;
    const Animation walk = MakeWalk(&instructions);
    gCurrentTime = 100000;
    for (uint32_t i = 0; i < gNumObjects; i++) qvx7_ScanAnimationForBoneTimelines(gObjects[i].model, &walk, 37 * (int32_t)i);
    editMode = kEditGame;
    for (auto _ : state) {
        gCurrentTime += 16;
        qvx7_Objects_idle();
        qvx7_DrawGLScene();
        glFinish();
    }
    state.counters["objects"] = gNumObjects;
    state.counters["model triangles drawn"] = gTrigsDrawn;
    for (uint32_t i = 0; i < gNumObjects; i++) qvx7_StopModelTimelines(gObjects[i].model);
    ResetMesh();
}
BENCHMARK(BM_AnimatedDollsFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnimatedDollsFrame)->Name("BM_AnimatedDollsFrameOne")->Iterations(1);
BENCHMARK(BM_AnimatedDollsFrame)->Name("BM_AnimatedDollsFramesEleven")->Iterations(11);

// The level with 500 dolls in 20 rows of 25 ahead of the camera, the dolls and the camera still:
// nothing changes from frame to frame, so whatever the engine redoes each frame is its fixed cost.
// For a profiler split by library: tools/frame_cpu_by_library.sh keeps the samples inside the frames of
// the 201-frame run; without call stacks, the run of 201 frames less the run of one, over 200, is one
// still frame; in instructions (tools/frame_instructions_by_library.sh, callgrind, too slow for 201
// frames), the eleven-frame run less the one-frame run, over ten.
const int kStillObjects = 500;

void BM_StillLevelAndObjectsFrame(benchmark::State &state) { DrawLevelAndDolls(state, kStillObjects, 25, false); }
BENCHMARK(BM_StillLevelAndObjectsFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StillLevelAndObjectsFrame)->Name("BM_StillObjectsFrameOne")->Iterations(1);
BENCHMARK(BM_StillLevelAndObjectsFrame)->Name("BM_StillObjectsFrames201")->Iterations(201);
BENCHMARK(BM_StillLevelAndObjectsFrame)->Name("BM_StillObjectsFramesEleven")->Iterations(11);

}  // namespace

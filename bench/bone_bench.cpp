// Benchmarks of the level bones on a grid of about 50,000 vertices with a chain of 32 bones.
#include <benchmark/benchmark.h>

#include <string>

#include "mesh/mesh_fixtures.h"
#include "model/bones/bone_boxes.h"
#include "model/bones/bone_clustering.h"
#include "model/bones/bone_codes.h"
#include "model/bones/bone_edit.h"
#include "model/materials/material_list.h"
#include "model/model_globals.h"

namespace {

const int kGridSide = 224;  // 225 x 225 vertices
const int kBones = 32;

// Every seventh vertex along the grid's diagonal becomes a joint, each bone below the one before; the
// other vertices are attached to the bone of their row band.
void MakeBonedGrid()
{
    ResetMesh();
    qvx7_InitLevelMaterialsAndBones();
    qvx7_InitBoneCodeTable();
    MakeGrid(kGridSide);
    std::string parent = "None";
    for (int b = 0; b < kBones; b++) {
        uint32_t joint = (uint32_t)(7 * b * (kGridSide + 2));
        for (uint32_t i = 0; i < gNumVertices; i++) gVertices[i].selected = i == joint;
        std::string name = "Bone" + std::to_string(b);
        qvx7_MakeBoneFromVertex_2s(name.c_str(), parent.c_str());
        parent = name;
    }
    for (uint32_t i = 0; i < gNumVertices; i++) {
        if (gVertices[i].isBoneJoint) continue;
        int band = (int)(gVertices[i].z / (kGridSide + 1) * kBones);
        memcpy(gVertices[i].boneCode, boneTable[1 + band].code, sizeof(BoneCode));
    }
}

void BM_BoneBoxes(benchmark::State &state)
{
    MakeBonedGrid();
    for (auto _ : state) {
        qvx7_UpdateMeshBoneBoundingBoxes();
        benchmark::DoNotOptimize(gBones[1].meshBox[0]);
    }
    state.counters["vertices"] = gNumVertices;
    state.counters["bones"] = gNumBones;
}
BENCHMARK(BM_BoneBoxes)->Unit(benchmark::kMillisecond);

void BM_BoneClustering(benchmark::State &state)
{
    MakeBonedGrid();
    for (auto _ : state) {
        qvx7_BoneClustering("None");
        benchmark::DoNotOptimize(gVertices[1].clusterScore);
    }
    state.counters["vertices"] = gNumVertices;
    state.counters["bones"] = gNumBones;
}
BENCHMARK(BM_BoneClustering)->Unit(benchmark::kMillisecond);

}  // namespace

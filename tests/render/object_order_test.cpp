// The objects' camera distances, their far-to-near order and their levels of detail.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "render/object_order.h"
#include "render/render_globals.h"
#include "runtime/app_globals.h"
#include "scene/scene_globals.h"

namespace {

// Objects held in vectors that stand in for the scene's arrays while a test runs.
class ObjectOrder : public ::testing::Test {
protected:
    std::vector<Human> objects;
    std::vector<uint32_t> order;
    std::vector<Model> models;
    std::vector<std::vector<Bone>> bones;

    // One object per position, each with a model of the given size and one bone below the root.
    void Make(const std::vector<std::array<float, 3>> &positions, float maxSize = 1)
    {
        objects.assign(positions.size(), Human{});
        models.assign(positions.size(), Model{});
        bones.assign(positions.size(), std::vector<Bone>(2));
        order.clear();
        for (size_t i = 0; i < positions.size(); i++) {
            models[i].numBones = 1;
            models[i].bones = bones[i].data();
            models[i].maxSize = maxSize;
            objects[i].model = &models[i];
            for (int a = 0; a < 3; a++) objects[i].position[a] = positions[i][a];
            order.push_back((uint32_t)i);
        }
        gObjects = objects.data();
        gObjectOrder = order.data();
        gNumObjects = (uint32_t)objects.size();
    }

    void SetUp() override { gPlayerPos[0] = {0, 0, 0}; }

    void TearDown() override
    {
        gObjects = nullptr;
        gObjectOrder = nullptr;
        gNumObjects = 0;
        qvx7_ResetRenderGlobals();
    }
};

TEST_F(ObjectOrder, ObjectsSortFarToNearAndEqualDistancesChangePlacesEveryFrame)
{
    gPlayerPos[0] = {10, 0, 0};
    Make({{12, 0, 0}, {10, 0, 5}, {10, 0, -3}, {14, 0, 0}, {0, 0, 0}});
    qvx7_SortObjectsForBlending();
    EXPECT_EQ(order, (std::vector<uint32_t>{4, 1, 3, 2, 0}));
    EXPECT_FLOAT_EQ(objects[1].cameraDistance, 5);

    gPlayerPos[0] = {0, 0, 0};
    Make({{0, 0, -2}, {2, 0, 0}, {0, 0, -1}});  // objects 0 and 1 are both 2 away
    qvx7_SortObjectsForBlending();
    const std::vector<uint32_t> first = order;
    qvx7_SortObjectsForBlending();
    EXPECT_EQ(first[2], 2u);
    EXPECT_EQ(order[0], first[1]);
    EXPECT_EQ(order[1], first[0]);
}

// A HUD object's distance is from the origin, the eye of its pass; a ragdoll's from its nearest bone.
TEST_F(ObjectOrder, HudObjectsMeasureFromTheOriginAndRagdollsFromTheirNearestBone)
{
    gPlayerPos[0] = {100, 0, 0};
    Make({{3, 4, 0}, {0, 0, 0}});
    objects[0].hud = 1;
    models[1].bonesFromPhysics = 1;
    bones[1][0].worldMatrix[12] = 90;   // the root 10 away
    bones[1][1].worldMatrix[12] = 97;   // bone 1 only 3 away
    qvx7_SortObjectsForBlending();
    EXPECT_FLOAT_EQ(objects[0].cameraDistance, 5);
    EXPECT_FLOAT_EQ(objects[1].cameraDistance, 3);
    EXPECT_EQ(order, (std::vector<uint32_t>{0, 1}));
}

TEST_F(ObjectOrder, TheLevelOfDetailIsTheFinestLevelWhoseScaledDistanceAndAllCoarserOnesReachBeyond)
{
    struct Row {
        const char *name;
        float distances[4];
        float maxSize;
        float distance;
        int32_t level;
    } rows[] = {
        {"near", {1000, 1000, 1000, 10000}, 1, 999, 0},
        {"exactly at a threshold takes the coarser level", {1000, 1000, 1000, 10000}, 1, 1000, 3},
        {"between the defaults' thresholds", {1000, 1000, 1000, 10000}, 1, 9999, 3},
        {"beyond the last", {1000, 1000, 1000, 10000}, 1, 10000, 4},
        {"a model of size 2 doubles the thresholds", {1000, 1000, 1000, 10000}, 2, 1999, 0},
        {"a model smaller than 1 keeps them", {1000, 1000, 1000, 10000}, 0.5f, 1000, 3},
        {"levels 1 and 2 with rising distances", {10, 20, 30, 40}, 1, 25, 2},
        {"falling distances stop the descent", {500, 2000, 100, 10000}, 1, 300, 3},
    };
    for (const Row &row : rows) {
        Make({{0, 0, 0}}, row.maxSize);
        memcpy(gLODDistances, row.distances, sizeof gLODDistances);
        objects[0].cameraDistance = row.distance;
        qvx7_HandleObjectsLOD();
        EXPECT_EQ(objects[0].lodLevel, row.level) << row.name;
    }
}

}  // namespace

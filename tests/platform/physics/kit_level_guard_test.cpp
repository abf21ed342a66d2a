// The pass that keeps moving bodies from passing through the level's faces: crates thrown at the
// edges of a closed room, and thin planks coming to rest on a floor.
#include <algorithm>
#include <string>

#include "kit_fixture.h"

using namespace kit;

namespace {

const float kHalfRoom = 10.0f;

// A closed cube of 20 units around the origin, 12 triangles facing in, as the only static body.
NewtonBody *makeRoom(NewtonWorld *world)
{
    NewtonCollision *tree = NewtonCreateTreeCollision(world, nullptr);
    NewtonTreeCollisionBeginBuild(tree);
    const float h = kHalfRoom;
    // Each side as two triangles: axis, sign, and the two other axes; the corners go round
    // anticlockwise seen from inside.
    for (int axis = 0; axis < 3; axis++) {
        for (float sign : {-1.0f, 1.0f}) {
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            float quad[4][3];
            const float ccw[4][2] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}}, cw[4][2] = {{-h, -h}, {-h, h}, {h, h}, {h, -h}};
            const float(&corners)[4][2] = sign < 0 ? ccw : cw;
            for (int k = 0; k < 4; k++) {
                quad[k][axis] = sign * h;
                quad[k][u] = corners[k][0];
                quad[k][v] = corners[k][1];
            }
            const float a[9] = {quad[0][0], quad[0][1], quad[0][2], quad[1][0], quad[1][1], quad[1][2], quad[2][0], quad[2][1], quad[2][2]};
            const float b[9] = {quad[0][0], quad[0][1], quad[0][2], quad[2][0], quad[2][1], quad[2][2], quad[3][0], quad[3][1], quad[3][2]};
            NewtonTreeCollisionAddFace(tree, 3, a, 12, 1);
            NewtonTreeCollisionAddFace(tree, 3, b, 12, 1);
        }
    }
    NewtonTreeCollisionEndBuild(tree, 0);
    NewtonBody *body = NewtonCreateBody(world, tree);
    NewtonReleaseCollision(world, tree);
    return body;
}

bool insideRoom(const NewtonBody *b)
{
    const Matrix m = bodyMatrix(b);
    return std::fabs(m.m[12]) < kHalfRoom && std::fabs(m.m[13]) < kHalfRoom && std::fabs(m.m[14]) < kHalfRoom;
}

struct EdgeCase {
    const char *name;
    float speed;
    float inset;  // how far from the edge, on one of its faces, the crates are aimed
};

class RoomEdges : public KitWorld, public ::testing::WithParamInterface<EdgeCase> {};

// 25 crates of edge 0.1 along each of the room's 12 edges, each thrown from 2 units inside the edge
// straight at it, without gravity; the engine's frames of 1/60 s.
TEST_P(RoomEdges, NoCrateLeavesTheRoom)
{
    const EdgeCase &tc = GetParam();
    NewtonDestroyBody(world, level);
    level = makeRoom(world);
    std::vector<NewtonBody *> crates;
    for (int along = 0; along < 3; along++) {
        const int u = (along + 1) % 3, v = (along + 2) % 3;
        for (float su : {-1.0f, 1.0f}) {
            for (float sv : {-1.0f, 1.0f}) {
                for (int i = 0; i < 25; i++) {
                    float target[3], start[3], velocity[3];
                    target[along] = start[along] = -9.0f + 0.75f * (float)i;
                    target[u] = su * kHalfRoom;
                    target[v] = sv * (kHalfRoom - tc.inset);
                    start[u] = target[u] - su * 2.0f;
                    start[v] = target[v] - sv * 2.0f;
                    velocity[along] = 0;
                    velocity[u] = su * tc.speed * std::sqrt(0.5f);
                    velocity[v] = sv * tc.speed * std::sqrt(0.5f);
                    float m[16];
                    translation(m, start[0], start[1], start[2]);
                    NewtonCollision *box = NewtonCreateBox(world, 0.1f, 0.1f, 0.1f, nullptr);
                    NewtonBody *b = NewtonCreateBody(world, box);
                    NewtonReleaseCollision(world, box);
                    NewtonBodySetMatrix(b, m);
                    NewtonBodySetMaterialGroupID(b, objectGroup);
                    NewtonBodySetMassMatrix(b, 1, 1 / 600.0f, 1 / 600.0f, 1 / 600.0f);
                    NewtonBodySetVelocity(b, velocity);
                    crates.push_back(b);
                }
            }
        }
    }
    run(1.0f, 1.0f / 60);
    int outside = 0;
    for (const NewtonBody *b : crates)
        outside += insideRoom(b) ? 0 : 1;
    EXPECT_EQ(outside, 0) << "of " << crates.size();
}

INSTANTIATE_TEST_SUITE_P(Throws, RoomEdges,
                         ::testing::Values(EdgeCase{"atTheEdgeAt20", 20, 0}, EdgeCase{"atTheEdgeAt50", 50, 0},
                                           EdgeCase{"justInsideAt20", 20, 0.01f}, EdgeCase{"justInsideAt50", 50, 0.01f}),
                         [](const ::testing::TestParamInfo<EdgeCase> &i) { return std::string(i.param.name); });

// Planks 2 mm thick dropped flat onto the floor come to rest on it, their centres 1 mm above it, and
// stay there.
struct PlankCase {
    const char *name;
    float height;  // of the drop
    float step;
};

class ThinPlanks : public KitWorld, public ::testing::WithParamInterface<PlankCase> {};

TEST_P(ThinPlanks, RestOnTheFloor)
{
    const PlankCase &tc = GetParam();
    std::vector<NewtonBody *> planks;
    for (int i = 0; i < 4; i++) {
        float m[16];
        translation(m, -6.0f + 3.0f * (float)i, tc.height, 0.3f * (float)i);
        planks.push_back(drop(NewtonCreateBox(world, 1.0f, 0.002f, 0.5f, nullptr), m));
    }
    run(2.0f, tc.step);
    std::vector<float> lowest(planks.size(), 1.0f), highest(planks.size(), -1.0f);
    for (int s = 0; s < 20; s++) {
        run(tc.step, tc.step);
        for (size_t i = 0; i < planks.size(); i++) {
            const float y = bodyMatrix(planks[i]).m[13];
            lowest[i] = std::min(lowest[i], y);
            highest[i] = std::max(highest[i], y);
        }
    }
    for (size_t i = 0; i < planks.size(); i++) {
        EXPECT_NEAR(lowest[i], 0.001f, 0.001f) << "plank " << i;
        EXPECT_NEAR(highest[i], 0.001f, 0.001f) << "plank " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Drops, ThinPlanks,
                         ::testing::Values(PlankCase{"lowAt60", 0.01f, 1 / 60.0f}, PlankCase{"highAt60", 1.0f, 1 / 60.0f},
                                           PlankCase{"lowAt20", 0.01f, 1 / 20.0f}, PlankCase{"highAt20", 1.0f, 1 / 20.0f}),
                         [](const ::testing::TestParamInfo<PlankCase> &i) { return std::string(i.param.name); });

}  // namespace

// An object's placement in degrees and its body matrix, both ways.
#include <gtest/gtest.h>

#include "physics/entity_matrix.h"

namespace {

class Placement : public ::testing::Test {
protected:
    NewtonWorld *world = NewtonCreate(nullptr, nullptr);
    NewtonBody *body = nullptr;
    void SetUp() override
    {
        NewtonCollision *c = NewtonCreateBox(world, 1, 1, 1, nullptr);
        body = NewtonCreateBody(world, c);
        NewtonReleaseCollision(world, c);
    }
    void TearDown() override { NewtonDestroy(world); }
};

TEST_F(Placement, QuarterTurnAboutYPointsTheBodyXAxisDownZ)
{
    float worldMatrix[16], bodyMatrix[16];
    qvx7_SetBodyMatrixFromAnglesAndPos(body, Vector3{0, 90, 0}, Vector3{1, 2, 3}, worldMatrix);
    NewtonBodyGetMatrix(body, bodyMatrix);
    EXPECT_NEAR(bodyMatrix[0], 0.0f, 1e-6f);
    EXPECT_NEAR(bodyMatrix[2], -1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(bodyMatrix[12], 1.0f);
    EXPECT_FLOAT_EQ(bodyMatrix[14], 3.0f);
    for (int i = 0; i < 16; i++)
        EXPECT_NEAR(worldMatrix[i], bodyMatrix[i], 1e-6f) << i;
}

TEST_F(Placement, ReadingBackFollowsTheBodyAndMovesTheModelBox)
{
    float worldMatrix[16];
    Vector3 rotation{10, 30, 20}, position{1, 2, 3};
    Vector3 boxMin{0.5f, 1.5f, 2.5f}, boxMax{1.5f, 2.5f, 3.5f};
    qvx7_SetBodyMatrixFromAnglesAndPos(body, rotation, position, worldMatrix);
    rotation = Vector3{0, 0, 0};
    qvx7_GetPosAndAnglesFromBodyMatrix(body, worldMatrix, &rotation, &position, &boxMin, &boxMax);
    EXPECT_NEAR(rotation.x, 10.0f, 1e-3f);
    EXPECT_NEAR(rotation.y, 30.0f, 1e-3f);
    EXPECT_NEAR(rotation.z, 20.0f, 1e-3f);
    EXPECT_FLOAT_EQ(position.x, 1.0f);

    // The body moves by (1, 0, 0).
    float m[16];
    NewtonBodyGetMatrix(body, m);
    m[12] += 1.0f;
    NewtonBodySetMatrix(body, m);
    qvx7_GetPosAndAnglesFromBodyMatrix(body, worldMatrix, &rotation, &position, &boxMin, &boxMax);
    EXPECT_NEAR(position.x, 2.0f, 1e-5f);
    EXPECT_NEAR(position.y, 2.0f, 1e-5f);
    EXPECT_NEAR(boxMin.x, 1.5f, 1e-5f);
    EXPECT_NEAR(boxMax.x, 2.5f, 1e-5f);
    EXPECT_NEAR(boxMin.z, 2.5f, 1e-5f);
    EXPECT_NEAR(worldMatrix[12], 2.0f, 1e-5f);
}

}  // namespace

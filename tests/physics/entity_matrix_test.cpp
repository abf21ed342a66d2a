// An object's placement in degrees and its body matrix, both ways.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "physics/entity_matrix.h"
#include "runtime/math/math_angles.h"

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
    qvx7_GetPosAndAnglesFromBodyMatrix(body, worldMatrix, &rotation, &position, &boxMin, &boxMax);
    // The placement's own angles come back, not the ones read from the matrix a last digit off.
    EXPECT_EQ(rotation.x, 10.0f);
    EXPECT_EQ(rotation.y, 30.0f);
    EXPECT_EQ(rotation.z, 20.0f);
    EXPECT_FLOAT_EQ(position.x, 1.0f);

    // Turned by something else, the body gives the angles of its own matrix.
    float elsewhere[16];
    qvx7_SetBodyMatrixFromAnglesAndPos(body, Vector3{40, 0, 0}, position, elsewhere);
    qvx7_GetPosAndAnglesFromBodyMatrix(body, worldMatrix, &rotation, &position, &boxMin, &boxMax);
    EXPECT_NEAR(rotation.x, 40.0f, 1e-3f);
    EXPECT_NEAR(rotation.y, 0.0f, 1e-3f);
    EXPECT_NEAR(rotation.z, 0.0f, 1e-3f);
    for (int i = 0; i < 16; i++) EXPECT_EQ(worldMatrix[i], elsewhere[i]) << i;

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

// The conversions both ways give what the kit's own conversions give, bit for bit, whatever was
// converted before for this body or another: more bodies than remembered slots, every angle set
// met again in turn, signed zeros and the gimbal included.
TEST_F(Placement, RepeatedConversionsMatchTheKitBitForBit)
{
    std::vector<NewtonBody *> bodies{body};
    NewtonCollision *c = NewtonCreateBox(world, 1, 1, 1, nullptr);
    for (int i = 0; i < 299; i++) bodies.push_back(NewtonCreateBody(world, c));
    NewtonReleaseCollision(world, c);
    const Vector3 rotations[] = {{0, 0, 0}, {-0.0f, 0, -0.0f}, {180, 0, 0}, {-180, 0, 0}, {10, 30, 20},
                                 {10, 30, 25}, {0, 90, 45}, {0, -90, 45}, {1e-30f, 0, 0}};
    for (int pass = 0; pass < 3; pass++) {
        for (size_t b = 0; b < bodies.size(); b++) {
            const Vector3 r = rotations[(b + pass) % 9];
            float worldMatrix[16], expected[16];
            qvx7_SetBodyMatrixFromAnglesAndPos(bodies[b], r, Vector3{1, 2, 3}, worldMatrix);
            const float radians[3] = {(float)(r.x / kDegreesPerRadian), (float)(r.y / kDegreesPerRadian),
                                      (float)(r.z / kDegreesPerRadian)};
            // The kit's matrix of these angles, put on the body and read back as the placement reads it.
            NewtonSetEulerAngle(radians, expected);
            expected[12] = 1, expected[13] = 2, expected[14] = 3;
            NewtonBodySetMatrix(bodies[b], expected);
            NewtonBodyGetMatrix(bodies[b], expected);
            ASSERT_EQ(memcmp(worldMatrix, expected, sizeof expected), 0) << "body " << b << " pass " << pass;

            // Read into a matrix of no turn, so that the angles are worked out from the body's.
            Vector3 rotation{}, position{1, 2, 3}, boxMin{}, boxMax{};
            float read[16] = {};
            qvx7_GetPosAndAnglesFromBodyMatrix(bodies[b], read, &rotation, &position, &boxMin, &boxMax);
            float angles[3];
            NewtonGetEulerAngle(worldMatrix, angles);
            const float degrees[3] = {(float)(angles[0] * kDegreesPerRadian), (float)(angles[1] * kDegreesPerRadian),
                                      (float)(angles[2] * kDegreesPerRadian)};
            ASSERT_EQ(memcmp(&rotation, degrees, sizeof degrees), 0) << "body " << b << " pass " << pass;
        }
    }
}

}  // namespace

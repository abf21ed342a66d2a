// Model bounds: the rest box, radii, and the bone boxes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/bones/model_bones.h"
#include "model/model_bounds.h"
#include "platform/physics/physics_kit.h"

namespace {

// A model of loose vertices, all on bone 1, with no triangles.
struct PointModel {
    Model m{};
    Bone bones[2];
    std::vector<float> positions;
    std::vector<uint32_t> indices;
    explicit PointModel(const std::vector<float> &p) : positions(p)
    {
        m.numFileVertices = uint32_t(p.size() / 3);
        m.positions = positions.data();
        m.numBones = 1;
        m.bones = bones;
        qvx7_InitBone(&bones[0], &m, "None");
        qvx7_InitBone(&bones[1], &m, "B");
        for (uint32_t i = 0; i < m.numFileVertices; i++) indices.push_back(i);
        bones[1].numVertices = m.numFileVertices;
        bones[1].vertexIndices = indices.data();
    }
};

TEST(ModelBounds, BoxCentreRadiiAndFlatSize)
{
    PointModel pm({0, 0, 0, 2, 0, 0, 2, 0, 4});
    qvx7_RecalculateModelBounds(&pm.m);
    const Model &m = pm.m;
    EXPECT_FLOAT_EQ(m.centre[0], 1.0f);
    EXPECT_FLOAT_EQ(m.centre[2], 2.0f);
    EXPECT_FLOAT_EQ(m.size[0], 2.0f);
    EXPECT_FLOAT_EQ(m.size[1], 0.1f);  // flat in y
    EXPECT_FLOAT_EQ(m.halfSize[1], 0.0f);
    EXPECT_FLOAT_EQ(m.maxSize, 4.0f);
    EXPECT_FLOAT_EQ(m.radius, std::sqrt(5.0f));
    EXPECT_FLOAT_EQ(m.radiusXZ, std::sqrt(5.0f));
    // Corner 0 is (min x, min y, max z), corner 6 (max x, max y, min z).
    EXPECT_FLOAT_EQ(m.restCorners[0][2], 4.0f);
    EXPECT_FLOAT_EQ(m.restCorners[6][0], 2.0f);
    EXPECT_FLOAT_EQ(m.restCorners[6][2], 0.0f);
    EXPECT_FLOAT_EQ(m.poseCentre[2], 2.0f);
}

TEST(ModelBounds, BoneBoxes)
{
    // A single vertex: a cube of side 0.04 centred on it.
    PointModel single({1, 2, 3});
    qvx7_RecalculateModelBounds(&single.m);
    const Bone &b = single.bones[1];
    EXPECT_FLOAT_EQ(b.boxSize[0], 0.04f);
    EXPECT_NEAR(b.boxCentre[1], 2.0f, 1e-6);
    EXPECT_NEAR(b.boxCorners[0][0], 0.98f, 1e-6);
    EXPECT_NEAR(b.boxCorners[0][2], 3.02f, 1e-6);

    // Box scale 2 grows the box away from its minimum: 0..1 becomes 0..2.
    PointModel cube({0, 0, 0, 1, 1, 1});
    cube.bones[1].boxScale[0] = cube.bones[1].boxScale[1] = cube.bones[1].boxScale[2] = 2;
    qvx7_RecalculateModelBounds(&cube.m);
    EXPECT_FLOAT_EQ(cube.bones[1].boxCorners[4][0], 0.0f);
    EXPECT_FLOAT_EQ(cube.bones[1].boxCorners[2][0], 2.0f);
    EXPECT_FLOAT_EQ(cube.bones[1].boxCentre[1], 1.0f);

    // A rest rotation turns the box back into model space: 90 degrees about z maps x onto y.
    PointModel turned({0, 0, 0, 0, 2, 0});
    qvx7_SetBoneRestRotation(&turned.bones[1], 0, 0, 90);
    qvx7_RecalculateModelBounds(&turned.m);
    EXPECT_NEAR(turned.bones[1].boxCentre[1], 1.0f, 1e-5);
    EXPECT_NEAR(turned.bones[1].boxCentre[0], 0.0f, 1e-5);
}

// A box scale whose box would be wider than any body the physics takes is not kept: that axis takes
// the bone's own extent; one whose box stays within it is kept.
TEST(ModelBounds, BoneBoxScaleHeldToTheLargestBody)
{
    struct Case {
        float extent, scale, keptScale;
    } cases[] = {
        {1, 3e38f, 1},
        {1, -3e38f, 1},
        {2, 2e5f, 1},
        {1, 2e5f, 2e5f},
        {1e3f, 250, 250},
        {1e3f, 251, 1},
    };
    for (const Case &c : cases) {
        PointModel box({0, 0, 0, c.extent, c.extent, c.extent});
        box.bones[1].boxScale[0] = box.bones[1].boxScale[1] = box.bones[1].boxScale[2] = c.scale;
        qvx7_RecalculateModelBounds(&box.m);
        const Bone &b = box.bones[1];
        for (int a = 0; a < 3; a++) {
            EXPECT_EQ(b.boxScale[a], c.keptScale) << c.extent << " x " << c.scale;
            EXPECT_LE(std::fabs(b.boxSize[a]), NEWTON_LONGEST_REACH);
            EXPECT_LE(std::fabs(b.boxCentre[a]), NEWTON_LONGEST_REACH);
        }
    }
}

TEST(ModelBounds, NoVerticesGiveZeroBoxAndBonesFollowThePreviousBox)
{
    PointModel empty({});
    qvx7_RecalculateModelBounds(&empty.m);
    EXPECT_FLOAT_EQ(empty.m.centre[0], 0.0f);
    EXPECT_FLOAT_EQ(empty.m.size[0], 0.1f);
    EXPECT_FLOAT_EQ(empty.m.radius, 0.0f);
    // Bone 0 has no vertices: it starts from the model box (here 0..2 on x).
    PointModel pm({0, 0, 0, 2, 0, 0});
    qvx7_RecalculateModelBounds(&pm.m);
    EXPECT_FLOAT_EQ(pm.bones[0].boxSize[0], 2.0f);
}

// The corners measured for a size are those the model scaled to it is measured with, exactly: a box
// held at its least size, a box scale dropped past the largest body, a turned rest frame, and bone 0
// following the model's box.
TEST(ModelBounds, BoneBoxCornersAtScaleAreTheScaledModelsOwn)
{
    struct Case {
        const char *name;
        std::vector<float> positions;
        float boxScale, restTurn, factors[3];
    } cases[] = {
        {"grown", {0, 0, 0, 1, 2, 3}, 1, 0, {3, 0.5f, 7}},
        {"shrunk to a point, the box held at its least size", {0, 0, 0, 1, 2, 3}, 1, 0, {1e-9f, 1e-9f, 1e-9f}},
        {"grown from a point", {0, 0, 0, 1e-9f, 1e-9f, 1e-9f}, 1, 0, {1e8f, 1e8f, 1e8f}},
        {"a box scale dropped past the largest body", {0, 0, 0, 1, 1, 1}, 2e5f, 0, {2, 2, 2}},
        {"a turned rest frame", {0, 0, 0, 0, 2, 0}, 1, 30, {4, 0.25f, 1}},
    };
    for (const Case &c : cases) {
        PointModel pm(c.positions);
        for (float &scale : pm.bones[1].boxScale) scale = c.boxScale;
        qvx7_SetBoneRestRotation(&pm.bones[1], 0, 0, c.restTurn);
        qvx7_RecalculateModelBounds(&pm.m);
        float predicted[2][8][3];
        qvx7_BoneBoxCornersAtScale(&pm.m, c.factors, predicted);
        for (size_t i = 0; i < pm.positions.size(); i++) pm.positions[i] *= c.factors[i % 3];
        qvx7_RecalculateModelBounds(&pm.m);
        for (int b = 0; b < 2; b++)
            for (int k = 0; k < 8; k++)
                for (int a = 0; a < 3; a++)
                    EXPECT_EQ(predicted[b][k][a], pm.bones[b].boxCorners[k][a]) << c.name << ": bone " << b << " corner " << k;
    }
}

}  // namespace

// Tests of the terrain made from an image (a GL context loads and reads back the image).
#include <gtest/gtest.h>

#include <cstring>

#include "mesh/mesh_fixtures.h"
#include "meshfiles/mesh_terrain.h"
#include "model/gl/gl_fixture.h"
#include "model/materials/material_list.h"

class MeshTerrain : public GLResourceTest {
  protected:
    void SetUp() override
    {
        GLResourceTest::SetUp();
        ResetMesh();
        qvx7_InitLevelMaterialsAndBones();
    }
    void TearDown() override
    {
        qvx7_ResetMeshGlobals();
        GLResourceTest::TearDown();
    }
};

TEST_F(MeshTerrain, GridKeepsTheImageAspectAndTakesHeightsFromTheMaskedChannels)
{
    // 4 x 2 pixels; pixel (column 2, row 1) is (200, 100, 0, 40), every other one black and opaque.
    std::vector<uint8_t> rgba = Solid(4, 2, 0, 0, 0, 255);
    const uint8_t marked[4] = {200, 100, 0, 40};
    memcpy(&rgba[4 * (1 * 4 + 2)], marked, 4);
    WritePng("hills.png", 4, 2, rgba);

    const struct {
        const char *name;
        int32_t mask;
        float markedHeight, blackHeight;  // at height 255
    } rows[] = {
        {"red", 1, 200, 0},
        {"red and green averaged", 3, 150, 0},
        {"all four averaged", 15, 85, 63},
        {"alpha alone", 8, 40, 255},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ResetMesh();
        qvx7_MakeMeshFromTexture("hills.png", 100, 255, 2, row.mask);
        ASSERT_EQ(gNumVertices, 4u);
        ASSERT_EQ(gNumTriangles, 2u);
        EXPECT_EQ(gNumEdges, 5u);  // three of the cell and two border edges
        // Strides 2 and 1: vertex (row 1, column 1) samples pixel (2, 1).
        EXPECT_FLOAT_EQ(gVertices[3].y, row.markedHeight);
        EXPECT_FLOAT_EQ(gVertices[0].y, row.blackHeight);
        EXPECT_FLOAT_EQ(gVertices[0].x, -50.0f);
        EXPECT_FLOAT_EQ(gVertices[3].x, 0.0f);   // one step short of the far edge
        EXPECT_FLOAT_EQ(gVertices[3].z, 0.0f);   // depth 50: from -25 in steps of 25
        EXPECT_FLOAT_EQ(gVertices[0].z, -25.0f);
        EXPECT_TRUE(gVertices[3].selected);
    }
    const Material &m = gMaterials[gNumMaterials - 1];
    EXPECT_STREQ(m.name, "terrain_hills.png");
    EXPECT_EQ(m.textureUnitMask & 1, 1);
    EXPECT_EQ(gTriangles[0].material, gNumMaterials - 1);
    // Mapped once from above: u from x over the size, v from z over the depth.
    EXPECT_FLOAT_EQ(gTriangles[0].u[0], 0.0f);
    EXPECT_FLOAT_EQ(gTriangles[1].u[1], 0.5f);
    EXPECT_FLOAT_EQ(gTriangles[1].v[1], 0.5f);
}

TEST_F(MeshTerrain, NothingHappensWithoutChannelsResolutionOrImage)
{
    WritePng("flat.png", 2, 2, Solid(2, 2, 9, 9, 9, 9));
    const struct {
        const char *name, *path;
        int32_t resolution, mask;
    } rows[] = {
        {"mask 0", "flat.png", 4, 0},
        {"mask without bits 0 to 3", "flat.png", 4, 16},
        {"resolution 0", "flat.png", 0, 1},
        {"negative resolution", "flat.png", -3, 1},
        {"missing image", "none.png", 4, 1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        qvx7_MakeMeshFromTexture(row.path, 10, 10, row.resolution, row.mask);
        EXPECT_EQ(gNumVertices, 0u);
        EXPECT_EQ(gNumMaterials, 1u);
    }
    // Above the image's width every column samples the first pixel; above 128 the grid stays 128.
    qvx7_CreateMeshFromImage_s2f2i("flat.png", 10, 255, 500, 1);
    EXPECT_EQ(gNumVertices, 128u * 128u);
    EXPECT_FLOAT_EQ(gVertices[5].y, 9.0f);
    EXPECT_TRUE(gSendUpdateMeshEvent);
}

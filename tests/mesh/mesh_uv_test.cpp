// Tests of the editor's UV mappings of the selection.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "mesh/mesh_uv.h"
#include "mesh_fixtures.h"

class MeshUVMapping : public ::testing::Test {
  protected:
    void SetUp() override { ResetMesh(); }
    void TearDown() override { qvx7_ResetMeshGlobals(); }
    static void SelectAll()
    {
        for (uint32_t i = 0; i < gNumVertices; i++) gVertices[i].selected = 1;
    }
};

TEST_F(MeshUVMapping, CylindricalGoesRoundOnceAndMendsTheSeam)
{
    // Corners around the centre at angles giving u 0.95, 0.05 and 0.1 (d points from the corner to the
    // centre; u = 0.25 when d is (1, 0, 0)); a fourth vertex straight above the centre.
    const float turns[3] = {0.95f, 0.05f, 0.1f};
    for (float t : turns) {
        const double a = 2 * M_PI * t;  // d = (sin a, 0, cos a), the corner at -d
        qvx7_NewVertex((float)-sin(a), (float)(t * 2), (float)-cos(a));
    }
    qvx7_NewVertex(0, 4, 0);
    qvx7_NewVertex(1, 0, 1);  // these two make the selection's box centred on the origin
    qvx7_NewVertex(-1, -4, -1);
    qvx7_NewTriangle(0, 1, 2);
    qvx7_NewTriangle(3, 4, 5);
    SelectAll();
    qvx7_CalculateCylindricTextureCoords();

    const MeshTriangle &t = gTriangles[0];
    EXPECT_NEAR(t.u[0], 0.95f, 1e-5);
    EXPECT_NEAR(t.u[1], 1.05f, 1e-5);
    EXPECT_NEAR(t.u[2], 1.1f, 1e-5);
    EXPECT_NEAR(t.v[0], 1.0f - (1.9f + 4.0f) / 8.0f, 1e-5);
    EXPECT_NEAR(gVertices[2].u, 1.1f, 1e-5);
    EXPECT_NEAR(gTriangles[1].u[0], 0.25f, 1e-6);  // straight above the centre
}

TEST_F(MeshUVMapping, PlanarFloorFollowsXAndZAndMatchingSizesMapOntoTheUnitSquare)
{
    MakeGrid(2);  // x and z from 0 to 2, facing +y
    SelectAll();
    const Vector3 size = qvx7_MatchUVAccordingToAveragedNormal(0, false, 0, 0, 0);
    EXPECT_FLOAT_EQ(size.x, 2.0f);
    EXPECT_FLOAT_EQ(size.z, 2.0f);
    qvx7_CalculateGeometryTextureCoords(size.x, size.z, 0.5f, 0, 0, false, 0, 0, 0);
    for (uint32_t t = 0; t < gNumTriangles; t++)
        for (int k = 0; k < 3; k++) {
            const MeshVertex &p = gVertices[gTriangles[t].vertices[k]];
            EXPECT_FLOAT_EQ(gTriangles[t].u[k], (p.x + 0.5f) / 2.0f);
            EXPECT_FLOAT_EQ(gTriangles[t].v[k], p.z / 2.0f);
            EXPECT_FLOAT_EQ(p.u, gTriangles[t].u[k]);
        }
    char *text = qvx7_GetMatchingUVSizesForMesh_fb3f_2f(0, false, 0, 0, 0);
    EXPECT_STREQ(text, "2.000000,2.000000");
    free(text);
}

TEST_F(MeshUVMapping, GivenDirectionIsClampedAndNothingSelectedGivesTheStartingExtremes)
{
    MakeGrid(1);
    SelectAll();
    // Not of unit length: the turn angles would be acos of numbers beyond 1.
    qvx7_CalculateGeometryTextureCoords(1, 1, 0, 0, 0, true, 0, 3, 0);
    for (int k = 0; k < 3; k++) {
        EXPECT_FALSE(std::isnan(gTriangles[0].u[k]));
        EXPECT_FALSE(std::isnan(gTriangles[0].v[k]));
    }
    for (uint32_t i = 0; i < gNumVertices; i++) gVertices[i].selected = 0;
    const Vector3 none = qvx7_MatchUVAccordingToAveragedNormal(0, false, 0, 0, 0);
    EXPECT_FLOAT_EQ(none.x, -131070.0f);
    EXPECT_FLOAT_EQ(none.z, -131070.0f);
}

TEST_F(MeshUVMapping, ScalingTouchesCornersOnlyAndShiftingVerticesToo)
{
    MakeTwoTriangles();
    SelectAll();
    for (uint32_t t = 0; t < 2; t++)
        for (int k = 0; k < 3; k++) gTriangles[t].u[k] = gTriangles[t].v[k] = 0.5f;
    gTriangles[1].visible = 0;  // left out of both
    qvx7_ScaleUVMapping_2f(2, 4);
    EXPECT_FLOAT_EQ(gTriangles[0].u[0], 1.0f);
    EXPECT_FLOAT_EQ(gTriangles[0].v[0], 2.0f);
    EXPECT_FLOAT_EQ(gTriangles[1].u[0], 0.5f);
    EXPECT_FLOAT_EQ(gVertices[0].u, 0.0f);
    qvx7_OffsetUVMapping_2f(0.25f, 0.5f);
    EXPECT_FLOAT_EQ(gTriangles[0].u[0], 1.25f);
    EXPECT_FLOAT_EQ(gTriangles[1].v[0], 0.5f);
    EXPECT_FLOAT_EQ(gVertices[0].u, 0.25f);
    EXPECT_FLOAT_EQ(gVertices[3].v, 0.5f);
}

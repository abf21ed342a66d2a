// The per-material index lists: which triangles are listed, the transparent order, and drawn marks.
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "mesh_draw_fixture.h"
#include "render/mesh_draw_lists.h"
#include "runtime/math/math_vector.h"

namespace {

using MeshLists = MeshDrawTest;

// The original index of each triangle in array order, read from its flat corner numbers (3t + k at
// the last array build), which move with the record.
std::vector<uint32_t> ArrayOrder()
{
    std::vector<uint32_t> order;
    for (uint32_t t = 0; t < gNumTriangles; t++) order.push_back(gTriangles[t].flatCorners[0] / 3);
    return order;
}

// The original triangles a material lists, in list order.
std::vector<uint32_t> Listed(uint32_t material)
{
    const Material &m = gMaterials[material];
    EXPECT_EQ(m.fillCursor, 3 * m.numTriangles);
    std::vector<uint32_t> triangles;
    for (uint32_t i = 0; i < m.numTriangles; i++) {
        const uint32_t corner = m.triangleVertices[3 * i];
        EXPECT_EQ(m.triangleVertices[3 * i + 1], corner + 1);
        EXPECT_EQ(m.triangleVertices[3 * i + 2], corner + 2);
        triangles.push_back(corner / 3);
    }
    return triangles;
}

using List = std::vector<uint32_t>;

TEST_F(MeshLists, ListsHoldDrawnVisibleUnhiddenTrianglesPerMaterial)
{
    const uint32_t glass = AddMaterial("Glass", 1), stone = AddMaterial("Stone", 0);
    AddMaterial("Odd", 2);                // a blend value the passes never draw
    gPlayerPos[0] = {-10.0f, 0.0f, 0.0f};  // camera distance grows with x
    AddTriangleAt(0, 0, 0, stone);        // 0
    AddTriangleAt(1, 0, 0, glass);        // 1 transparent, near
    AddTriangleAt(2, 0, 0, 0);            // 2 hidden
    gTriangles[2].hidden = 1;
    AddTriangleAt(3, 0, 0, glass);        // 3 transparent, far
    AddTriangleAt(4, 0, 0, 99);           // 4 material beyond the list: drawn as material 0
    AddTriangleAt(5, 0, 0, stone);        // 5 invisible
    gTriangles[5].visible = 0;
    AddTriangleAt(6, 0, 0, 0);            // 6 not drawn
    gTriangles[6].drawn = 0;
    AddTriangleAt(7, 0, 0, 3);            // 7 the odd blend: listed, never drawn by a pass
    AddTriangleAt(8, 0, 0, glass);        // 8 transparent but hidden: moves to the front, listed nowhere
    gTriangles[8].hidden = 1;
    qvx7_SetupMeshArrays();
    qvx7_SetupMeshMaterialArrays();

    EXPECT_EQ(Listed(0), (List{4}));
    EXPECT_EQ(Listed(stone), (List{0}));
    EXPECT_EQ(Listed(glass), (List{3, 1})) << "transparent triangles are listed far to near";
    EXPECT_EQ(Listed(3), (List{7}));
    // Drawn transparent triangles lead, nearest first, and the displaced records move back; the hidden
    // one sorts by the distance it last had (none yet: 0), since only listed triangles take a new one.
    EXPECT_EQ(ArrayOrder(), (List{8, 1, 3, 0, 4, 5, 6, 7, 2}));
    EXPECT_EQ(gTriangles[4].material, 0u);
}

// A textured material's list carries its corners' texture coordinates; one without textures, whose
// draw reads none, has none.
TEST_F(MeshLists, TexturedListsCarryCornerTextureCoordinates)
{
    const uint32_t stone = AddMaterial("Stone", 0), plain = AddMaterial("Plain", 0);
    gMaterials[stone].textureUnitMask = 1;
    AddTriangleAt(5, 0, 0, plain);
    for (int i = 0; i < 3; i++) {
        const uint32_t t = AddTriangleAt((float)i, 0, 0, stone);
        for (int k = 0; k < 3; k++) {
            gTriangles[t].u[k] = (float)(10 * t + k);
            gTriangles[t].v[k] = (float)(-10 * (int)t - k);
        }
    }
    qvx7_SetupMeshArrays();
    qvx7_SetupMeshMaterialArrays();
    EXPECT_EQ(gMaterials[plain].numTriangles, 1u);
    EXPECT_EQ(gMaterials[plain].texCoords, nullptr);
    const Material &m = gMaterials[stone];
    ASSERT_EQ(m.numTriangles, 3u);
    for (uint32_t t = 1; t <= 3; t++)  // the plain triangle is the first
        for (uint32_t k = 0; k < 3; k++) {
            const uint32_t corner = 3 * t + k;
            EXPECT_EQ(m.texCoords[2 * corner], (float)(10 * t + k));
            EXPECT_EQ(m.texCoords[2 * corner + 1], (float)(-10 * (int)t - (int)k));
        }
}

TEST_F(MeshLists, OrderStaysWithoutTransparencyAndTiesKeepTheirOrder)
{
    const uint32_t glass = AddMaterial("Glass", 1);
    for (int i = 0; i < 4; i++) AddTriangleAt((float)i, 0, 0, 0);
    qvx7_SetupMeshArrays();
    qvx7_SetupMeshMaterialArrays();
    EXPECT_EQ(ArrayOrder(), (List{0, 1, 2, 3}));

    // Two transparent triangles mirrored about the camera's plane x = 0 lie at the same distance.
    ResetMesh();
    AddTriangleAt(5, 0, 0, 0);
    AddTriangleAt(1, 0, 0, glass);
    AddTriangleAt(1, 0, 0, glass);
    for (uint32_t c = 0; c < 3; c++) gVertices[gTriangles[2].vertices[c]].x *= -1.0f;
    qvx7_SetupMeshArrays();
    qvx7_SetupMeshMaterialArrays();
    ASSERT_EQ(gTriangles[0].viewDistance, gTriangles[1].viewDistance);
    EXPECT_EQ(ArrayOrder(), (List{1, 2, 0}));
    EXPECT_EQ(Listed(glass), (List{2, 1}));
}

TEST_F(MeshLists, TrianglesDeletedInTheGameStillDrawFromTheLastBuild)
{
    MakeCube();
    gMaterials[0].textureUnitMask = 1;  // so that its list carries texture coordinates
    qvx7_SetupMeshArrays();  // the build on entering the game; the game does not rebuild the arrays
    editMode = 4;
    for (int i = 0; i < 6; i++) qvx7_DeleteTriangle(0);  // a script deletes half the mesh
    gTriangles[5].flatCorners[2] = 36;                   // a corner no build made
    gTriangles[4].u[2] = 0.5f;
    qvx7_MarkAllTriangles(0, 1);
    qvx7_SetupMeshMaterialArrays();
    EXPECT_EQ(Listed(0), (List{6, 7, 8, 9, 10}));
    EXPECT_EQ(gMaterials[0].texCoords[2 * 32], 0.5f);  // triangle 10's last corner
}

// The order the one-step exchange walk gives the leading run: from the front, exchange neighbours
// while the left is farther, stepping back after each exchange. Returns the original indices.
List WalkOrder(const std::vector<float> &d)
{
    List order(d.size());
    for (uint32_t t = 0; t < order.size(); t++) order[t] = t;
    size_t i = 0;
    while (i + 1 < order.size()) {
        if (d[order[i]] > d[order[i + 1]]) {
            std::swap(order[i], order[i + 1]);
            if (i > 0) i--;
        } else {
            i++;
        }
    }
    return order;
}

TEST_F(MeshLists, TransparentRunMatchesTheExchangeWalkWithTiesAndNaN)
{
    const uint32_t glass = AddMaterial("Glass", 1);
    std::mt19937 random(7);
    for (bool withNaN : {false, true}) {
        ResetMesh();
        for (int i = 0; i < 200; i++) {
            const uint32_t t = AddTriangleAt((float)(random() % 50), 0, 0, glass);  // many ties
            if (withNaN && random() % 10 == 0) gVertices[gTriangles[t].vertices[0]].x = NAN;
        }
        qvx7_SetupMeshArrays();
        std::vector<float> distances;
        for (uint32_t t = 0; t < gNumTriangles; t++)
            distances.push_back(qvx7_VectorDistance(gTriangles[t].centroid[0], gTriangles[t].centroid[1],
                                                    gTriangles[t].centroid[2], 0, 0, 0));
        const List expected = WalkOrder(distances);
        qvx7_SetupMeshMaterialArrays();
        EXPECT_EQ(ArrayOrder(), expected) << (withNaN ? "with NaN" : "without NaN");
        qvx7_SetupMeshMaterialArrays();  // a still camera keeps the order
        EXPECT_EQ(ArrayOrder(), expected);
    }
}

TEST_F(MeshLists, MarkAllTrianglesFromAnIndexOn)
{
    for (int i = 0; i < 4; i++) AddTriangleAt((float)i, 0, 0, 0);
    struct Case {
        int32_t first;
        uint8_t value;
        std::vector<uint8_t> marks;
    };
    const Case cases[] = {{0, 0, {0, 0, 0, 0}}, {2, 1, {0, 0, 1, 1}}, {-1, 0, {0, 0, 1, 1}}, {4, 0, {0, 0, 1, 1}},
                          {0, 1, {1, 1, 1, 1}}};
    for (const Case &c : cases) {
        qvx7_MarkAllTriangles(c.first, c.value);
        std::vector<uint8_t> marks;
        for (uint32_t t = 0; t < gNumTriangles; t++) marks.push_back(gTriangles[t].drawn);
        EXPECT_EQ(marks, c.marks) << "first " << c.first;
    }
}

}  // namespace

// Frustum culling: the planes from the GL matrices, the point and box tests, and the culling of the level
// mesh through its box tree.
#include "model/gl/gl_fixture.h"

#include <cstdlib>

#include "app/frame/frame_draw.h"
#include "physics/box_tree_gather.h"
#include "physics/box_tree_split.h"
#include "physics/level_mesh_fixtures.h"
#include "physics/physics_globals.h"
#include "render/frustum_mesh_culling.h"
#include "render/frustum_planes.h"
#include "render/render_globals.h"
#include "render/view_setup.h"
#include "runtime/loop/loop_globals.h"

// The camera at the origin looking down -z: near plane z = -1, far plane z = -10, sides at 45 degrees
// (|x| <= -z, |y| <= -z).
static const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
static const float kFrustum[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -11.0f / 9, -1, 0, 0, -20.0f / 9, 0};

static void BoxCorners(const float box[6], float corners[8][3])
{
    for (int i = 0; i < 8; i++)
        for (int axis = 0; axis < 3; axis++) corners[i][axis] = box[axis + ((i >> axis) & 1 ? 3 : 0)];
}

// A point is outside when it lies beyond any plane; a vertex record notes which, one bit a plane in the
// order right, left, top, bottom, far, near.
TEST(FrustumPlanes, PointsInsideOutsideAndOnAPlane)
{
    qvx7_SetPlanesFromMatrices(kIdentity, kFrustum);
    const struct {
        float x, y, z;
        uint8_t planes;
    } rows[] = {
        {0, 0, -5, 0}, {0, 0, 5, 0x2F}, {0, 0, -11, 0x10}, {0, 0, -0.5f, 0x20}, {6, 0, -5, 0x01},
        {0, -6, -5, 0x08}, {5, 0, -5, 0},  // on the right plane: inside
        {0, 0, -1, 0},                     // on the near plane
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << row.x << " " << row.y << " " << row.z);
        EXPECT_EQ(qvx7_CheckVertexWithPlanes(row.x, row.y, row.z), row.planes != 0);
        MeshVertex v{};
        v.x = row.x, v.y = row.y, v.z = row.z;
        v.outsidePlanes = 0xC0;  // bits beyond the six planes are cleared too
        qvx7_CheckMeshVertWithPlanes(&v);
        EXPECT_EQ(v.outsidePlanes, row.planes);
    }
}

TEST(FrustumPlanes, BoxesAreCulledOnlyWhenWhollyBeyondOnePlane)
{
    qvx7_SetPlanesFromMatrices(kIdentity, kFrustum);
    const struct {
        const char *name;
        float box[6];
        int32_t culled;
    } rows[] = {
        {"in view", {-1, -1, -6, 1, 1, -4}, 0},
        {"behind the camera", {-1, -1, 1, 1, 1, 3}, 1},
        {"beyond the far plane", {-1, -1, -30, 1, 1, -11}, 1},
        {"larger than the frustum", {-1000, -1000, -1000, 1000, 1000, 1000}, 0},
        {"partly in view", {3, -1, -6, 9, 1, -4}, 0},
        // Outside beyond the corner where the right and far planes meet, yet wholly beyond neither.
        {"beyond a frustum corner", {10.5f, -1, -12, 12, 1, -9.8f}, 0},
    };
    for (const auto &row : rows) {
        float corners[8][3];
        BoxCorners(row.box, corners);
        EXPECT_EQ(qvx7_CheckBoxWithPlanes(corners), row.culled) << row.name;
    }
}

using FrustumGL = GLResourceTest;

// The planes come from the matrices GL holds: a camera moved to z = 20 sees the origin, and the same
// matrices given directly give the same planes.
TEST_F(FrustumGL, PlanesAreRecalculatedFromTheGLMatrices)
{
    float camera[16];
    for (int i = 0; i < 16; i++) camera[i] = kIdentity[i];
    camera[14] = -20;
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(kFrustum);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(camera);
    qvx7_RecalculatePlanes();
    float fromGL[24];
    for (int i = 0; i < 24; i++) fromGL[i] = planeEqs[i];
    EXPECT_EQ(qvx7_CheckVertexWithPlanes(0, 0, 15), 0);
    EXPECT_EQ(qvx7_CheckVertexWithPlanes(0, 0, 0), 1);  // beyond the far plane now
    qvx7_SetPlanesFromMatrices(camera, kFrustum);
    for (int i = 0; i < 24; i++) EXPECT_FLOAT_EQ(fromGL[i], planeEqs[i]) << i;
}

// A frame of the running game takes the planes under the camera and marks the triangles of the visible
// nodes: with the camera at the origin looking down -z, the triangles ahead and not those behind.
TEST_F(FrustumGL, TheRunningGamesFrameCullsTheLevelMesh)
{
    ResetLevel();
    for (int i = 0; i < 12; i++) {
        AddTriangleAt(0, 0, -5, 1, 0, -5, 0, 1, -5);
        AddTriangleAt(0, 0, 5, 1, 0, 5, 0, 1, 5);
    }
    qvx7_BuildLevelBoxTree();
    ReSizeGLScene(QvxRect{0, 0, 480, 640});
    gPlayerPos[0] = Vector3{0, 0, 0};
    viewangle = updownangle = zangle = 0;
    editMode = kEditGame;
    levelChanged = 0;
    qvx7_DrawGLScene();
    for (uint32_t t = 0; t < gNumTriangles; t++) EXPECT_EQ(gTriangles[t].drawn, t % 2 == 0) << t;
    editMode = kEditLevel;
    ResetLevel();
}

class MeshCulling : public ::testing::Test {
  protected:
    void SetUp() override { ResetLevel(); }
    void TearDown() override { ResetLevel(); }
};

// A triangle is drawn exactly when it has a node and neither that node nor any ancestor lies wholly
// outside one plane; a triangle added after the build has no node and is not drawn.
TEST_F(MeshCulling, MarksTheTrianglesOfTheVisibleNodes)
{
    std::mt19937 random(4);
    AddRandomTriangles(random, 3000, 20, 1.5f);
    qvx7_BuildLevelBoxTree();
    uint32_t late = AddTriangleAt(0, 0, -5, 1, 0, -5, 0, 1, -5);  // in view
    qvx7_SetPlanesFromMatrices(kIdentity, kFrustum);
    auto cullAndCheck = [] {
        for (uint32_t t = 0; t < gNumTriangles; t++) gTriangles[t].drawn = 0;
        qvx7_HandleMeshCulling();
        int drawn = 0;
        for (uint32_t t = 0; t < gNumTriangles; t++) {
            bool visible = gTriangles[t].ownerNode != nullptr;
            for (const AABBNode *n = gTriangles[t].ownerNode; n && visible; n = n->parent) visible = !qvx7_CheckAABBWithPlanes(n);
            EXPECT_EQ(gTriangles[t].drawn, visible) << t;
            drawn += visible;
        }
        EXPECT_GT(drawn, 0);
        EXPECT_LT(drawn, (int)gNumTriangles - 1000);
    };
    cullAndCheck();
    EXPECT_EQ(gTriangles[late].drawn, 0);
    // Reordered records (the transparent sort exchanges whole triangles) and deleted ones: the same rule.
    for (uint32_t t = 0; t + 7 < gNumTriangles; t += 7) std::swap(gTriangles[t], gTriangles[gNumTriangles - 1 - t]);
    cullAndCheck();
    for (int32_t t = 0; t < 100; t++) qvx7_DeleteTriangle(t * 13);
    cullAndCheck();
    // The gatherer lists the marked nodes below the root, in the walk's order.
    std::vector<AABBNode *> expected;
    TouchedBelow(&boxTree, &expected);
    gNumAABBColliders = 0;
    qvx7_AddSubCullers(&boxTree);
    EXPECT_EQ(std::vector<AABBNode *>(gAABBColliders, gAABBColliders + gNumAABBColliders), expected);
}

TEST_F(MeshCulling, ANodeInViewUnderAParentOutOfViewIsNotMarked)
{
    // A hand-made tree: the root lies behind the camera, its only child in view.
    AddTriangleAt(0, 0, -5, 1, 0, -5, 0, 1, -5);
    AABBNode *child = static_cast<AABBNode *>(calloc(1, sizeof(AABBNode)));
    const float inView[6] = {0, 0, -5, 1, 1, -5}, behind[6] = {-1, -1, 1, 1, 1, 2};
    for (int axis = 0; axis < 3; axis++) {
        child->min[axis] = inView[axis], child->max[axis] = inView[axis + 3];
        boxTree.min[axis] = behind[axis], boxTree.max[axis] = behind[axis + 3];
    }
    child->parent = &boxTree;
    boxTree.children[0] = child;
    boxTree.next = boxSpawnPointer = child;  // the chain owns it: freeing the tree releases it
    gNumberOfBoxes = 2;
    gTriangles[0].ownerNode = child;
    qvx7_SetPlanesFromMatrices(kIdentity, kFrustum);
    qvx7_HandleMeshCulling();
    EXPECT_EQ(child->touched, 0);
    EXPECT_EQ(gTriangles[0].drawn, 0);
    for (int axis = 0; axis < 3; axis++) boxTree.min[axis] = inView[axis], boxTree.max[axis] = inView[axis + 3];
    qvx7_HandleMeshCulling();
    EXPECT_EQ(child->touched, 1);
    EXPECT_EQ(gTriangles[0].drawn, 1);
}

// Shadow volumes of a box built by hand (no GL): which edges give quads, where the quads run, and
// the test whether anything receives shadows.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "model/model_connectivity.h"
#include "render/render_globals.h"
#include "render/shadow_volume.h"
#include "runtime/math/math_vector.h"
#include "scene/scene_globals.h"

namespace {

// The unit box centred on the origin, corners i = 4x + 2y + z bits, triangles wound outward.
const int kBoxFaces[12][3] = {{0, 2, 6}, {0, 6, 4}, {1, 5, 7}, {1, 7, 3}, {0, 1, 3}, {0, 3, 2},
                              {4, 6, 7}, {4, 7, 5}, {0, 4, 5}, {0, 5, 1}, {2, 3, 7}, {2, 7, 6}};

struct Caster {
    Model model = {};
    std::vector<Bone> bones;
    std::vector<float> positions;
    std::vector<int16_t> vertexBones;
    std::vector<MeshTriangle> triangles;
    std::vector<float> quads;

    // `vertexBone` gives the bone of each corner; `skip` drops one triangle to open the box.
    Caster(int numBones, const int vertexBone[8], int skip)
        : bones(numBones + 1), vertexBones(vertexBone, vertexBone + 8)
    {
        for (int i = 0; i < 8; i++)
            for (int a = 0; a < 3; a++) positions.push_back(i & (4 >> a) ? 0.5f : -0.5f);
        for (Bone &b : bones) SetMatrix(&b, 0, {0, 0, 0});
        for (int t = 0; t < 12; t++) {
            if (t == skip) continue;
            MeshTriangle tri = {};
            for (int c = 0; c < 3; c++) tri.vertices[c] = (uint32_t)kBoxFaces[t][c];
            const float *p[3] = {&positions[3 * tri.vertices[0]], &positions[3 * tri.vertices[1]], &positions[3 * tri.vertices[2]]};
            const Vector3 n = qvx7_GetNormalOfTrig(p[0][0], p[0][1], p[0][2], p[1][0], p[1][1], p[1][2], p[2][0], p[2][1], p[2][2]);
            tri.faceNormal[0] = n.x, tri.faceNormal[1] = n.y, tri.faceNormal[2] = n.z;
            triangles.push_back(tri);
        }
        quads.assign(36 * triangles.size(), 0.0f);
        model.numBones = (uint32_t)numBones;
        model.bones = bones.data();
        model.positions = positions.data();
        model.vertexBones = vertexBones.data();
        model.numTriangles = (uint32_t)triangles.size();
        model.triangles = triangles.data();
        model.shadowQuads = quads.data();
        model.numShadowCaps = 7;  // stale, as if caps had been counted before
        qvx7_CalculateModelTriangleConnectivity(&model);
    }

    // A turn of `quarterTurnsZ` times 90 degrees about z, then a move by t.
    static void SetMatrix(Bone *b, int quarterTurnsZ, std::array<float, 3> t)
    {
        const float c = quarterTurnsZ ? 0.0f : 1.0f, s = quarterTurnsZ ? 1.0f : 0.0f;
        const float m[16] = {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, t[0], t[1], t[2], 1};
        memcpy(b->worldMatrix, m, sizeof m);
    }
};

Vector3 At(const float *p) { return Vector3{p[0], p[1], p[2]}; }
Vector3 Minus(Vector3 a, Vector3 b) { return Vector3{a.x - b.x, a.y - b.y, a.z - b.z}; }

class ShadowVolume : public ::testing::Test {
protected:
    void TearDown() override
    {
        memset(LightPositions, 0, sizeof LightPositions);
        gObjects = nullptr;
        gNumObjects = 0;
        qvx7_ResetRenderGlobals();
    }
};

const int kOneBone[8] = {0, 0, 0, 0, 0, 0, 0, 0};

// A single-bone box: the quad count by light and pose, each quad's near edge from a lit triangle on
// the silhouette, and its far corners 5000 away from the light (a point light's rays start at the light,
// a directional light's run along minus its vector).
TEST_F(ShadowVolume, QuadsFollowTheSilhouetteAwayFromTheLight)
{
    const struct {
        const char *name;
        float light[4];
        int quarterTurnsZ;
        std::array<float, 3> move;
        int skip;        // triangle left out, -1 for a closed box
        uint32_t quads;
        float nearY;     // posed y of every quad's near corners, NAN when they vary
    } rows[] = {
        {"directional from above: the top square's rim", {0, 3, 0, 0}, 0, {0, 0, 0}, -1, 4, 0.5f},
        {"w of 0.999 is still directional", {0, 3, 0, 0.999f}, 0, {0, 0, 0}, -1, 4, 0.5f},
        {"directional along a diagonal: a hexagon", {1, 1, 1, 0}, 0, {0, 0, 0}, -1, 6, NAN},
        {"point light above the moved box", {2, 20, 3, 1}, 0, {2, 5, 3}, -1, 4, 5.5f},
        {"turned box: its rest +x side is on top", {0, 1, 0, 0}, 1, {0, 0, 0}, -1, 4, 0.5f},
        {"open top: the lit half-square's three edges", {0, 1, 0, 0}, 0, {0, 0, 0}, 10, 3, 0.5f},
        {"open bottom away from the light adds nothing", {0, 1, 0, 0}, 0, {0, 0, 0}, 4, 4, 0.5f},
        {"no light vector lights nothing", {0, 0, 0, 0}, 0, {0, 0, 0}, -1, 0, NAN},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Caster box(0, kOneBone, row.skip);
        Caster::SetMatrix(&box.bones[0], row.quarterTurnsZ, row.move);
        box.model.ownerObject = 0;
        memcpy(LightPositions[1], row.light, sizeof row.light);
        qvx7_CalculateModelShadowVolume(&box.model);
        EXPECT_EQ(box.model.numShadowCaps, 0u);
        ASSERT_EQ(box.model.numShadowQuads, row.quads);
        const Vector3 light = {row.light[0], row.light[1], row.light[2]};
        Vector3 rim = {0, 0, 0};  // the centre of the silhouette
        for (uint32_t q = 0; q < 4 * row.quads; q += 4)
            for (int a = 0; a < 3; a++) (&rim.x)[a] += box.quads[3 * q + a] / (float)row.quads;
        for (uint32_t q = 0; q < row.quads; q++) {
            const float *quad = &box.quads[12 * q];
            const Vector3 a = At(quad), aFar = At(quad + 3), bFar = At(quad + 6), b = At(quad + 9);
            if (!std::isnan(row.nearY)) {
                EXPECT_FLOAT_EQ(a.y, row.nearY);
                EXPECT_FLOAT_EQ(b.y, row.nearY);
            }
            for (auto [nearP, farP] : {std::pair{a, aFar}, std::pair{b, bFar}}) {
                Vector3 ray = row.light[3] == 1.0f ? Minus(nearP, light) : Vector3{-light.x, -light.y, -light.z};
                qvx7_Normalize(&ray);
                const Vector3 step = Minus(farP, nearP);
                EXPECT_NEAR(step.x, 5000 * ray.x, 0.05f);
                EXPECT_NEAR(step.y, 5000 * ray.y, 0.05f);
                EXPECT_NEAR(step.z, 5000 * ray.z, 0.05f);
            }
            // Seen from outside the volume the quad turns counter-clockwise, so that front faces are
            // the ones facing away from the caster.
            const Vector3 n = qvx7_CrossProduct(Minus(aFar, a), Minus(b, a));
            const Vector3 mid = {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
            EXPECT_GT(qvx7_DotProduct(n, Minus(mid, rim)), 0.0f);
        }
    }
}

// A triangle whose corners lie on different bones is tested against the light's own x, y, z, also for
// a point light, with its normal taken from the posed corners; single-bone triangles use the light seen
// from the model's root, and a model without owner keeps the light vectors it had.
TEST_F(ShadowVolume, TrianglesOnSeveralBonesUseThePosedNormalAndTheRawLight)
{
    const int split[8] = {0, 0, 0, 0, 1, 1, 1, 1};  // the +x half on bone 1
    Caster box(1, split, -1);
    Caster::SetMatrix(&box.bones[0], 0, {20, 20, 0});
    Caster::SetMatrix(&box.bones[1], 0, {20, 20, 0});
    box.model.ownerObject = 0;
    // Seen from the root the light lies at (-10, -10, 0); its own position is up and to the right.
    const float light[4] = {10, 10, 0, 1};
    memcpy(LightPositions[1], light, sizeof light);
    MeshTriangle &top = box.triangles[10];  // {2, 3, 7}: spans both bones, faces +y
    ASSERT_EQ(qvx7_TriangleBone(box.model.vertexBones, top.vertices), kSeveralBones);
    top.faceNormal[1] = -1;                 // stale; the rebuild recomputes it
    qvx7_CalculateModelShadowVolume(&box.model);
    EXPECT_FLOAT_EQ(top.faceNormal[1], 1.0f);
    const struct {
        const char *name;
        int triangle;
        bool lit;
    } rows[] = {
        {"top, several bones, raw light", 10, true},
        {"bottom, several bones, raw light", 8, false},
        {"-x side, bone 0, light from the root", 4, true},
        {"+x side, bone 1, light from the root", 6, false},
    };
    for (const auto &row : rows) EXPECT_EQ(box.triangles[row.triangle].facesLight, row.lit) << row.name;
    EXPECT_FLOAT_EQ(box.bones[1].shadowLightVector[0], -10.0f);
    EXPECT_EQ(box.model.numShadowQuads, 6u) << "the rims of top and -x, less the edge they share";

    box.model.ownerObject = -1;
    LightPositions[1][0] = 30;  // right of the root now, but the bones keep the old view of it
    qvx7_CalculateModelShadowVolume(&box.model);
    EXPECT_FLOAT_EQ(box.bones[1].shadowLightVector[0], -10.0f);
    EXPECT_TRUE(box.triangles[4].facesLight);
    EXPECT_FALSE(box.triangles[6].facesLight);
}

TEST_F(ShadowVolume, TargetsExistWhenTheLevelOrAnObjectReceivesShadows)
{
    Human objects[2] = {};
    gObjects = objects;
    gNumObjects = 2;
    const struct {
        const char *name;
        uint8_t mesh, first, second, exists;
    } rows[] = {
        {"nothing receives", 0, 0, 0, 0},
        {"the level mesh receives", 1, 0, 0, 1},
        {"the last object receives", 0, 0, 1, 1},
        {"both", 1, 1, 0, 1},
    };
    for (const auto &row : rows) {
        gMeshInShadow = row.mesh;
        objects[0].receivesShadow = row.first;
        objects[1].receivesShadow = row.second;
        EXPECT_EQ(qvx7_ShadowTargetsExist(), row.exists) << row.name;
    }
}

}  // namespace

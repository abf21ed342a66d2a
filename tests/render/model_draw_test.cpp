// Model drawing in an offscreen context: the low-detail model drawn with the main model's looks
// when it has more materials, the client arrays the reduced draws leave, the triangles counted and
// the flat first draw, and the stencil shadows of a caster with more corners than the index list.
#include "model/gl/gl_fixture.h"

#include <array>

#include "model/bones/bone_posing.h"
#include "model/bones/model_bones.h"
#include "model/model_cache.h"
#include "model/model_dispose.h"
#include "render/flat_corners.h"
#include "render/frame_objects.h"
#include "render/lights_skybox.h"
#include "render/model_draw.h"
#include "render/object_draw.h"
#include "render/render_globals.h"
#include "render/render_models.h"
#include "render/shadow_volume.h"
#include "render/view_setup.h"
#include "scene/scene_globals.h"

namespace {

const int kWidth = 640, kHeight = 480;

class ModelDraw : public GLResourceTest {
protected:
    void SetUp() override
    {
        GLResourceTest::SetUp();
        qvx7_LoadGLExtensions();
        ReSizeGLScene(QvxRect{0, 0, kHeight, kWidth});
        qvx7_Set3DProjectionMatrix();
        glLoadIdentity();
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        gTrigsDrawn = 0;
    }

    void TearDown() override
    {
        for (Model *m : made_) qvx7_Dispose_Quorvex_Mdl(m);
        qvx7_ClearModelCache();
        qvx7_ResetRenderGlobals();
        GLResourceTest::TearDown();
    }

    // An instance of the model text, owned by nothing and posed where it was made.
    Model *Instance(const std::string &name, const std::string &text)
    {
        WriteFile("Data/WTF/" + name, text);
        Model *m = qvx7_CreateModelInstanceFromCache(name.c_str());
        EXPECT_NE(m, nullptr);
        if (!m) return nullptr;
        m->ownerObject = -1;
        qvx7_PoseObjectModel(m);
        made_.push_back(m);
        return m;
    }

    // The RGB bytes of window pixel (x, y), y counted downward from the top.
    static std::array<int, 3> Pixel(int x, int y)
    {
        uint8_t p[4] = {};
        glReadPixels(x, kHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2]};
    }

private:
    std::vector<Model *> made_;
};

// The low-detail geometry has two materials, the main model one: its first material takes the main
// model's look, its second keeps its own.
TEST_F(ModelDraw, AMaterialWithoutACounterpartInTheLookModelKeepsItsOwnLook)
{
    Model *geometry = Instance("halves.wtf", TwoMaterialModel("1,0,0", "0,1,0"));
    Model *look = Instance("blue.wtf", BoxModel("lux=true\ncolor=0,0,1,1\n", 2));
    ASSERT_TRUE(geometry && look);
    glTranslatef(0, -0.5f, -2);
    qvx7_Draw_Quorvex_Mdl_MirrorMaterials(geometry, 0, look);
    EXPECT_EQ(Pixel(kWidth / 2 - 80, kHeight / 2 + 10), (std::array<int, 3>{0, 0, 255}));
    EXPECT_EQ(Pixel(kWidth / 2 + 80, kHeight / 2 + 10), (std::array<int, 3>{0, 255, 0}));
}

// The untextured and dark draws set or switch off every array they do not use, so that no array
// still points into an instance drawn earlier.
TEST_F(ModelDraw, TheReducedDrawsLeaveNoArrayOfAnEarlierDrawOn)
{
    Model *model = Instance("halves.wtf", TwoMaterialModel("1,0,0", "0,1,0"));
    ASSERT_NE(model, nullptr);
    struct Row {
        const char *name;
        void (*draw)(Model *, uint8_t);
        bool normals;
    } rows[] = {{"untextured", qvx7_Draw_Quorvex_MdlPrimitively, true}, {"dark", qvx7_Draw_Quorvex_MdlDark, false}};
    for (const Row &row : rows) {
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        for (int u = 0; u < gNumTextureUnits; u++) {
            qvx7_glClientActiveTextureARB(GL_TEXTURE0_ARB + u);
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        }
        row.draw(model, 0);
        EXPECT_EQ(glIsEnabled(GL_NORMAL_ARRAY), row.normals ? GL_TRUE : GL_FALSE) << row.name;
        for (int u = 0; u < gNumTextureUnits; u++) {
            qvx7_glClientActiveTextureARB(GL_TEXTURE0_ARB + u);
            EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY)) << row.name << " unit " << u;
        }
        qvx7_glClientActiveTextureARB(GL_TEXTURE0_ARB);
    }
}

// The arm's triangles on one bone are counted per visible bone, its bending triangles never. A flat
// material draws an invisible bone's triangles on its first draw only; bone boxes count twelve per
// bone, the root included; a hidden or missing model draws nothing.
TEST_F(ModelDraw, TrianglesAreCountedPerVisibleBoneAndTheFlatFirstDrawShowsInvisibleOnes)
{
    Model *arm = Instance("arm.wtf", ArmModel());
    ASSERT_NE(arm, nullptr);
    uint32_t ordinary = 0;
    for (uint32_t b = 0; b <= arm->numBones; b++) ordinary += arm->materials[0].boneTriangleCount[b];
    ASSERT_GT(arm->materials[0].boneTriangleCount[2], 0u);
    arm->bones[2].visible = 0;
    arm->materials[0].flatDrawDone = 0;
    qvx7_Draw_Quorvex_Mdl(arm, 0);
    EXPECT_EQ(gTrigsDrawn, ordinary);
    gTrigsDrawn = 0;
    qvx7_Draw_Quorvex_Mdl(arm, 0);
    EXPECT_EQ(gTrigsDrawn, ordinary - arm->materials[0].boneTriangleCount[2]);
    gTrigsDrawn = 0;
    qvx7_Draw_Quorvex_MdlBoneBoxes(arm, 0);
    EXPECT_EQ(gTrigsDrawn, 12u * 3);
    gTrigsDrawn = 0;
    qvx7_Draw_Quorvex_Mdl(arm, 1);
    qvx7_Draw_Quorvex_Mdl(nullptr, 0);
    EXPECT_EQ(gTrigsDrawn, 0u);
}

// An object facing the camera is drawn with its front towards it, the right way round, with back
// faces culled as objects are: the left half of a two-coloured strip facing +z stays on the left. A
// mirrored pose would wind the strip's faces the other way and have it culled away.
TEST_F(ModelDraw, AnObjectFacingTheCameraShowsItsFrontTheRightWayRound)
{
    Model *strip = Instance("halves.wtf", TwoMaterialModel("1,0,0", "0,1,0"));
    ASSERT_NE(strip, nullptr);
    struct Row {
        const char *name;
        uint8_t Model::*key;
        bool turnedAway;  // the object's own matrix turned half round about y
        Vector3 camera;   // where the object is faced to; the strip is seen from in front all the same
    } rows[] = {
        {"plain", nullptr, false, {0, 0.5f, 2}},
        {"facing on X", &Model::faceCameraKeepX, false, {0, 0.5f, 2}},
        {"facing on Y", &Model::faceCameraKeepY, false, {0, 0.5f, 2}},
        {"facing on Y, turned away", &Model::faceCameraKeepY, true, {0, 0.5f, 2}},
        {"facing on Y, camera straight above: its own turn", &Model::faceCameraKeepY, false, {0, 5, 0}},
    };
    Human object = {};
    object.model = strip;
    strip->ownerObject = 0;
    gObjects = &object;
    gNumObjects = 1;
    glEnable(GL_CULL_FACE);
    for (const Row &row : rows) {
        gPlayerPos[0] = row.camera;
        qvx7_IdentityMatrix(object.worldMatrix);
        if (row.turnedAway) object.worldMatrix[0] = object.worldMatrix[10] = -1;
        strip->faceCameraKeepX = strip->faceCameraKeepY = strip->faceCameraKeepZ = 0;
        if (row.key) strip->*row.key = 1;
        qvx7_PoseObjectModel(strip);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glLoadIdentity();
        glTranslatef(0, -0.5f, -2);
        qvx7_Draw_Quorvex_Mdl(strip, 0);
        EXPECT_EQ(Pixel(kWidth / 2 - 80, kHeight / 2 + 10), (std::array<int, 3>{255, 0, 0})) << row.name;
        EXPECT_EQ(Pixel(kWidth / 2 + 80, kHeight / 2 + 10), (std::array<int, 3>{0, 255, 0})) << row.name;
    }
    glDisable(GL_CULL_FACE);
    gObjects = nullptr;
    gNumObjects = 0;
}

// A caster whose volume has more corners than the identity index list holds still darkens what
// it shades: the volume's real sides come after 17,000 empty quads.
TEST_F(ModelDraw, StencilShadowsDrawVolumesOfAnySize)
{
    Model *receiver = Instance("wall.wtf", TwoMaterialModel("1,1,1", "1,1,1"));
    Model *caster = Instance("caster.wtf", TwoMaterialModel("1,1,1", "1,1,1"));
    ASSERT_TRUE(receiver && caster);
    const uint32_t empty = 17000;
    // A box across the wall's left triangle (the wall lies at z 0), faces wound counter-clockwise
    // from outside.
    const float lo[3] = {-0.6f, 0.2f, -0.5f}, hi[3] = {-0.4f, 0.5f, 0.5f};
    auto corner = [&](int i) { return std::array<float, 3>{i & 4 ? hi[0] : lo[0], i & 2 ? hi[1] : lo[1], i & 1 ? hi[2] : lo[2]}; };
    const int faces[6][4] = {{1, 5, 7, 3}, {0, 2, 6, 4}, {0, 1, 3, 2}, {4, 6, 7, 5}, {2, 3, 7, 6}, {0, 4, 5, 1}};
    std::vector<float> quads(12 * (size_t)empty, 0.0f);
    for (const auto &face : faces)
        for (int c : face)
            for (float v : corner(c)) quads.push_back(v);
    free(caster->shadowQuads);
    caster->numShadowQuads = empty + 6;
    caster->shadowQuads = (float *)malloc(quads.size() * sizeof(float));
    memcpy(caster->shadowQuads, quads.data(), quads.size() * sizeof(float));

    Human objects[2] = {};
    uint32_t order[2] = {0, 1};
    objects[0].model = objects[0].shadowModel = objects[0].lowDetailModel = receiver;
    objects[0].receivesShadow = 1;
    objects[1].model = objects[1].shadowModel = objects[1].lowDetailModel = caster;
    objects[1].castsShadow = 1;
    receiver->maxSize = caster->maxSize = 2;
    gObjects = objects;
    gObjectOrder = order;
    gNumObjects = 2;

    glTranslatef(0, -0.5f, -2);
    qvx7_SetBlendingToMasking();
    qvx7_Draw_Quorvex_Mdl(receiver, 0);
    qvx7_DrawFrameShadows(qvx7_ShadowTargetsExist() != 0);
    const std::array<int, 3> shaded = Pixel(260, 258), lit = Pixel(260, 294);
    gObjects = nullptr;
    gObjectOrder = nullptr;
    gNumObjects = 0;
    EXPECT_EQ(lit, (std::array<int, 3>{255, 255, 255}));
    EXPECT_EQ(shaded, (std::array<int, 3>{102, 102, 102}));
}

}  // namespace

namespace {

// What an object shows by mode, level of detail and frustum test; a model just made or replaced is
// drawn once whatever the test said.
TEST_F(ModelDraw, AnObjectDrawsTheVariantOfItsLevelOfDetail)
{
    Model *box = Instance("box.wtf", BoxModel("lux=true\n", 1));
    ASSERT_NE(box, nullptr);
    struct Row {
        const char *name;
        int mode;
        int32_t lod;
        uint8_t changed, outside;
        uint32_t counted;  // triangles counted: 12 for the box, 12 for its one bone box
    } rows[] = {
        {"level 0", kEditGame, 0, 0, 0, 12},
        {"level 3: bone boxes", kEditGame, 3, 0, 0, 12},
        {"level 4: nothing", kEditGame, 4, 0, 0, 0},
        {"outside the view", kEditGame, 0, 0, 1, 0},
        {"outside but just made", kEditGame, 0, 1, 1, 12},
        {"the editor ignores the level", kEditLevel, 4, 0, 0, 12},
    };
    Human o = {};
    o.model = o.shadowModel = o.lowDetailModel = box;
    for (const Row &row : rows) {
        editMode = row.mode;
        o.lodLevel = row.lod;
        o.modelChanged = row.changed;
        o.outsideView = row.outside;
        gTrigsDrawn = 0;
        qvx7_DrawObjectWithLODHandling(&o);
        EXPECT_EQ(gTrigsDrawn, row.counted) << row.name;
        EXPECT_EQ(o.modelChanged, 0) << row.name;
        EXPECT_EQ(o.outsideView, row.outside && !row.changed) << row.name;
    }
    editMode = kEditGame;
}

// Points taken through the shadow matrix land on the plane, on the line from the light.
TEST(ShadowMatrix, ProjectsPointsOntoThePlaneAwayFromTheLight)
{
    const float light[4] = {1, 10, -2, 1}, plane[4] = {0, 1, 0, 0.5f};  // the plane y = -0.5
    float m[16];
    qvx7_SetShadowMatrix(m, light, plane);
    for (const std::array<float, 3> &p : {std::array<float, 3>{0, 0, 0}, {3, 2, 1}, {-4, 5, 7}}) {
        float q[4];
        for (int r = 0; r < 4; r++) q[r] = m[r] * p[0] + m[4 + r] * p[1] + m[8 + r] * p[2] + m[12 + r];
        const float x = q[0] / q[3], y = q[1] / q[3], z = q[2] / q[3];
        EXPECT_NEAR(y, -0.5f, 1e-4);
        // (p - light) and (projection - light) point the same way.
        const float t = (y - light[1]) / (p[1] - light[1]);
        EXPECT_NEAR(x, light[0] + t * (p[0] - light[0]), 1e-4);
        EXPECT_NEAR(z, light[2] + t * (p[2] - light[2]), 1e-4);
    }
}

}  // namespace

// An untextured flat draw leaves every unit's current texture coordinates at its last vertex's, as
// giving them at every vertex would: draws after it that give none start from the same place.
TEST_F(ModelDraw, AFlatDrawLeavesEveryUnitAtItsLastVertexsCoordinates)
{
    Model *arm = Instance("arm.wtf", ArmModel());
    ASSERT_NE(arm, nullptr);
    const Material &m = arm->materials[0];
    ASSERT_NE(m.texCoords, nullptr);
    uint32_t last = 0;
    for (uint32_t b = 0; b <= arm->numBones; b++)
        if (m.boneTriangleCount[b]) last = m.triangleVertices[3 * (m.boneTriangleStart[b] + m.boneTriangleCount[b]) - 1];
    const float *expected = m.texCoords + 2 * (size_t)last;
    ASSERT_FALSE(expected[0] == 7.0f && expected[1] == 7.0f);
    for (int u = 0; u < gNumTextureUnits; u++) qvx7_glMultiTexCoord2fv(GL_TEXTURE0_ARB + u, std::array<float, 2>{7, 7}.data());
    qvx7_Draw_Quorvex_Mdl(arm, 0);
    for (int u = 0; u < gNumTextureUnits; u++) {
        qvx7_glActiveTextureARB(GL_TEXTURE0_ARB + u);
        float current[4] = {};
        glGetFloatv(GL_CURRENT_TEXTURE_COORDS, current);
        EXPECT_EQ(current[0], expected[0]) << "unit " << u;
        EXPECT_EQ(current[1], expected[1]) << "unit " << u;
    }
    qvx7_glActiveTextureARB(GL_TEXTURE0_ARB);
}

// A flat draw hands GL each triangle's corners with its face normal, made again once the model's
// positions change (a rescale), and leaves the arrays pointing at the model's own, the current normal
// at its last triangle's.
TEST_F(ModelDraw, AFlatDrawFollowsARescaleAndLeavesTheArraysAsTheyWere)
{
    Model *arm = Instance("arm.wtf", ArmModel());
    ASSERT_NE(arm, nullptr);
    Human owner{};
    owner.model = arm;
    const Material &m = arm->materials[0];
    for (float factor : {1.0f, 2.0f}) {
        if (factor != 1.0f) qvx7_ScaleModelTo(&owner, arm, factor, factor, factor, false);
        qvx7_Draw_Quorvex_Mdl(arm, 0);
        ASSERT_NE(m.flatCorners, nullptr);
        for (uint32_t t = 0; t < m.numTriangles; t++)
            for (int k = 0; k < 3; k++) {
                const float *corner = m.flatCorners + kFlatCornerFloats * (3 * t + k);
                const uint32_t v = m.triangleVertices[3 * t + k];
                for (int a = 0; a < 3; a++) {
                    EXPECT_EQ(corner[a], arm->positions[3 * v + a]) << "scale " << factor << " triangle " << t;
                    EXPECT_EQ(corner[3 + a], m.faceNormals[3 * t + a]) << "scale " << factor << " triangle " << t;
                }
            }
    }
    uint32_t last = 0;
    for (uint32_t b = 0; b <= arm->numBones; b++)
        if (m.boneTriangleCount[b]) last = m.boneTriangleStart[b] + m.boneTriangleCount[b] - 1;
    float normal[4] = {};
    glGetFloatv(GL_CURRENT_NORMAL, normal);
    for (int a = 0; a < 3; a++) EXPECT_EQ(normal[a], m.faceNormals[3 * last + a]);
    GLint buffer = -1;
    glGetIntegerv(GL_VERTEX_ARRAY_BUFFER_BINDING, &buffer);
    void *pointer = nullptr;
    glGetPointerv(GL_VERTEX_ARRAY_POINTER, &pointer);
    if (buffer == 0) EXPECT_EQ(pointer, arm->positions);
    else EXPECT_EQ((GLuint)buffer, arm->positionBuffer);
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
}

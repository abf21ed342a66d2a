// Particle drawing in an offscreen context: the far-to-near sort, billboard quads with their fade,
// the lit fading path per particle and the normal array left off.
#include "model/gl/gl_fixture.h"

#include <GL/glu.h>

#include <array>

#include "model/model_cache.h"
#include "model/model_dispose.h"
#include "model/particle_records.h"
#include "render/particle_draw.h"
#include "render/render_globals.h"
#include "render/render_models.h"
#include "render/render_resources.h"
#include "render/view_setup.h"
#include "runtime/loop/loop_globals.h"
#include "scene/scene_globals.h"

namespace {

const int kWidth = 640, kHeight = 480;

class ParticleDrawTest : public GLResourceTest {
protected:
    ParticleSystem *s = nullptr;

    void SetUp() override
    {
        GLResourceTest::SetUp();
        qvx7_MakeRenderResources();
        s = static_cast<ParticleSystem *>(calloc(1, sizeof(ParticleSystem)));
        s->vertexBuffer = static_cast<float *>(calloc(kParticleRingSize * 12, sizeof(float)));
        s->texCoordBuffer = static_cast<float *>(calloc(kParticleRingSize * 8, sizeof(float)));
        s->colourBuffer = static_cast<float *>(calloc(kParticleRingSize * 16, sizeof(float)));
        for (uint32_t i = 0; i < kParticleRingSize; i++) s->drawOrder[i] = i;
        s->speed = 1;
        s->emitVelocity = {0, 0, 1};
        baseParticleSystem->next = s;
        editMode = kEditGame;
        gCurrentTime = 10000;
        tintColor[0] = tintColor[1] = tintColor[2] = 1;
        gAlpha = 1;
        glViewport(0, 0, kWidth, kHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-4, 4, -3, 3, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }

    void TearDown() override
    {
        baseParticleSystem->next = nullptr;
        free(s->vertexBuffer);
        free(s->texCoordBuffer);
        free(s->colourBuffer);
        free(s);
        qvx7_ResetRenderGlobals();
        GLResourceTest::TearDown();
    }

    // A living particle of edge `size` at (x, y, 0) in the next ring slot.
    Particle &Add(float x, float y, float size = 1)
    {
        Particle &p = s->particles[s->liveCount++];
        p.alive = 1;
        p.position = {x, y, 0};
        p.size = size;
        p.life = -1;
        p.birthTime = gCurrentTime;
        const float uv[8] = {0, 1, 1, 1, 1, 0, 0, 0};
        for (int k = 0; k < 8; k++) p.texCoords[k] = uv[k];
        return p;
    }

    // Red channel at scene point (x, y): the view spans -4 to 4 by -3 to 3.
    static int RedAt(float x, float y)
    {
        uint8_t p[4] = {};
        glReadPixels((int)((x + 4) / 8 * kWidth), (int)((y + 3) / 6 * kHeight), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return p[0];
    }
};

TEST_F(ParticleDrawTest, SortPutsFarthestFirstAndKeepsTiesAndLeavesModelSystems)
{
    gPlayerPos[0] = {0, 0, 0};
    // distances 1, 3, 2, 3 in slots 0 to 3: the farther of the equal pair drawn first stays first
    Add(1, 0);
    Add(3, 0);
    Add(0, 2);
    Add(0, -3);
    SortParticleQueueByDistance(s);
    EXPECT_EQ((std::array<uint32_t, 4>{s->drawOrder[0], s->drawOrder[1], s->drawOrder[2], s->drawOrder[3]}),
              (std::array<uint32_t, 4>{1, 3, 2, 0}));

    Model model{};
    s->model = &model;
    for (uint32_t i = 0; i < 4; i++) s->drawOrder[i] = i;
    SortParticleQueueByDistance(s);
    EXPECT_EQ(s->drawOrder[0], 0u);
    s->model = nullptr;
}

TEST_F(ParticleDrawTest, SortWalksTheRingAcrossItsEnd)
{
    gPlayerPos[0] = {0, 0, 0};
    s->ringTail = kParticleRingSize - 1;
    s->liveCount = 2;
    s->particles[kParticleRingSize - 1].position = {1, 0, 0};
    s->particles[0].position = {5, 0, 0};
    SortParticleQueueByDistance(s);
    EXPECT_EQ(s->drawOrder[kParticleRingSize - 1], 0u);
    EXPECT_EQ(s->drawOrder[0], kParticleRingSize - 1);
}

TEST_F(ParticleDrawTest, UnlitBillboardsDrawWhiteQuadsAndDeadOnesAreSkipped)
{
    s->lux = 1;
    Add(-2, 0);
    Add(2, 0).alive = 0;
    glEnableClientState(GL_NORMAL_ARRAY);  // as a model draw leaves it
    qvx7_DrawBillboardParticles();
    EXPECT_EQ(s->quadCount, 1);
    EXPECT_EQ(RedAt(-2, 0), 255);
    EXPECT_EQ(RedAt(-2, 0.7f), 0) << "the quad's edge is its size";
    EXPECT_EQ(RedAt(2, 0), 0);
    EXPECT_FALSE(glIsEnabled(GL_NORMAL_ARRAY));
}

TEST_F(ParticleDrawTest, UnlitFadingParticleTakesItsRemainingLifeOverFadeAsAlpha)
{
    s->lux = 1;
    s->fade = 1000;
    Particle &p = Add(0, 0);
    p.life = 2000;
    p.birthTime = gCurrentTime - 1500;  // 0.5 s left of a 1 s fade
    p.fading = 1;
    Add(2, 0).life = 2000;             // not fading yet: opaque
    qvx7_DrawBillboardParticles();
    EXPECT_NEAR(RedAt(0, 0), 128, 2);
    EXPECT_EQ(RedAt(2, 0), 255);
}

TEST_F(ParticleDrawTest, LitFadingParticlesEachShowTheirOwnFade)
{
    const float light[4] = {0, 0, 1, 0};
    LightPositions[0][2] = 1;
    glLightfv(GL_LIGHT0, GL_POSITION, light);
    glEnable(GL_LIGHT0);
    s->fade = 1000;
    for (float x : {-2.0f, 2.0f}) {
        Particle &p = Add(x, 0);
        p.life = 2000;
        p.fading = 1;
    }
    s->particles[0].birthTime = gCurrentTime - 1750;  // a quarter of the fade left
    s->particles[1].birthTime = gCurrentTime - 1250;  // three quarters left
    qvx7_DrawBillboardParticles();
    const int quarter = RedAt(-2, 0), threeQuarters = RedAt(2, 0);
    EXPECT_GT(quarter, 20);
    EXPECT_NEAR(threeQuarters, 3 * quarter, 6);
    EXPECT_FALSE(glIsEnabled(GL_COLOR_MATERIAL));
    glDisable(GL_LIGHT0);
    glDisable(GL_LIGHTING);
    LightPositions[0][2] = 0;
}

TEST_F(ParticleDrawTest, PlaneSystemsSpanEachParticlesOwnAxes)
{
    s->lux = 1;
    s->planeOriented = 1;
    Particle &p = Add(0, 0, 2);
    p.planeUp = {0, 0, 1};  // edge-on to the view: only the right axis shows
    p.planeRight = {1, 0, 0};
    qvx7_DrawBillboardParticles();
    EXPECT_EQ(s->quadCount, 1);
    EXPECT_EQ(RedAt(0, 0.5f), 0);
}

// A model particle is the model posed at its body's matrix; beyond the last level-of-detail distance it
// is posed but not drawn, and a bone that the model does not have is never shown.
TEST_F(ParticleDrawTest, ModelParticlesDrawTheirModelAtTheirPlaceUpToTheLastDetailDistance)
{
    WriteFile("Data/WTF/red.wtf", BoxModel("lux=true\ncolor=1,0,0,1\n", 2, -0.5f, 0.5f));
    Model *m = qvx7_CreateModelInstanceFromCache("red.wtf");
    ASSERT_NE(m, nullptr);
    m->ownerObject = -1;
    m->ownerEmitter = s;
    s->model = m;
    s->perBone = 1;
    qvx7_LoadGLExtensions();
    ReSizeGLScene(QvxRect{0, 0, kHeight, kWidth});
    qvx7_Set3DProjectionMatrix();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The frame draws model particles with depth writes on and no colour array; the billboard tests
    // before this one leave both the other way in the shared context.
    glDepthMask(GL_TRUE);
    glDisableClientState(GL_COLOR_ARRAY);
    glEnable(GL_DEPTH_TEST);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gPlayerPos[0] = {0, 0, 0};
    gLODDistances[3] = 10;
    const float places[2][3] = {{0, 0, -4}, {0, 0, -30}};
    for (const auto &at : places) {
        Particle &p = Add(at[0], at[1]);
        p.bone = 5;  // the box has the root bone only
        for (int k = 0; k < 16; k++) p.bodyMatrix.m[k] = k % 5 == 0 ? 1.0f : 0.0f;
        p.bodyMatrix.m[12] = at[0];
        p.bodyMatrix.m[13] = at[1];
        p.bodyMatrix.m[14] = at[2];
    }
    s->particles[1].position = {0, 0, -30};
    qvx7_DrawModelParticles();
    uint8_t centre[4] = {};
    glReadPixels(kWidth / 2, kHeight / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, centre);
    EXPECT_EQ(centre[0], 255) << "the near particle's box";
    EXPECT_EQ(s->drawnParticle, &s->particles[1]);

    // Only the far particle: posed, not drawn.
    s->particles[0].alive = 0;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    qvx7_DrawModelParticles();
    glReadPixels(kWidth / 2, kHeight / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, centre);
    EXPECT_EQ(centre[0], 0) << "beyond the last detail distance";
    s->model = nullptr;
    qvx7_Dispose_Quorvex_Mdl(m);
    qvx7_ClearModelCache();
    glDisable(GL_DEPTH_TEST);
}

}  // namespace

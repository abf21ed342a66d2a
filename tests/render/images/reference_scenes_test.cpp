// Whole frames of small scenes compared with reference images (see reference_image.h for what may
// differ): level triangles with one and two materials, a transparent triangle, fog on and off, a
// skybox, a lit and an unlit model, a skinned model bent at its joint, objects beyond their level of
// detail distances, an object outside the view, a box's shadow on a wall, and billboard and model
// particles.
#include <GL/gl.h>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "app/frame/frame_draw.h"
#include "editor/editor_globals.h"
#include "mesh/mesh_fixtures.h"
#include "model/bones/pose_inputs.h"
#include "model/materials/material_list.h"
#include "model/model_cache.h"
#include "model/particle_records.h"
#include "render/images/reference_image.h"
#include "render/object_order.h"
#include "render/render_globals.h"
#include "render/render_models.h"
#include "render/render_resources.h"
#include "render/view_setup.h"
#include "runtime/loop/loop_globals.h"
#include "scene/particles/particle_system.h"
#include "scene/scene_fixture.h"

namespace {

const int kWidth = 256, kHeight = 192;
const float kElbowBent[3] = {0, 0, 60};  // the arm model's elbow turned about z

class ReferenceScenes : public SceneTest {
protected:
    static void SetUpTestSuite()
    {
        // The model tests' context is too small for these frames.
        egl_OffscreenDestroy();
        char err[256] = "";
        ASSERT_EQ(egl_OffscreenCreate(kWidth, kHeight, err, sizeof err), 1) << err;
        qvx7_LoadGLExtensions();
    }

    void SetUp() override
    {
        SceneTest::SetUp();
        WriteFile(app.model("grey.wtf"), BoxModel("smooth=0\n", 1));
        WriteFile(app.model("red.wtf"), BoxModel("lux=true\ncolor=1.000000,0.100000,0.100000,1.000000\n", 2));
        WriteFile(app.model("sky.wtf"), BoxModel("lux=true\ncolor=0.200000,0.300000,0.800000,1.000000\n", 2, -10, 10));
        WriteFile(app.model("arm.wtf"), ArmModel());
        ResetMesh();
        qvx7_InitLevelMaterialsAndBones();
        gDrawGrid = gOriginVisible = 0;  // these scenes show the renderer's passes, not the editor's overlays
        ReSizeGLScene(QvxRect{0, 0, kHeight, kWidth});
        static const GLfloat ambient[] = {0.2f, 0.2f, 0.2f, 1}, white[] = {1, 1, 1, 1};
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_LIGHT0);
        glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
        glCullFace(GL_BACK);
        const float light[4] = {0.3f, 0.6f, 1, 0};  // from the front, above, a little to the right
        memcpy(LightPositions[0], light, sizeof light);
        gPlayerPos[0] = {0, 0, 0};
        tintColor[0] = tintColor[1] = tintColor[2] = 1;
        viewangle = updownangle = zangle = 0;
        levelChanged = 0;
        gSwapBuffers = 0;
        backCol[0] = backCol[1] = backCol[2] = 0.1f;
    }

    void TearDown() override
    {
        qvx7_ResetRenderGlobals();
        qvx7_ResetEditorGlobals();
        ResetMesh();
        editMode = kEditGame;
        SceneTest::TearDown();
        qvx7_ResetModelGlobals();
    }

    static Human *Place(const char *model, float x, float y, float z)
    {
        Human *o = qvx7_AddHuman(model, kShapeBox);
        EXPECT_NE(o, nullptr);
        if (!o) return nullptr;
        qvx7_SelectGroupEntities(&gAllEntities, false);  // no selection box over the scene
        memset(o->worldMatrix, 0, sizeof o->worldMatrix);
        o->worldMatrix[0] = o->worldMatrix[5] = o->worldMatrix[10] = o->worldMatrix[15] = 1;
        const float at[3] = {x, y, z};
        for (int a = 0; a < 3; a++) o->position[a] = o->worldMatrix[12 + a] = at[a];
        qvx7_ForgetPoseInputs(o->model);  // placed after the posing at its making, as a writer says
        return o;
    }

    // A level material drawn unlit in one colour.
    static uint32_t ColourMaterial(const char *name, float r, float g, float b, float a, int32_t blend)
    {
        Material *m = qvx7_MeshEditorAddMaterial(name);
        const float colour[4] = {r, g, b, a};
        memcpy(m->color, colour, sizeof colour);
        m->diffuse[3] = a;
        m->lux = 1;
        m->blend = blend;
        return gNumMaterials - 1;
    }

    static void LevelTriangle(float x, float y, float z, float size, uint32_t material)
    {
        const uint32_t a = qvx7_NewVertex(x, y, z), b = qvx7_NewVertex(x + size, y, z),
                       c = qvx7_NewVertex(x + size / 2, y + size, z);
        gTriangles[qvx7_NewTriangle(a, b, c)].material = material;
    }

    // Two triangles: a red one far and a green one nearer, overlapping it.
    static void TwoColouredTriangles(void)
    {
        const uint32_t red = ColourMaterial("Red", 1, 0, 0, 1, 0), green = ColourMaterial("Green", 0, 1, 0, 1, 0);
        LevelTriangle(-2, -1.5f, -6, 3, red);
        LevelTriangle(-0.5f, -1, -4, 2, green);
    }

    // A particle system of the definition text holding living particles at the given places (x, y,
    // z, edge) that were born `ages` ms ago (none given: now). The clock stands still, so the frame
    // shows exactly these particles.
    static ParticleSystem *Particles(const std::string &definition, std::initializer_list<std::array<float, 4>> places,
                                     std::initializer_list<uint32_t> ages = {})
    {
        // A white disc fading out towards its rim, as billboard textures usually are.
        reference_image::Image disc{16, 16, std::vector<uint8_t>(16 * 16 * 4, 255)};
        for (int y = 0; y < 16; y++)
            for (int x = 0; x < 16; x++) {
                const float r = std::hypot(x - 7.5f, y - 7.5f) / 8;
                disc.rgba[4 * (16 * y + x) + 3] = (uint8_t)(r < 1 ? 255 * (1 - r * r) : 0);
            }
        EXPECT_TRUE(reference_image::WritePng(std::string(routePath) + "Data/disc.png", disc));
        WriteFile(std::string(routePath) + "Data/particles.txt", "texture=Data/disc.png\n" + definition);
        qvx7_MakeRenderResources();  // the identity index list the billboards are drawn with
        ParticleSystem *s = qvx7_MakeParticleSystem("particles", "Data/particles.txt");
        EXPECT_NE(s, nullptr);
        if (!s) return nullptr;
        const uint32_t *age = ages.begin();
        for (const auto &at : places) {
            Particle &p = s->particles[qvx7_ParticleSlot(s, s->liveCount++)];
            p.alive = 1;
            p.position = {at[0], at[1], at[2]};
            p.size = p.baseSize = at[3];
            p.life = s->life;
            p.birthTime = gCurrentTime - (age != ages.end() ? *age++ : 0);
            p.fading = s->fade != 0 && (int32_t)(gCurrentTime - p.birthTime) >= s->life - s->fade;
            const float uv[8] = {0, 1, 1, 1, 1, 0, 0, 0};
            memcpy(p.texCoords, uv, sizeof uv);
            memset(&p.bodyMatrix, 0, sizeof p.bodyMatrix);
            p.bodyMatrix.m[0] = p.bodyMatrix.m[5] = p.bodyMatrix.m[10] = p.bodyMatrix.m[15] = 1;
            for (int a = 0; a < 3; a++) p.bodyMatrix.m[12 + a] = at[a];
        }
        return s;
    }
};

struct Scene {
    const char *name;
    int mode;
    std::function<void()> build;
};

TEST_F(ReferenceScenes, EachSceneDrawsAsItsReference)
{
    const Scene scenes[] = {
        {"triangles", kEditLevel, [] {
             const uint32_t m = ColourMaterial("White", 1, 1, 1, 1, 0);
             LevelTriangle(-3, -1, -6, 2, m);
             LevelTriangle(-0.5f, -1, -6, 2, m);
             LevelTriangle(2, -1, -6, 1, m);
         }},
        {"two_materials", kEditLevel, TwoColouredTriangles},
        {"transparent_triangle", kEditLevel, [] {
             LevelTriangle(-2, -1.5f, -6, 3, ColourMaterial("Red", 1, 0, 0, 1, 0));
             LevelTriangle(-0.5f, -1, -4, 2, ColourMaterial("Glass", 0, 0, 1, 0.5f, 1));
         }},
        {"fog_off", kEditLevel, TwoColouredTriangles},
        {"fog_on", kEditLevel, [] {
             TwoColouredTriangles();
             gDoFog = 1;
             gFogStart = 3;
             gFogEnd = 8;
             fogColor[0] = fogColor[1] = fogColor[2] = 1;
         }},
        {"skybox", kEditLevel, [] {
             gSkybox = qvx7_CreateModelInstanceFromCache("sky.wtf");
             gSkybox->ownerObject = -1;
             LevelTriangle(-1, -1, -5, 2, ColourMaterial("White", 1, 1, 1, 1, 0));
         }},
        {"lit_and_unlit_box", kEditLevel, [] {
             Place("grey.wtf", -1.6f, -0.5f, -3);
             Place("red.wtf", 0.6f, -0.5f, -3);
         }},
        {"bent_arm", kEditLevel, [] {
             Human *arm = Place("arm.wtf", -1, -0.5f, -2.5f);
             qvx7_SetBoneRotation(&arm->model->bones[2], kElbowBent);
         }},
        {"rigid_arm", kEditLevel, [] {
             Human *arm = Place("arm.wtf", -1, -0.5f, -2.5f);
             qvx7_SetBoneRotation(&arm->model->bones[2], kElbowBent);
             arm->model->bones[2].flexible = 0;  // the joint's triangles go rigid, once on each bone
         }},
        {"level_of_detail", kEditGame, [] {
             gLODDistances[0] = 4;
             gLODDistances[1] = 5;
             gLODDistances[2] = 6;
             gLODDistances[3] = 9;
             Place("grey.wtf", -2.6f, -0.5f, -3.2f);  // level 0: the model
             Place("red.wtf", -1, -0.5f, -4);         // level 1: the low-detail model as the model looks
             Place("red.wtf", 0.5f, -0.5f, -5.5f);    // level 2: untextured in the current state
             Place("red.wtf", 2, -0.5f, -7);          // level 3: the bone box
             Place("red.wtf", 4, -0.5f, -10);         // level 4: nothing
         }},
        {"tiled_and_hud", kEditLevel, [] {
             gPlayerPos[0] = {0.5f, 2.5f, 0.5f};
             updownangle = 60;  // looking down on the tiles around the camera
             Place("grey.wtf", 0, -0.5f, -6)->tiled = 1;   // follows the camera: 3 x 3 boxes below it
             Place("red.wtf", 0.6f, 0.4f, -3)->hud = 1;    // fixed to the eye, upper right
         }},
        // A system whose particles never die is drawn far to near; the nearest billboard overlaps the
        // two behind it.
        {"billboard_particles", kEditGame, [] {
             Particles("emission rate=100\namount=-1\nlife=2\n",
                       {{-1.2f, 0, -7, 2}, {0.8f, 0.3f, -5.5f, 1.5f}, {0, -0.2f, -3.5f, 1}});
         }},
        // A lit fading system: each billboard shows its own fade (born 0, 1.4 and 1.8 s ago of a 2 s life
        // that fades over the last second).
        {"fading_particles", kEditGame, [] {
             Particles("life=2\nfade=1\n", {{-1.6f, 0, -5, 1.2f}, {0, 0, -5, 1.2f}, {1.6f, 0, -5, 1.2f}}, {0, 1400, 1800});
         }},
        {"model_particles", kEditGame, [] {
             Particles("life=2\nmodel=grey.wtf\n", {{-1.2f, -0.5f, -4, 1}, {1, 0.2f, -5, 1}});
         }},
        // A box lit from the front right by the shadow light casts its shadow on a wall behind it.
        {"box_shadow_on_wall", kEditLevel, [] {
             LevelTriangle(-6, -4, -7, 12, ColourMaterial("White", 1, 1, 1, 1, 0));
             gMeshInShadow = 1;
             const float light[4] = {0.4f, 0.5f, 1, 0};
             memcpy(LightPositions[1], light, sizeof light);
             Place("grey.wtf", -0.5f, -0.5f, -4)->castsShadow = 1;
         }},
        {"outside_the_view", kEditLevel, [] {
             Place("red.wtf", -0.5f, -0.5f, -4);
             Place("red.wtf", -0.5f, -0.5f, 4);     // behind the camera
             Place("red.wtf", 30, -0.5f, -4);       // far to the right
         }},
    };
    for (const Scene &scene : scenes) {
        SCOPED_TRACE(scene.name);
        editMode = scene.mode;
        scene.build();
        // The frame before sets what the next one starts from (the skybox is drawn before the fog is
        // set) and the distances that the levels of detail are chosen from.
        qvx7_DrawGLScene();
        qvx7_HandleObjectsLOD();
        qvx7_DrawGLScene();
        const std::string why = reference_image::CompareWithReference(scene.name, reference_image::ReadFrame(kWidth, kHeight));
        EXPECT_EQ(why, "");
        TearDown();
        SetUp();
    }
}

}  // namespace

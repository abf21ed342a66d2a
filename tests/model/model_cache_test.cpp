// The model cache: lookups, deep-copied instances, rescaling and the full clear.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "model/human.h"
#include "model/model_cache.h"
#include "model/model_globals.h"
#include "model_fixture.h"

namespace {

struct ModelCache : ::testing::Test {
    TempAppFolder app;
    void SetUp() override { WriteFile(app.model("fixture.wtf"), FixtureModelText()); }
    void TearDown() override { qvx7_ClearModelCache(); }
};

TEST_F(ModelCache, InstancesAreDeepCopiesOfOneCachedModel)
{
    Model *a = qvx7_CreateModelInstanceFromCache("fixture.wtf");
    Model *b = qvx7_CreateModelInstanceFromCache("fixture.wtf");
    ASSERT_TRUE(a && b);
    Model *cached = qvx7_GetCacheModelByName("fixture.wtf");
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(gModelCache.next->next, nullptr);  // one entry
    EXPECT_NE(a->positions, b->positions);
    EXPECT_NE(a->bones, cached->bones);
    EXPECT_EQ(a->bones[1].model, a);
    EXPECT_EQ(a->paths[0].owner, a);
    EXPECT_EQ(a->vertices, nullptr);
    EXPECT_NE(a->materials[0].texCoords, cached->materials[0].texCoords);
    EXPECT_EQ(a->materials[0].textures[0], b->materials[0].textures[0]);  // shared texture record
    EXPECT_EQ(a->materials[0].shader, cached->materials[0].shader);

    // Changing one instance leaves the other and the cached model alone.
    Human owner{};
    qvx7_ScaleModelTo(&owner, a, 2, 1, 1, false);
    a->bones[1].rotation[0] = 30;
    EXPECT_FLOAT_EQ(a->positions[6], 2 * b->positions[6]);
    EXPECT_FLOAT_EQ(b->positions[6], cached->positions[6]);
    EXPECT_FLOAT_EQ(b->bones[1].rotation[0], 0.0f);
    qvx7_Dispose_Quorvex_Mdl(a);
    qvx7_Dispose_Quorvex_Mdl(b);
}

TEST_F(ModelCache, NamesAreComparedExactlyAndMissingModelsGiveNull)
{
    Model *a = qvx7_CreateModelInstanceFromCache("fixture.wtf");
    Model *b = qvx7_CreateModelInstanceFromCache("./fixture.wtf");
    ASSERT_TRUE(a && b);
    EXPECT_NE(qvx7_GetCacheModelByName("fixture.wtf"), qvx7_GetCacheModelByName("./fixture.wtf"));
    EXPECT_EQ(qvx7_CreateModelInstanceFromCache("nothing.wtf"), nullptr);
    EXPECT_EQ(qvx7_GetCacheModelByName("nothing.wtf"), nullptr);
    qvx7_Dispose_Quorvex_Mdl(a);
    qvx7_Dispose_Quorvex_Mdl(b);
    qvx7_ClearModelCache();
    EXPECT_EQ(gModelCache.next, nullptr);
    EXPECT_EQ(qvx7_GetCacheModelByName("fixture.wtf"), nullptr);
}

TEST_F(ModelCache, BinaryFileAloneLoadsAndReadOnlyTextLoadsFromTheText)
{
    Model *first = qvx7_CreateModelInstanceFromCache("fixture.wtf");  // writes the binary file
    ASSERT_NE(first, nullptr);
    qvx7_Dispose_Quorvex_Mdl(first);
    qvx7_ClearModelCache();

    std::string text = app.model("fixture.wtf");
    rename(text.c_str(), app.model("alone.wtf").c_str());
    rename((text + "b").c_str(), (app.model("alone.wtf") + "b").c_str());
    remove(app.model("alone.wtf").c_str());
    Model *alone = qvx7_CreateModelInstanceFromCache("alone.wtf");
    ASSERT_NE(alone, nullptr);
    EXPECT_STREQ(alone->name, "alone.wtf");
    EXPECT_EQ(alone->numTriangles, 5u);
    qvx7_Dispose_Quorvex_Mdl(alone);

    WriteFile(app.model("locked.wtf"), FixtureModelText());
    chmod(app.model("locked.wtf").c_str(), 0444);
    Model *locked;
    {
        FilePermissionsApply permissions;
        locked = qvx7_CreateModelInstanceFromCache("locked.wtf");
    }
    ASSERT_NE(locked, nullptr);
    EXPECT_EQ(locked->numTriangles, 5u);
    EXPECT_NE(qvx7_GetCacheModelByName("locked.wtf"), nullptr);
    EXPECT_EQ(ReadFile(app.model("locked.wtf")).substr(0, 14), "Quorvex Mdl\n0\n");
    qvx7_Dispose_Quorvex_Mdl(locked);
}

TEST_F(ModelCache, RescalingByFactorsAndToSizes)
{
    Model *m = qvx7_CreateModelInstanceFromCache("fixture.wtf");
    ASSERT_NE(m, nullptr);
    Human owner{};
    float width = m->size[0];
    qvx7_ScaleModelTo(nullptr, m, 5, 5, 5, false);  // no owner: nothing
    EXPECT_FLOAT_EQ(m->size[0], width);

    qvx7_ScaleModelTo(&owner, m, 2, 1, 1, false);
    qvx7_ScaleModelTo(&owner, m, 2, 1, 1, false);
    EXPECT_FLOAT_EQ(m->size[0], 4 * width);
    EXPECT_FLOAT_EQ(m->scale[0], 2.0f);  // this call's factors, not a product
    EXPECT_FLOAT_EQ(m->bones[2].position[1], 1.0f);
    EXPECT_FLOAT_EQ(m->positions[3 * 6], m->positions[0]);  // the seam copy moves too

    // Absolute sizes are measured on the posed box; 0 keeps a size.
    for (int k = 0; k < 8; k++)
        for (int a = 0; a < 3; a++) m->poseCorners[k][a] = m->restCorners[k][a];
    qvx7_ScaleModelTo(&owner, m, 0, 0, 0, true);
    EXPECT_FLOAT_EQ(m->size[0], 4 * width);
    EXPECT_FLOAT_EQ(m->scale[0], 1.0f);
    EXPECT_FLOAT_EQ(m->scale[2], 1.0f);
    qvx7_ScaleModelTo(&owner, m, 2, 0, 0, true);
    EXPECT_FLOAT_EQ(m->size[0], 2.0f);
    EXPECT_FLOAT_EQ(m->scale[1], 1.0f);
    qvx7_Dispose_Quorvex_Mdl(m);
}

}  // namespace

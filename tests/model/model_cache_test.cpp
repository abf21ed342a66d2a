// The model cache: lookups, deep-copied instances and the blocks that hold their records, rescaling
// and the full clear. The address and leak checkers watch the frees of the blocks' records.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "model/bones/pose_inputs.h"
#include "model/human.h"
#include "model/instance_blocks.h"
#include "model/model_cache.h"
#include "model/model_globals.h"
#include "model_fixture.h"

namespace {

// Before each test, writes the fixture model's text into a temporary app folder. Clearing the
// cache afterwards means the next test loads it again.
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
    // gModelCache is a list head, and the cached models hang from its next. Two loads of one name
    // leave a single entry.
    EXPECT_EQ(gModelCache.next->next, nullptr);  // one entry
    EXPECT_NE(a->positions, b->positions);
    EXPECT_NE(a->bones, cached->bones);
    // Back pointers in the copied bones and paths point to the instance, not the cached model. An
    // instance's vertices start out null.
    EXPECT_EQ(a->bones[1].model, a);
    EXPECT_EQ(a->paths[0].owner, a);
    EXPECT_EQ(a->vertices, nullptr);
    EXPECT_NE(a->materials[0].texCoords, cached->materials[0].texCoords);
    // Texture records and the shader are shared with the cached model, while the per-material
    // texture coordinates are copied.
    EXPECT_EQ(a->materials[0].textures[0], b->materials[0].textures[0]);  // shared texture record
    EXPECT_EQ(a->materials[0].shader, cached->materials[0].shader);

    // Changing one instance leaves the other and the cached model alone.
    Human owner{};
    // Scaling needs an owner; without one, nothing changes. Factor 2 on x doubles positions[6],
    // the x of vertex 2, in this instance only.
    qvx7_ScaleModelTo(&owner, a, 2, 1, 1, false);
    const float turn[3] = {30, 0, 0};
    qvx7_SetBoneRotation(&a->bones[1], turn);
    EXPECT_FLOAT_EQ(a->positions[6], 2 * b->positions[6]);
    EXPECT_FLOAT_EQ(b->positions[6], cached->positions[6]);
    EXPECT_FLOAT_EQ(b->bones[1].rotation[0], 0.0f);
    qvx7_Dispose_Quorvex_Mdl(a);
    qvx7_Dispose_Quorvex_Mdl(b);
}

// An instance keeps its Model record, bones, materials and bone ranges in one block of the instance
// pool, where the cached model's are on the heap.
TEST_F(ModelCache, AnInstancesRecordsLieInItsBlockAndCopyTheCachedModel)
{
    Model *a = qvx7_CreateModelInstanceFromCache("fixture.wtf");
    ASSERT_NE(a, nullptr);
    const Model *cached = qvx7_GetCacheModelByName("fixture.wtf");
    // Only instances get a block; the cached model's size reads 0. The Model record itself starts
    // the block on a 64-byte boundary.
    ASSERT_GT(a->instanceBlockBytes, 0u);
    EXPECT_EQ(cached->instanceBlockBytes, 0u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % 64, 0u);

    // Bone 0 is counted too, so there are numBones + 1 bones. Each material's boneTriangleStart
    // and boneTriangleCount hold one word per bone.
    const uint32_t bones = a->numBones + 1;
    EXPECT_TRUE(qvx7_InInstanceBlock(a, a->bones));
    // Checking the last field of the last bone shows that the whole bone array lies inside the
    // block.
    EXPECT_TRUE(qvx7_InInstanceBlock(a, &a->bones[a->numBones].parent));
    for (uint32_t b = 0; b < bones; b++) {
        EXPECT_STREQ(a->bones[b].name, cached->bones[b].name);
        EXPECT_EQ(memcmp(a->bones[b].position, cached->bones[b].position, sizeof a->bones[b].position), 0);
    }
    ASSERT_GT(a->numMaterials, 0u);
    for (uint32_t i = 0; i < a->numMaterials; i++) {
        const Material &copy = a->materials[i], &source = cached->materials[i];
        EXPECT_TRUE(qvx7_InInstanceBlock(a, &copy));
        EXPECT_STREQ(copy.name, source.name);
        ASSERT_TRUE(copy.boneTriangleStart && copy.boneTriangleCount);
        EXPECT_TRUE(qvx7_InInstanceBlock(a, copy.boneTriangleStart));
        EXPECT_TRUE(qvx7_InInstanceBlock(a, &copy.boneTriangleCount[bones - 1]));
        EXPECT_EQ(memcmp(copy.boneTriangleStart, source.boneTriangleStart, bones * sizeof(uint32_t)), 0);
        EXPECT_EQ(memcmp(copy.boneTriangleCount, source.boneTriangleCount, bones * sizeof(uint32_t)), 0);
    }
    // The larger arrays stay on the heap.
    EXPECT_FALSE(qvx7_InInstanceBlock(a, a->positions));
    EXPECT_FALSE(qvx7_InInstanceBlock(a, a->materials[0].triangleVertices));
    qvx7_Dispose_Quorvex_Mdl(a);
}

TEST_F(ModelCache, InstancesShareAChunkAndAGivenBackBlockIsTakenAgain)
{
    Model *a = qvx7_CreateModelInstanceFromCache("fixture.wtf");
    Model *b = qvx7_CreateModelInstanceFromCache("fixture.wtf");
    ASSERT_TRUE(a && b);
    // Both instances share the first chunk, and b's block begins exactly one block size after a's.
    EXPECT_EQ(gNumInstanceChunks, 1u);
    EXPECT_EQ(reinterpret_cast<char *>(b) - reinterpret_cast<char *>(a), ptrdiff_t(a->instanceBlockBytes));
    qvx7_Dispose_Quorvex_Mdl(a);
    // The block a gave back is taken first, so c lands at a's address, with its bone back pointers
    // set to c.
    Model *c = qvx7_CreateModelInstanceFromCache("fixture.wtf");
    EXPECT_EQ(c, a);
    EXPECT_EQ(c->bones[1].model, c);
    qvx7_Dispose_Quorvex_Mdl(b);
    qvx7_Dispose_Quorvex_Mdl(c);
    // The last block given back releases the pool.
    EXPECT_EQ(gNumInstanceChunks, 0u);
    EXPECT_EQ(gInstanceChunks, nullptr);
    EXPECT_EQ(gNumInstanceBlockStacks, 0u);
    EXPECT_EQ(gInstanceBlocksInUse, 0u);
}

TEST_F(ModelCache, ArraysOutsideTheBlockAndLargeBlocksAreFreedOnTheirOwn)
{
    Model *a = qvx7_CreateModelInstanceFromCache("fixture.wtf");
    ASSERT_NE(a, nullptr);
    const size_t words = a->numBones + 1;
    // Swaps a block array for a heap copy. Dispose must free this copy apart from the block, or
    // the leak checker reports it.
    uint32_t *replaced = static_cast<uint32_t *>(malloc(words * sizeof(uint32_t)));
    memcpy(replaced, a->materials[0].boneTriangleCount, words * sizeof(uint32_t));
    a->materials[0].boneTriangleCount = replaced;
    qvx7_Dispose_Quorvex_Mdl(a);

    // 300 bones do not fit the pool's chunks: the block comes from the heap.
    Model *bare = NewBareModel(300);
    Model *large = qvx7_CopyModelInstance(bare);
    // Blocks over an eighth of a chunk are taken from the heap, so no chunk is made.
    EXPECT_GT(large->instanceBlockBytes, kInstanceChunkBytes / 8);
    EXPECT_EQ(gNumInstanceChunks, 0u);
    EXPECT_EQ(large->bones[300].model, large);
    EXPECT_TRUE(qvx7_InInstanceBlock(large, &large->bones[300]));
    qvx7_Dispose_Quorvex_Mdl(large);
    qvx7_Dispose_Quorvex_Mdl(bare);
    EXPECT_EQ(gInstanceBlocksInUse, 0u);
}

TEST_F(ModelCache, NamesAreComparedExactlyAndMissingModelsGiveNull)
{
    Model *a = qvx7_CreateModelInstanceFromCache("fixture.wtf");
    // Names are compared as plain strings, so "./fixture.wtf" becomes a second cache entry that
    // loads the same file.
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
    // The first load also writes the binary file next to the text, with "b" added to the text
    // name.
    Model *first = qvx7_CreateModelInstanceFromCache("fixture.wtf");  // writes the binary file
    ASSERT_NE(first, nullptr);
    qvx7_Dispose_Quorvex_Mdl(first);
    qvx7_ClearModelCache();

    std::string text = app.model("fixture.wtf");
    // Both files are renamed, and then the text is removed. Only the binary is left to load, under
    // the name "alone.wtf".
    rename(text.c_str(), app.model("alone.wtf").c_str());
    rename((text + "b").c_str(), (app.model("alone.wtf") + "b").c_str());
    remove(app.model("alone.wtf").c_str());
    Model *alone = qvx7_CreateModelInstanceFromCache("alone.wtf");
    ASSERT_NE(alone, nullptr);
    EXPECT_STREQ(alone->name, "alone.wtf");
    EXPECT_EQ(alone->numTriangles, 5u);
    qvx7_Dispose_Quorvex_Mdl(alone);

    WriteFile(app.model("locked.wtf"), FixtureModelText());
    // The text file is made read-only. The instance still loads from it, and the file keeps its
    // text header afterwards.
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
    // A null owner means no scaling at all; the width stays the same.
    qvx7_ScaleModelTo(nullptr, m, 5, 5, 5, false);  // no owner: nothing
    EXPECT_FLOAT_EQ(m->size[0], width);

    // Two factor-2 calls compound to four times the width, while scale records only the last
    // call's factors.
    qvx7_ScaleModelTo(&owner, m, 2, 1, 1, false);
    qvx7_ScaleModelTo(&owner, m, 2, 1, 1, false);
    EXPECT_FLOAT_EQ(m->size[0], 4 * width);
    EXPECT_FLOAT_EQ(m->scale[0], 2.0f);  // this call's factors, not a product
    EXPECT_FLOAT_EQ(m->bones[2].position[1], 1.0f);
    // Vertex 6 is a copy of vertex 0 and must move with it.
    EXPECT_FLOAT_EQ(m->positions[3 * 6], m->positions[0]);  // the seam copy moves too

    // Absolute sizes are measured on the posed box; 0 keeps a size.
    for (int k = 0; k < 8; k++)
        for (int a = 0; a < 3; a++) m->poseCorners[k][a] = m->restCorners[k][a];
    // Sizes are measured on the posed box, here set equal to the rest box. A size of 0 keeps that
    // axis's size, so every scale reads 1.
    qvx7_ScaleModelTo(&owner, m, 0, 0, 0, true);
    EXPECT_FLOAT_EQ(m->size[0], 4 * width);
    EXPECT_FLOAT_EQ(m->scale[0], 1.0f);
    EXPECT_FLOAT_EQ(m->scale[2], 1.0f);
    // An absolute x size of 2 sets the width to 2. The y size of 0 leaves y's scale at 1.
    qvx7_ScaleModelTo(&owner, m, 2, 0, 0, true);
    EXPECT_FLOAT_EQ(m->size[0], 2.0f);
    EXPECT_FLOAT_EQ(m->scale[1], 1.0f);
    qvx7_Dispose_Quorvex_Mdl(m);
}

}  // namespace

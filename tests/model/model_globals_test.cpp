// The model reset: it frees the cached models, the level materials and bones, the bone-code table and the
// fonts, deletes the textures and shaders, and returns every model global to its start value.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdlib>

#include "model/bones/bone_codes.h"
#include "model/gl/fonts.h"
#include "model/gl/shaders.h"
#include "model/gl/textures.h"
#include "model/materials/material_list.h"
#include "model/model_cache.h"
#include "model/model_globals.h"
#include "model_fixture.h"

TEST(ModelGlobals, TheResetFreesWhatModelsOwnAndRestoresTheStartValues)
{
    TempAppFolder app;
    WriteFile(app.model("fixture.wtf"), FixtureModelText());
    Model *instance = qvx7_CreateModelInstanceFromCache("fixture.wtf");  // a texture and a shader too
    ASSERT_NE(instance, nullptr);
    ASSERT_NE(baseTexture.next, nullptr);
    ASSERT_NE(gBaseShader.next, nullptr);
    gSelBone = &instance->bones[1];
    gCurrentShader = gBaseShader.next;
    qvx7_InitLevelMaterialsAndBones();
    qvx7_InitBoneCodeTable();
    gFonts = static_cast<Font *>(calloc(2, sizeof(Font)));
    gNumFonts = 2;
    gTextureFunction = GL_NEAREST;
    gSwapTextureV = 1;
    gLastTex[2] = 5;
    qvx7_Dispose_Quorvex_Mdl(instance);  // instances are their owners' to free

    qvx7_ResetModelGlobals();  // under the leak checker, anything not freed fails the program

    EXPECT_EQ(gModelCache.next, nullptr);
    EXPECT_EQ(gCacheStepper, nullptr);
    EXPECT_EQ(gGlobalAnimations, nullptr);
    EXPECT_EQ(gNumGlobalAnimations, 0u);
    EXPECT_EQ(gMaterials, nullptr);
    EXPECT_EQ(gNumMaterials + gCurMaterial, 0u);
    EXPECT_EQ(gBones, nullptr);
    EXPECT_EQ(gNumBones, 0u);
    EXPECT_EQ(boneTable, nullptr);
    EXPECT_EQ(gNumAssignments, 0u);
    EXPECT_EQ(gSelBone, nullptr);
    EXPECT_EQ(baseTexture.next, nullptr);
    EXPECT_EQ(texturePtr, &baseTexture);
    EXPECT_EQ(gTextureFunction, GL_LINEAR);
    EXPECT_EQ(gSwapTextureV, 0);
    EXPECT_EQ(gLastTex[2], 0u);
    EXPECT_EQ(gBaseShader.next, nullptr);
    EXPECT_EQ(gShaderPtr, &gBaseShader);
    EXPECT_EQ(gCurrentShader, nullptr);
    EXPECT_EQ(gFonts, nullptr);
    EXPECT_EQ(gNumFonts, 0);
    EXPECT_EQ(gInstanceChunks, nullptr);
    EXPECT_EQ(gNumInstanceChunks + gNumInstanceBlockStacks + gInstanceBlocksInUse, 0u);

    qvx7_ResetModelGlobals();  // a second reset finds nothing to free
    EXPECT_EQ(gModelCache.next, nullptr);
}

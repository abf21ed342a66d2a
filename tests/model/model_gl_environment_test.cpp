// The model tests run with an offscreen GL context, so materials load real textures and shaders.
#include <gtest/gtest.h>

#include "model/shaders.h"
#include "model/textures.h"
#include "platform/egl_offscreen.h"
#include "render/gl_caps.h"

namespace {

class ModelGLEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        char err[256] = "";
        ASSERT_EQ(egl_OffscreenCreate(64, 64, err, sizeof err), 1) << err;
        qvx7_LoadGLExtensions();
    }
    void TearDown() override
    {
        qvx7_DeleteAllTextures();
        qvx7_DeleteAllShaders();
        egl_OffscreenDestroy();
    }
};

const ::testing::Environment *const kEnvironment = ::testing::AddGlobalTestEnvironment(new ModelGLEnvironment);

}  // namespace

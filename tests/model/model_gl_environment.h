// The model tests run with an offscreen GL context, so materials load real textures and shaders.
// Every test program that includes this header gets the context once, for all of its tests.
#pragma once

#include <gtest/gtest.h>

#include "model/gl/gl_caps.h"
#include "model/gl/shaders.h"
#include "model/gl/textures.h"
#include "model/model_globals.h"
#include "platform/egl_offscreen.h"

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
        qvx7_ResetModelGlobals();
        egl_OffscreenDestroy();
    }
};

inline const ::testing::Environment *const kModelGLEnvironment =
    ::testing::AddGlobalTestEnvironment(new ModelGLEnvironment);

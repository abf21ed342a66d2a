// Fixture of the level mesh drawing tests: an offscreen GL context, a fresh mesh and material list.
#pragma once

#include <gtest/gtest.h>

#include <GL/gl.h>

#include "mesh/mesh_fixtures.h"
#include "mesh/mesh_rebuild.h"
#include "model/gl/gl_caps.h"
#include "model/materials/material_list.h"
#include "model/materials/material_text.h"
#include "model/model_globals.h"
#include "platform/egl_offscreen.h"
#include "render/mesh_draw_arrays.h"
#include "render/mesh_draw_lists.h"
#include "render/render_globals.h"
#include "runtime/app_globals.h"
#include "runtime/loop/loop_globals.h"

class MeshDrawTest : public ::testing::Test {
protected:
    static constexpr int kSize = 64;  // the offscreen drawable is kSize x kSize pixels

    static void SetUpTestSuite()
    {
        char err[256] = "";
        ASSERT_EQ(egl_OffscreenCreate(kSize, kSize, err, sizeof err), 1) << err;
        qvx7_LoadGLExtensions();
    }

    static void TearDownTestSuite() { egl_OffscreenDestroy(); }

    void SetUp() override
    {
        ResetMesh();
        qvx7_InitLevelMaterialsAndBones();
        editMode = 1;
        tintColor[0] = tintColor[1] = tintColor[2] = 1.0f;
        gAlpha = 1.0f;
        gPlayerPos[0] = {0.0f, 0.0f, 0.0f};
        vbo_ = gVertexBufferObjectsSupported;
    }

    void TearDown() override
    {
        gVertexBufferObjectsSupported = vbo_;
        qvx7_ResetRenderGlobals();
        qvx7_ResetModelGlobals();
        ResetMesh();
    }

    // Appends a level material with the defaults and returns its index.
    static uint32_t AddMaterial(const char *name, int32_t blend)
    {
        qvx7_MeshEditorAddMaterial(name)->blend = blend;
        return gNumMaterials - 1;
    }

    // Appends a small triangle facing +z at (x, y, z) with the material; returns its index.
    static uint32_t AddTriangleAt(float x, float y, float z, uint32_t material)
    {
        uint32_t a = qvx7_NewVertex(x, y, z), b = qvx7_NewVertex(x + 0.5f, y, z), c = qvx7_NewVertex(x, y + 0.5f, z);
        uint32_t t = qvx7_NewTriangle(a, b, c);
        gTriangles[t].material = material;
        gTriangles[t].drawn = 1;
        return t;
    }

private:
    uint8_t vbo_ = 0;
};

// Test fixture for GL resource tests: an offscreen GL context, a scratch application folder and sinks.
#pragma once

#include <gtest/gtest.h>

#include <png.h>

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/gl/fonts.h"
#include "model/gl/gl_caps.h"
#include "model/gl/shaders.h"
#include "model/gl/textures.h"
#include "platform/egl_offscreen.h"
#include "runtime/app_globals.h"
#include "runtime/file_loaded_list.h"

// Every test gets a fresh, empty application folder as routePath, empty resource lists and sinks that
// record what they are sent.
class GLResourceTest : public ::testing::Test {
protected:
    static inline std::vector<std::string> consoleLines;
    static inline std::vector<std::string> dialogLines;

    static void SetUpTestSuite()
    {
        char err[256] = "";
        ASSERT_EQ(egl_OffscreenCreate(640, 480, err, sizeof err), 1) << err;
    }

    static void TearDownTestSuite() { egl_OffscreenDestroy(); }

    void SetUp() override
    {
        char pattern[] = "/tmp/qvx_glres_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = std::string(pattern) + "/";
        snprintf(routePath, sizeof routePath, "%s", folder_.c_str());
        consoleLines.clear();
        dialogLines.clear();
        toConsole = [](const char *text) { consoleLines.push_back(text); };
        toDialog = [](const char *text) { dialogLines.push_back(text); };
    }

    void TearDown() override
    {
        qvx7_DeleteAllTextures();
        qvx7_DeleteAllShaders();
        qvx7_ClearLoadedFileList();
        toConsole = nullptr;
        toDialog = nullptr;
        std::filesystem::remove_all(folder_);
    }

    std::string AppPath(const std::string &relative) const
    {
        const std::string path = folder_ + relative;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        return path;
    }

    void WriteFile(const std::string &relative, const std::string &content) const
    {
        std::ofstream(AppPath(relative), std::ios::binary) << content;
    }

    // Writes an RGBA PNG, first row first.
    void WritePng(const std::string &relative, int width, int height, const std::vector<uint8_t> &rgba) const
    {
        png_image image;
        memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        image.width = width;
        image.height = height;
        image.format = PNG_FORMAT_RGBA;
        ASSERT_TRUE(png_image_write_to_file(&image, AppPath(relative).c_str(), 0, rgba.data(), 0, nullptr));
    }

    // A width x height image of one colour.
    static std::vector<uint8_t> Solid(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
    {
        std::vector<uint8_t> rgba;
        for (int i = 0; i < width * height; i++)
            rgba.insert(rgba.end(), {r, g, b, a});
        return rgba;
    }

private:
    std::string folder_;
};

// Reads back one level of a texture as RGBA bytes.
inline std::vector<uint8_t> TextureLevel(GLuint glId, int level, int *width, int *height)
{
    std::vector<uint8_t> pixels;
    qvx7_ReadTextureLevel(glId, level, pixels, width, height);
    return pixels;
}

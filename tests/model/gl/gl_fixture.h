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
#include "model/model_globals.h"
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
        qvx7_ResetModelGlobals();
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

    // How a PNG file stores its pixels, for files the simple writer cannot make.
    struct PngLayout {
        int width, height;
        int bitDepth;                          // 1 to 16
        int colourType;                        // PNG_COLOR_TYPE_*
        std::vector<std::vector<uint8_t>> rows;   // packed as the file stores them, 16-bit big-endian
        bool interlaced = false;
        double gamma = 0;                      // a gAMA chunk when above 0
        std::vector<png_color> palette = {};
        std::vector<uint8_t> transparency = {};   // tRNS alphas of the palette entries
    };

    void WritePngLayout(const std::string &relative, const PngLayout &layout) const
    {
        FILE *file = fopen(AppPath(relative).c_str(), "wb");
        ASSERT_NE(file, nullptr);
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        png_init_io(png, file);
        png_set_IHDR(png, info, layout.width, layout.height, layout.bitDepth, layout.colourType,
                     layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        if (layout.gamma > 0)
            png_set_gAMA(png, info, layout.gamma);
        if (!layout.palette.empty())
            png_set_PLTE(png, info, layout.palette.data(), (int)layout.palette.size());
        if (!layout.transparency.empty())
            png_set_tRNS(png, info, layout.transparency.data(), (int)layout.transparency.size(), nullptr);
        png_write_info(png, info);
        std::vector<png_bytep> rows;
        for (const std::vector<uint8_t> &row : layout.rows)
            rows.push_back(const_cast<png_bytep>(row.data()));
        png_write_image(png, rows.data());
        png_write_end(png, nullptr);
        png_destroy_write_struct(&png, &info);
        fclose(file);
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

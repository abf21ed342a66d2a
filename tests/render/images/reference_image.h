// Comparing a drawn frame with a reference PNG kept beside this header in references/.
//
// What may differ: the GL driver's rounding. Colours may be off by kChannelTolerance per channel
// (lighting, fog and blending are computed in floats and rounded by the rasteriser), and up to
// kDifferingFraction of the pixels may be off by more (edge pixels that a rasteriser places
// differently, and the rounding of interpolated coordinates). What may not: geometry, drawing
// order and colour: a moved or missing edge, a wrong overlap or a shifted colour changes far more
// pixels than that. Alpha is not compared: the frame clears it to 0 and the window shows RGB.
//
// QVX7_WRITE_REFERENCES=1 writes the drawn frame as the new reference instead of comparing. On a
// mismatch the drawn frame and a diff image (differing pixels red over a dimmed copy of the frame)
// go to QVX7_IMAGE_FAILURES, or /tmp/quorvex-image-failures.
#pragma once

#include <png.h>

#include <GL/gl.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace reference_image {

constexpr int kChannelTolerance = 8;          // of 255
constexpr double kDifferingFraction = 0.002;  // of all pixels

// RGBA pixels, first row at the top.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// The read buffer's bottom-left width x height pixels, turned so that the first row is the top.
inline Image ReadFrame(int width, int height)
{
    Image image{width, height, std::vector<uint8_t>(4 * (size_t)width * height)};
    std::vector<uint8_t> rows(image.rgba.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    const size_t stride = 4 * (size_t)width;
    for (int y = 0; y < height; y++) memcpy(&image.rgba[y * stride], &rows[(height - 1 - y) * stride], stride);
    return image;
}

// The references live in QVX7_REFERENCE_IMAGES (the test environment sets it), else beside this header.
inline std::filesystem::path ReferencePath(const std::string &name)
{
    const char *dir = getenv("QVX7_REFERENCE_IMAGES");
    const std::filesystem::path folder =
        dir && *dir ? std::filesystem::path(dir) : std::filesystem::path(__FILE__).parent_path() / "references";
    return folder / (name + ".png");
}

inline bool WritePng(const std::filesystem::path &path, const Image &image)
{
    png_image png;
    memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = (png_uint_32)image.width;
    png.height = (png_uint_32)image.height;
    png.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&png, path.c_str(), 0, image.rgba.data(), 0, nullptr) != 0;
}

inline bool ReadPng(const std::filesystem::path &path, Image *image)
{
    png_image png;
    memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return false;
    png.format = PNG_FORMAT_RGBA;
    image->width = (int)png.width;
    image->height = (int)png.height;
    image->rgba.assign(PNG_IMAGE_SIZE(png), 0);
    return png_image_finish_read(&png, nullptr, image->rgba.data(), 0, nullptr) != 0;
}

// Whether pixel i differs from the reference by more than the tolerance in a colour channel.
inline bool PixelDiffers(const Image &a, const Image &b, size_t i)
{
    for (int c = 0; c < 3; c++)
        if (std::abs((int)a.rgba[4 * i + c] - (int)b.rgba[4 * i + c]) > kChannelTolerance) return true;
    return false;
}

inline void WriteFailureImages(const std::string &name, const Image &frame, const Image &reference)
{
    const char *dir = getenv("QVX7_IMAGE_FAILURES");
    const std::filesystem::path folder = dir && *dir ? dir : "/tmp/quorvex-image-failures";
    std::filesystem::create_directories(folder);
    Image diff = frame;
    for (size_t i = 0; i < (size_t)frame.width * frame.height; i++) {
        const bool differs = reference.width == frame.width && reference.height == frame.height
                                 ? PixelDiffers(frame, reference, i)
                                 : true;
        for (int c = 0; c < 3; c++) diff.rgba[4 * i + c] = differs ? (c == 0 ? 255 : 0) : frame.rgba[4 * i + c] / 3;
        diff.rgba[4 * i + 3] = 255;
    }
    Image shown = frame;
    for (size_t i = 0; i < shown.rgba.size(); i += 4) shown.rgba[i + 3] = 255;
    WritePng(folder / (name + ".actual.png"), shown);
    WritePng(folder / (name + ".diff.png"), diff);
}

// Empty when the frame matches the reference `name` (or was written as the new reference), else why not.
inline std::string CompareWithReference(const std::string &name, const Image &frame)
{
    const std::filesystem::path path = ReferencePath(name);
    const char *write = getenv("QVX7_WRITE_REFERENCES");
    if (write && strcmp(write, "1") == 0) {
        Image opaque = frame;
        for (size_t i = 0; i < opaque.rgba.size(); i += 4) opaque.rgba[i + 3] = 255;
        return WritePng(path, opaque) ? "" : "could not write " + path.string();
    }
    Image reference;
    if (!ReadPng(path, &reference)) {
        WriteFailureImages(name, frame, reference);
        return "no reference " + path.string() + " (QVX7_WRITE_REFERENCES=1 makes it)";
    }
    if (reference.width != frame.width || reference.height != frame.height) {
        WriteFailureImages(name, frame, reference);
        return name + ": the reference is " + std::to_string(reference.width) + "x" + std::to_string(reference.height) +
               ", the frame " + std::to_string(frame.width) + "x" + std::to_string(frame.height);
    }
    size_t differing = 0;
    const size_t pixels = (size_t)frame.width * frame.height;
    for (size_t i = 0; i < pixels; i++) differing += PixelDiffers(frame, reference, i);
    if (differing <= (size_t)(kDifferingFraction * (double)pixels)) return "";
    WriteFailureImages(name, frame, reference);
    return name + ": " + std::to_string(differing) + " of " + std::to_string(pixels) +
           " pixels differ from the reference by more than " + std::to_string(kChannelTolerance) +
           " in a channel; the frame and a diff image are in the failure folder";
}

}  // namespace reference_image

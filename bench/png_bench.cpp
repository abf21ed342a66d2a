// Writing a 1280 x 1024 screenshot as a PNG file, flat and noisy, beside libpng with its default
// settings writing the same frame to the same kind of file.
#include <benchmark/benchmark.h>

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "paired_rounds.h"
#include "platform/plat_memory.h"
#include "render/png_file.h"

namespace {

const int kWidth = 1280, kHeight = 1024;

// RGBA pixels as the GL reads a window: one clear colour, or noise that does not compress.
std::vector<uint8_t> Frame(bool noisy)
{
    std::vector<uint8_t> rgba((size_t)kWidth * kHeight * 4);
    uint32_t seed = 99;
    for (size_t k = 0; k < rgba.size(); k++) {
        seed = seed * 1664525u + 1013904223u;
        rgba[k] = noisy ? (uint8_t)(seed >> 24) : (uint8_t)(k % 4 == 3 ? 0 : 50 + k % 4 * 50);
    }
    return rgba;
}

// The screenshot as libpng writes it: RGB, the alpha dropped by libpng, bottom row of the GL first.
void LibpngWrite(const char *path, const std::vector<uint8_t> &rgba)
{
    FILE *file = fopen(path, "wb");
    if (!file) return;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        fclose(file);
        return;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, kWidth, kHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    std::vector<png_bytep> rows(kHeight);
    for (int y = 0; y < kHeight; y++) rows[y] = (png_bytep)&rgba[(size_t)(kHeight - 1 - y) * kWidth * 4];
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    fclose(file);
}

void RunScreenshot(benchmark::State &state, bool noisy)
{
    plat_KeepFreedMemoryForReuse();  // as the program does at start-up
    const std::vector<uint8_t> rgba = Frame(noisy);
    const std::string ours = "/tmp/qvx_png_bench_ours.png", reference = "/tmp/qvx_png_bench_libpng.png";
    RunPairedRounds(
        state, [&] { qvx7_WritePNG(ours.c_str(), rgba.data(), kWidth, kHeight, false, kPngLastRowFirst); },
        [&] { LibpngWrite(reference.c_str(), rgba); });
    remove(ours.c_str());
    remove(reference.c_str());
}

void BM_ScreenshotPngFlat(benchmark::State &state) { RunScreenshot(state, false); }
void BM_ScreenshotPngNoisy(benchmark::State &state) { RunScreenshot(state, true); }
BENCHMARK(BM_ScreenshotPngFlat)->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenshotPngNoisy)->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace

// Writing a 1280 x 1024 screenshot as a PNG file (flat, a gradient, a gradient with grain, noise, and
// a frame of the default game) beside libpng with its default settings writing the same frame to the
// same kind of file. Besides the times, the counters give both files' sizes.
#include <benchmark/benchmark.h>

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "paired_rounds.h"
#include "platform/plat_memory.h"
#include "render/images/reference_image.h"
#include "render/png_file.h"

namespace {

const int kWidth = 1280, kHeight = 1024;

enum FrameKind { kFlat, kGradient, kGrainyGradient, kNoisy, kGame };

// RGBA pixels as the GL reads a window, bottom row first: one clear colour, a smooth gradient (with a
// grain of +-2 per channel), noise that does not compress, or a frame of the default game as the
// program saved it (bench/data), turned back to the GL's row order.
std::vector<uint8_t> Frame(FrameKind kind)
{
    std::vector<uint8_t> rgba((size_t)kWidth * kHeight * 4);
    if (kind == kGame) {
        reference_image::Image image;
        if (!reference_image::ReadPng(QVX_SOURCE_DIR "bench/data/default_game_frame.png", &image) ||
            image.width != kWidth || image.height != kHeight)
            return {};
        const size_t row = (size_t)kWidth * 4;
        for (int y = 0; y < kHeight; y++) memcpy(&rgba[(size_t)y * row], &image.rgba[(size_t)(kHeight - 1 - y) * row], row);
        return rgba;
    }
    uint32_t seed = 99;
    for (size_t k = 0; k < rgba.size(); k++) {
        seed = seed * 1664525u + 1013904223u;
        const int x = (int)(k / 4 % kWidth), y = (int)(k / 4 / kWidth), channel = (int)(k % 4);
        const int gradient = channel == 0 ? x * 255 / (kWidth - 1) : channel == 1 ? y * 255 / (kHeight - 1) : 128;
        switch (kind) {
        case kFlat: rgba[k] = (uint8_t)(50 + channel * 50); break;
        case kGradient: rgba[k] = (uint8_t)gradient; break;
        case kGrainyGradient: rgba[k] = (uint8_t)std::min(255, std::max(0, gradient + (int)(seed >> 29) % 5 - 2)); break;
        default: rgba[k] = (uint8_t)(seed >> 24); break;
        }
        if (channel == 3) rgba[k] = 0;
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

long FileSize(const std::string &path)
{
    FILE *file = fopen(path.c_str(), "rb");
    if (!file) return -1;
    fseek(file, 0, SEEK_END);
    const long size = ftell(file);
    fclose(file);
    return size;
}

void RunScreenshot(benchmark::State &state, FrameKind kind)
{
    plat_KeepFreedMemoryForReuse();  // as the program does at start-up
    const std::vector<uint8_t> rgba = Frame(kind);
    if (rgba.empty()) {
        state.SkipWithError("the default game's frame could not be read");
        return;
    }
    const std::string ours = "/tmp/qvx_png_bench_ours.png", reference = "/tmp/qvx_png_bench_libpng.png";
    RunPairedRounds(
        state, [&] { qvx7_WritePNG(ours.c_str(), rgba.data(), kWidth, kHeight, false, kPngLastRowFirst); },
        [&] { LibpngWrite(reference.c_str(), rgba); });
    // Both files hold the frame (a writer that failed leaves none), and how large each is.
    const long oursBytes = FileSize(ours), referenceBytes = FileSize(reference);
    state.counters["ours_bytes"] = (double)oursBytes;
    state.counters["reference_bytes"] = (double)referenceBytes;
    state.counters["size_ratio"] = (double)oursBytes / (double)referenceBytes;
    remove(ours.c_str());
    remove(reference.c_str());
}

void BM_ScreenshotPngFlat(benchmark::State &state) { RunScreenshot(state, kFlat); }
void BM_ScreenshotPngGradient(benchmark::State &state) { RunScreenshot(state, kGradient); }
void BM_ScreenshotPngGrainyGradient(benchmark::State &state) { RunScreenshot(state, kGrainyGradient); }
void BM_ScreenshotPngNoisy(benchmark::State &state) { RunScreenshot(state, kNoisy); }
void BM_ScreenshotPngGame(benchmark::State &state) { RunScreenshot(state, kGame); }
BENCHMARK(BM_ScreenshotPngFlat)->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenshotPngGradient)->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenshotPngGrainyGradient)->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenshotPngNoisy)->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenshotPngGame)->Iterations(15)->Unit(benchmark::kMillisecond);
// One round each, for an instruction counter (valgrind --tool=callgrind): the inclusive counts of
// qvx7_WritePNG and of LibpngWrite are the two writers' instructions for one frame.
BENCHMARK(BM_ScreenshotPngFlat)->Name("BM_ScreenshotPngFlatOnce")->Iterations(1);
BENCHMARK(BM_ScreenshotPngGradient)->Name("BM_ScreenshotPngGradientOnce")->Iterations(1);
BENCHMARK(BM_ScreenshotPngGrainyGradient)->Name("BM_ScreenshotPngGrainyGradientOnce")->Iterations(1);
BENCHMARK(BM_ScreenshotPngNoisy)->Name("BM_ScreenshotPngNoisyOnce")->Iterations(1);
BENCHMARK(BM_ScreenshotPngGame)->Name("BM_ScreenshotPngGameOnce")->Iterations(1);

}  // namespace

// The engine's PNG files: the exact chunk layout and CRCs, pixels that libpng reads back, a failed
// write, textures saved with their orientation, and screenshots of the drawable.
#include "model/gl/gl_fixture.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "app/frame/frame_draw.h"
#include "render/images/reference_image.h"
#include "render/png_crc.h"
#include "render/png_file.h"
#include "render/png_row_filter.h"
#include "render/render_globals.h"
#include "render/screenshot.h"
#include "render/texture_png.h"
#include "render/view_setup.h"
#include "runtime/loop/loop_globals.h"
#include "scene/scene_globals.h"
#include "scene/textbox.h"

namespace {

// Reads the four bytes at `at` as one big-endian number, the order PNG uses for chunk lengths,
// widths, heights and CRCs: bytes 0, 0, 0, 13 give 13. The caller keeps `at + 3` inside `bytes`.
uint32_t BigEndian32(const std::vector<uint8_t> &bytes, size_t at)
{
    return (uint32_t)bytes[at] << 24 | (uint32_t)bytes[at + 1] << 16 | (uint32_t)bytes[at + 2] << 8 | bytes[at + 3];
}

std::vector<uint8_t> ReadBytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A pattern in which every pixel and channel differs from its neighbours.
std::vector<uint8_t> Pattern(int w, int h)
{
    std::vector<uint8_t> rgba((size_t)w * h * 4);
    for (size_t k = 0; k < rgba.size(); k++)
        rgba[k] = (uint8_t)(k * 37 + k / 4 * 11 + 5);
    return rgba;
}

// The packed pixels of rows that each begin with their filter byte (kept in `filters`), undone as a
// PNG reader undoes them.
std::vector<uint8_t> Unfilter(const std::vector<uint8_t> &raw, int w, int h, int channels, std::vector<int> *filters)
{
    // Bytes of one packed row without its filter byte; each row in `raw` is one byte longer.
    const size_t rowBytes = (size_t)w * channels;
    std::vector<uint8_t> pixels(rowBytes * h);
    for (int y = 0; y < h; y++) {
        const uint8_t *in = &raw[(size_t)y * (rowBytes + 1)];
        filters->push_back(in[0]);
        uint8_t *out = &pixels[(size_t)y * rowBytes];
        // The row above is the already unfiltered output row, so filters chain from row to row; on
        // the first row it is absent and both b and c read as 0, as PNG defines.
        const uint8_t *up = y > 0 ? out - rowBytes : nullptr;
        for (size_t i = 0; i < rowBytes; i++) {
            // a is the same channel one pixel to the left, 0 for the row's first pixel.
            const int a = i >= (size_t)channels ? out[i - channels] : 0, b = up ? up[i] : 0;
            const int c = up && i >= (size_t)channels ? up[i - channels] : 0;
            // Paeth picks whichever of left, above and upper-left is closest to a + b - c, with
            // ties going to a, then b, then c.
            const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
            const int paeth = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            // Indexed by filter type: 0 None, 1 Sub, 2 Up, 3 Average (rounded down), 4 Paeth.
            const int predictions[5] = {0, a, b, (a + b) / 2, paeth};
            // The sum wraps modulo 256 through the uint8_t cast; a filter byte above 4 adds
            // nothing, so callers check the recorded filter bytes themselves.
            out[i] = (uint8_t)(in[1 + i] + (in[0] <= 4 ? predictions[in[0]] : 0));
        }
    }
    return pixels;
}

// The RGBA pixels libpng reads from the file, alpha 255 added for RGB files.
reference_image::Image Decode(const std::string &path)
{
    reference_image::Image image;
    // EXPECT rather than ASSERT, so a failed read is recorded but an empty image still comes back,
    // and the callers' width and height checks then stop the test.
    EXPECT_TRUE(reference_image::ReadPng(path, &image)) << path;
    return image;
}

}  // namespace

TEST(PngCrc, AgreesWithZlibAndContinuesARegister)
{
    const std::vector<uint8_t> bytes = Pattern(33, 3);
    // With a zero seed zlib's crc32 is the plain CRC-32, so lengths 0, 1, 4 and the whole 396-byte
    // pattern must give the same value.
    for (size_t length : {size_t(0), size_t(1), size_t(4), bytes.size()})
        EXPECT_EQ(qvx7_Crc(bytes.data(), length), crc32(0, bytes.data(), (uInt)length)) << length;
    // qvx7_Update_crc carries the raw register: starting from all ones, feeding 10 bytes then 90
    // and inverting at the end must equal the CRC of the first 100 bytes in one go.
    const uint32_t split = qvx7_Update_crc(qvx7_Update_crc(0xffffffffu, bytes.data(), 10), bytes.data() + 10, 90);
    EXPECT_EQ(split ^ 0xffffffffu, crc32(0, bytes.data(), 100));
}

TEST(PngFile, ChunksLieAsLaidOutWithCrcsThatZlibConfirms)
{
    struct Case { const char *name; int w, h; bool alpha; };
    const Case cases[] = {
        {"one RGBA pixel", 1, 1, true}, {"one RGB pixel", 1, 1, false}, {"odd RGB width", 3, 2, false},
        {"odd RGBA width", 5, 7, true}, {"one row", 17, 1, true},      {"one column", 1, 9, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> rgba = Pattern(c.w, c.h);
        const std::vector<uint8_t> file = qvx7_EncodePNG(rgba.data(), c.w, c.h, c.alpha, kPngFirstRowFirst);
        // 57 bytes is the 8-byte signature, the 25-byte IHDR chunk, IDAT's 12 bytes of length,
        // type and CRC, and the 12-byte IEND; a larger file carries some IDAT data.
        ASSERT_GT(file.size(), 57u);
        const uint8_t signature[8] = {137, 'P', 'N', 'G', 13, 10, 26, 10};
        EXPECT_EQ(memcmp(file.data(), signature, 8), 0);
        EXPECT_EQ(BigEndian32(file, 8), 13u);
        EXPECT_EQ(memcmp(&file[12], "IHDR", 4), 0);
        EXPECT_EQ(BigEndian32(file, 16), (uint32_t)c.w);
        EXPECT_EQ(BigEndian32(file, 20), (uint32_t)c.h);
        // Bit depth 8, colour type 6 for RGBA or 2 for RGB, then compression, filter method and
        // interlace all 0.
        const uint8_t rest[5] = {8, (uint8_t)(c.alpha ? 6 : 2), 0, 0, 0};
        EXPECT_EQ(memcmp(&file[24], rest, 5), 0);
        // A chunk's CRC covers its type and data but not its length: 4 + 13 bytes from offset 12.
        EXPECT_EQ(BigEndian32(file, 29), crc32(0, &file[12], 17));

        // IDAT's length sits right after IHDR's CRC; its data starts at 41 and its CRC at 41 + n.
        const uint32_t n = BigEndian32(file, 33);
        ASSERT_EQ(file.size(), 45u + n + 12u);  // one IDAT, then IEND: nothing else
        EXPECT_EQ(memcmp(&file[37], "IDAT", 4), 0);
        EXPECT_EQ(BigEndian32(file, 41 + n), crc32(0, &file[37], 4 + n));
        const uint8_t iend[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 174, 66, 96, 130};
        EXPECT_EQ(memcmp(&file[45 + n], iend, 12), 0);

        // The data is a zlib stream of the rows, each behind its filter byte, which unfilter to the pixels.
        const size_t channels = c.alpha ? 4 : 3;
        // One byte larger than the expected rows, so a stream that inflates to even one byte more
        // is caught by the exact size check below instead of fitting; 3 by 2 RGB expects 2 × (1 +
        // 9) = 20 bytes.
        std::vector<uint8_t> raw((size_t)c.h * (1 + c.w * channels) + 1);
        uLongf rawSize = raw.size();
        ASSERT_EQ(uncompress(raw.data(), &rawSize, &file[41], n), Z_OK);
        ASSERT_EQ(rawSize, raw.size() - 1);
        std::vector<int> filters;
        const std::vector<uint8_t> pixels = Unfilter(raw, c.w, c.h, (int)channels, &filters);
        for (int y = 0; y < c.h; y++) {
            // Only types 0 to 4 are PNG filters; Unfilter would silently add nothing for others.
            EXPECT_LE(filters[y], 4);
            for (int x = 0; x < c.w; x++)
                EXPECT_EQ(memcmp(&pixels[((size_t)y * c.w + x) * channels], &rgba[((size_t)y * c.w + x) * 4], channels), 0);
        }
    }
}

enum FrameKind { kFlat, kNoisy, kShaded };

// A frame of one colour; of noise that does not compress; or of a shading with a little noise, which
// compresses part way, with matches of every length and distance.
std::vector<uint8_t> Frame(int w, int h, FrameKind kind)
{
    // Sizes as in Pattern; the generator below starts from a fixed seed, so each call gives the
    // same bytes, which the fixed sizes and CRCs of TheBytesWrittenStayTheSame rely on.
    std::vector<uint8_t> rgba((size_t)w * h * 4);
    uint32_t seed = 12345;
    for (size_t k = 0; k < rgba.size(); k++) {
        // The seed advances for every byte in every kind, even the flat one that ignores it.
        seed = seed * 1664525u + 1013904223u;
        const size_t x = k / 4 % (size_t)w, y = k / 4 / (size_t)w;
        // Flat gives channels 40, 90, 140 and alpha 255; shaded rises with x (faster in later
        // channels) and every third row, plus 0 to 3 from the seed's top two bits: x 8, channel 1,
        // row 3 gives (16 + 1) / 4 = 4 plus that noise.
        rgba[k] = kind == kNoisy  ? (uint8_t)(seed >> 24)
                  : kind == kFlat ? (uint8_t)(k % 4 == 3 ? 255 : 40 + k % 4 * 50)
                                  : (uint8_t)((x * (k % 4 + 1) + y / 3) / 4 + (seed >> 30));
    }
    return rgba;
}

TEST(PngFile, TheBytesWrittenStayTheSame)
{
    // The size and CRC-32 of each file as this writer writes it (with each row's filter chosen):
    // any change of layout, of the filters chosen or of the compressed stream shows here.
    struct Case { const char *name; int w, h; FrameKind kind; bool alpha; PngRowOrder order; size_t size; uint32_t crc; };
    const Case cases[] = {
        {"flat screen RGB", 1280, 1024, kFlat, false, kPngLastRowFirst, 6107, 0x24168e95u},
        {"flat screen RGBA", 1280, 1024, kFlat, true, kPngLastRowFirst, 7505, 0xad637f6eu},
        {"noisy screen RGB", 1280, 1024, kNoisy, false, kPngLastRowFirst, 3934452, 0x6d3da659u},
        {"shaded screen RGB", 1280, 1024, kShaded, false, kPngLastRowFirst, 1473840, 0x55486489u},
        {"shaded texture RGBA", 512, 512, kShaded, true, kPngFirstRowFirst, 393096, 0xaeb47d40u},
        {"noisy texture RGBA", 256, 256, kNoisy, true, kPngFirstRowFirst, 262548, 0xb55d18d5u},
        {"odd shaded RGB", 333, 77, kShaded, false, kPngFirstRowFirst, 28151, 0x6d28cdc6u},
        {"wide shaded RGB", 40000, 3, kShaded, false, kPngFirstRowFirst, 133896, 0x9dda9693u},
        {"one RGBA pixel", 1, 1, kNoisy, true, kPngFirstRowFirst, 70, 0x6ed0c0a4u},
    };
    for (const Case &c : cases) {
        const std::vector<uint8_t> rgba = Frame(c.w, c.h, c.kind);
        // Row order matters here: the same pixels written last row first give a different stream
        // and CRC.
        const std::vector<uint8_t> file = qvx7_EncodePNG(rgba.data(), c.w, c.h, c.alpha, c.order);
        EXPECT_EQ(file.size(), c.size) << c.name;
        // The CRC covers the whole file, so a change in any chunk, filter byte or compressed byte
        // changes it.
        EXPECT_EQ(crc32(0, file.data(), (uInt)file.size()), c.crc) << c.name;
    }
}

// libpng's file for the same pixels with alpha dropped, at its default settings.
std::vector<uint8_t> LibpngEncodeRgb(const std::vector<uint8_t> &rgba, int w, int h)
{
    std::vector<uint8_t> rgb;
    // Drops every fourth byte, the alpha, since libpng is asked for RGB.
    for (size_t k = 0; k < rgba.size(); k++)
        if (k % 4 != 3) rgb.push_back(rgba[k]);
    png_image png;
    memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = (png_uint_32)w;
    png.height = (png_uint_32)h;
    png.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // The first call with no buffer only asks libpng how large the file will be; the second writes
    // it. Row stride 0 lets libpng derive it from width and format, and any failure returns an
    // empty vector that the test rejects.
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, rgb.data(), 0, nullptr)) return {};
    std::vector<uint8_t> file(size);
    if (!png_image_write_to_memory(&png, file.data(), &size, 0, rgb.data(), 0, nullptr)) return {};
    file.resize(size);
    return file;
}

TEST(PngFile, AGradientIsNoLargerThanLibpngMakesIt)
{
    // Red across, green down: rows that filter 0 leaves as they are compress poorly.
    const int w = 320, h = 240;
    std::vector<uint8_t> rgba((size_t)w * h * 4, 0);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            // Red runs 0 to 255 across, green 0 to 255 down, blue stays 128: x = 160 gives 160 ×
            // 255 / 319 = 127.
            rgba[((size_t)y * w + x) * 4] = (uint8_t)(x * 255 / (w - 1));
            rgba[((size_t)y * w + x) * 4 + 1] = (uint8_t)(y * 255 / (h - 1));
            rgba[((size_t)y * w + x) * 4 + 2] = 128;
        }
    const std::vector<uint8_t> ours = qvx7_EncodePNG(rgba.data(), w, h, false, kPngFirstRowFirst);
    const std::vector<uint8_t> libpng = LibpngEncodeRgb(rgba, w, h);
    ASSERT_FALSE(libpng.empty());
    // The writer may be at most 5 percent larger than libpng on the same RGB pixels.
    EXPECT_LE((double)ours.size(), 1.05 * (double)libpng.size()) << "libpng's file: " << libpng.size();
}

class PngWriterTest : public GLResourceTest {
protected:
    void TearDown() override
    {
        // Render and loop globals go back to their defaults before the GL fixture tears down its
        // context.
        qvx7_ResetRenderGlobals();
        qvx7_ResetLoopGlobals();
        GLResourceTest::TearDown();
    }
};

TEST_F(PngWriterTest, LibpngReadsTheWrittenPixelsInEitherRowOrder)
{
    struct Case { int w, h; bool alpha; PngRowOrder order; };
    const Case cases[] = {{1, 1, true, kPngFirstRowFirst}, {7, 3, false, kPngFirstRowFirst},
                          {13, 5, true, kPngLastRowFirst}, {2, 11, false, kPngLastRowFirst},
                          {64, 64, true, kPngFirstRowFirst}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << (c.alpha ? " RGBA" : " RGB"));
        const std::vector<uint8_t> rgba = Pattern(c.w, c.h);
        const std::string path = AppPath("out.png");
        ASSERT_TRUE(qvx7_WritePNG(path.c_str(), rgba.data(), c.w, c.h, c.alpha, c.order));
        const reference_image::Image image = Decode(path);
        ASSERT_EQ(image.width, c.w);
        ASSERT_EQ(image.height, c.h);
        for (int y = 0; y < c.h; y++) {
            // A last-row-first file holds the source bottom row on top: with h = 5, decoded row 0
            // is source row 4.
            const int source = c.order == kPngFirstRowFirst ? y : c.h - 1 - y;
            for (int x = 0; x < c.w; x++)
                for (int ch = 0; ch < 4; ch++) {
                    // RGB files come back with alpha 255, which Decode adds.
                    const uint8_t want = ch == 3 && !c.alpha ? 255 : rgba[((size_t)source * c.w + x) * 4 + ch];
                    ASSERT_EQ(image.rgba[((size_t)y * c.w + x) * 4 + ch], want) << x << "," << y << " channel " << ch;
                }
        }
    }
}

TEST_F(PngWriterTest, EachRowTakesTheFilterThatLeavesItSmallestAndLibpngReadsItBack)
{
    // Rows behind a noisy one, each built so that one filter turns it into zeros while the others
    // leave noise: that filter is the one chosen. Paeth leaves 40s instead (a row it turns into zeros
    // copies the one above, which Up takes first). 37 pixels: whole 16-byte blocks and a rest.
    const int w = 37, none = kPngFilterNone, noise = -1;
    // Each row is built against the row above it: the Up row copies the noise above, the Sub row
    // is one colour across, the Average row is the mean of left and above, and the Paeth row is
    // Paeth's prediction plus 40. Noise rows between keep one row's best filter from also fitting
    // the next.
    const int plan[] = {none, noise, kPngFilterUp, kPngFilterSub, noise, kPngFilterAverage, noise, kPngFilterPaeth};
    const int h = (int)(sizeof plan / sizeof plan[0]);
    for (bool alpha : {false, true}) {
        SCOPED_TRACE(alpha ? "RGBA" : "RGB");
        const int channels = alpha ? 4 : 3;
        // Filled with 255 so that, with only `channels` bytes per pixel written, RGB alpha stays
        // 255 and matches what Decode adds back.
        std::vector<uint8_t> rgba((size_t)w * h * 4, 255);
        uint32_t seed = 7;
        for (int y = 0; y < h; y++)
            for (int i = 0; i < w * channels; i++) {
                // `left` steps back one pixel in the same channel of the packed row; dividing by
                // channels gives its pixel x.
                const int x = i / channels, ch = i % channels, left = i - channels;
                uint8_t &out = rgba[((size_t)y * w + x) * 4 + ch];
                const int a = left >= 0 ? rgba[((size_t)y * w + left / channels) * 4 + ch] : 0;
                const int b = y > 0 ? rgba[((size_t)(y - 1) * w + x) * 4 + ch] : 0;
                const int c = y > 0 && left >= 0 ? rgba[((size_t)(y - 1) * w + left / channels) * 4 + ch] : 0;
                // The Paeth distances written out: |p - a| = |b - c|, |p - b| = |a - c| and |p -
                // c| = |a + b - 2c| with p = a + b - c.
                const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
                seed = seed * 1664525u + 1013904223u;
                switch (plan[y]) {
                case kPngFilterNone: out = 0; break;
                case kPngFilterSub: out = (uint8_t)(90 + ch * 40); break;  // one colour across
                case kPngFilterUp: out = (uint8_t)b; break;
                case kPngFilterAverage: out = (uint8_t)((a + b) / 2); break;
                case kPngFilterPaeth: out = (uint8_t)((pa <= pb && pa <= pc ? a : pb <= pc ? b : c) + 40); break;
                default: out = (uint8_t)(seed >> 24); break;
                }
            }
        const std::vector<uint8_t> file = qvx7_EncodePNG(rgba.data(), w, h, alpha, kPngFirstRowFirst);
        std::vector<uint8_t> raw((size_t)h * (1 + w * channels));
        uLongf rawSize = raw.size();
        // Reads the one IDAT the chunk-layout test shows, at offset 41 with its length at 33.
        ASSERT_EQ(uncompress(raw.data(), &rawSize, &file[41], BigEndian32(file, 33)), Z_OK);
        std::vector<int> filters;
        Unfilter(raw, w, h, channels, &filters);
        for (int y = 0; y < h; y++) {
            // Noise rows may take any filter, so only planned rows are checked.
            if (plan[y] != noise) {
                EXPECT_EQ(filters[y], plan[y]) << "row " << y;
            }
        }

        const std::string path = AppPath("filters.png");
        ASSERT_TRUE(qvx7_WritePNG(path.c_str(), rgba.data(), w, h, alpha, kPngFirstRowFirst));
        const reference_image::Image image = Decode(path);
        ASSERT_EQ(image.width, w);
        ASSERT_EQ(image.height, h);
        EXPECT_EQ(image.rgba, rgba);
    }
}

TEST_F(PngWriterTest, AFileThatCannotBeWrittenLeavesNothingAndSaysSo)
{
    // A folder named like the target, so opening the file for writing fails.
    std::filesystem::create_directories(std::string(routePath) + "taken.png");
    const std::vector<uint8_t> rgba = Pattern(2, 2);
    for (const char *name : {"missing folder/out.png", "taken.png"}) {  // no folder; a folder in the way
        SCOPED_TRACE(name);
        const std::string path = std::string(routePath) + name;
        consoleLines.clear();
        EXPECT_FALSE(qvx7_WritePNG(path.c_str(), rgba.data(), 2, 2, true, kPngFirstRowFirst));
        std::vector<std::string> left;
        // Walks everything under routePath: the blocking folder is the only entry, so neither
        // failure leaves a file or a folder behind.
        for (const auto &entry : std::filesystem::recursive_directory_iterator(routePath))
            left.push_back(entry.path().filename());
        EXPECT_EQ(left, std::vector<std::string>{"taken.png"});
        // Exactly one console line, naming the error and the path that failed.
        ASSERT_EQ(consoleLines.size(), 1u);
        EXPECT_NE(consoleLines[0].find("-- ERROR: Could not open file "), std::string::npos);
        EXPECT_NE(consoleLines[0].find(path), std::string::npos);
    }
}

TEST_F(PngWriterTest, ATextureSavedAndLoadedAgainKeepsItsPixelsAndOrientation)
{
    const int w = 8, h = 4;  // the loader keeps power-of-two sizes as they are
    const std::vector<uint8_t> rgba = Pattern(w, h);
    WritePng("in.png", w, h, rgba);
    GLuint glId = 0;
    ASSERT_TRUE(qvx7_LoadTextureWithLibPNG(AppPath("in.png").c_str(), &glId));

    // Saving with alpha must give back the very pixels loaded, rows in the same order.
    ASSERT_TRUE(qvx7_SaveTextureToPNG(AppPath("rgba.png").c_str(), true, glId));
    reference_image::Image image = Decode(AppPath("rgba.png"));
    ASSERT_EQ(image.width, w);
    ASSERT_EQ(image.height, h);
    EXPECT_EQ(image.rgba, rgba);

    ASSERT_TRUE(qvx7_SaveTextureToPNG(AppPath("rgb.png").c_str(), false, glId));
    image = Decode(AppPath("rgb.png"));
    std::vector<uint8_t> opaque = rgba;
    // Without alpha the file is RGB, and Decode reports every alpha as 255.
    for (size_t k = 3; k < opaque.size(); k += 4)
        opaque[k] = 255;
    EXPECT_EQ(image.rgba, opaque);
    glDeleteTextures(1, &glId);
}

TEST_F(PngWriterTest, AScreenshotHoldsTheDrawableWithTheClearAlphaAndRestoresTheFrameState)
{
    const int w = 33, h = 20;  // odd width
    // Fields run top, left, bottom, right here, so the drawable is 33 wide and 20 high.
    screenRect = QvxRect{0, 0, (int16_t)h, (int16_t)w};
    ReSizeGLScene(screenRect);
    editMode = kEditGame;
    levelChanged = 0;
    backCol[0] = 0.2f, backCol[1] = 0.4f, backCol[2] = 0.6f;
    for (int passes : {0, 4, 15, 3}) {  // 3 has no jitter table: one plain frame
        SCOPED_TRACE(passes);
        float stored3D[16];
        // The stored 3D projection is copied first, because multi-pass screenshots change it and
        // must put it back.
        memcpy(stored3D, gMatrix_3D, sizeof stored3D);
        gSwapBuffers = 1;
        const std::string path = AppPath("shot.png");
        ASSERT_TRUE(qvx7_SaveScreenshotToPNG(path.c_str(), true, false, passes));
        EXPECT_EQ(gSwapBuffers, 1);
        EXPECT_EQ(memcmp(stored3D, gMatrix_3D, sizeof stored3D), 0) << "the stored projection is back";
        const reference_image::Image image = Decode(path);
        ASSERT_EQ(image.width, w);
        ASSERT_EQ(image.height, h);
        // Every pixel is the clear colour: 0.2, 0.4 and 0.6 of 255 are 51, 102 and 153, within 1
        // for rounding across passes, with the clear alpha of 0 kept.
        for (size_t i = 0; i < (size_t)w * h; i++) {
            const uint8_t *p = &image.rgba[i * 4];
            ASSERT_NEAR(p[0], 51, 1) << i;
            ASSERT_NEAR(p[1], 102, 1) << i;
            ASSERT_NEAR(p[2], 153, 1) << i;
            ASSERT_EQ(p[3], 0) << i;
        }
    }
    const std::string rgbPath = AppPath("rgb.png");
    ASSERT_TRUE(qvx7_SaveScreenshotToPNG(rgbPath.c_str(), false, false, 0));
    EXPECT_EQ(Decode(rgbPath).rgba[3], 255);
    // Byte 25 is IHDR's colour type: its data starts at 16, after 4 bytes of width, 4 of height
    // and 1 of bit depth.
    EXPECT_EQ(ReadBytes(rgbPath)[25], 2);  // colour type RGB
}

TEST_F(PngWriterTest, AScreenshotIsTheFrameAsShownWithItsTopRowFirst)
{
    const int w = 96, h = 64;
    screenRect = QvxRect{0, 0, (int16_t)h, (int16_t)w};
    ReSizeGLScene(screenRect);
    editMode = kEditGame;
    levelChanged = 0;
    backCol[0] = backCol[1] = backCol[2] = 0;
    // A red glyph near the top-left corner and nothing below it.
    WritePng("Data/FontPngs/default32_1.png", 256, 256, std::vector<uint8_t>(256 * 256 * 4, 255));
    WritePng("Data/FontPngs/default32_2.png", 256, 256, std::vector<uint8_t>(256 * 256 * 4, 255));
    qvx7_InitDefaultFont();
    ASSERT_EQ(qvx7_AddTextbox("Data/FontPngs/default32_1.png"), 1u);
    Textbox &box = gTextboxes[0];
    qvx7_SetTextboxText(&box, "W");
    box.colour[0] = 1;
    box.colour[1] = box.colour[2] = 0;
    box.top = 2, box.left = 4, box.bottom = 30, box.right = 90;

    const std::string path = AppPath("shot.png");
    // The screenshot is taken first; the same frame is then drawn and read back directly to
    // compare byte for byte.
    ASSERT_TRUE(qvx7_SaveScreenshotToPNG(path.c_str(), true, false, 0));
    const reference_image::Image shot = Decode(path);
    qvx7_DrawGLScene();
    const reference_image::Image frame = reference_image::ReadFrame(w, h);
    EXPECT_EQ(shot.rgba, frame.rgba);
    const uint8_t red[4] = {255, 0, 0, 255};
    // Pixel (6, 6) counted from the top is inside the red glyph; this holds only when the file's
    // first row is the screen's top.
    EXPECT_EQ(memcmp(&shot.rgba[((size_t)6 * w + 6) * 4], red, 4), 0) << "the glyph at the top";
    // The last four rows are w × 4 pixels of 4 bytes each, all zero: black background with clear
    // alpha 0.
    EXPECT_EQ(std::count(shot.rgba.end() - w * 4 * 4, shot.rgba.end(), 0), w * 4 * 4) << "clear bottom rows";

    // The textboxes and the font table are released so later tests start with no fonts.
    qvx7_FreeTextboxes();
    free(gFonts);
    gFonts = nullptr;
    gNumFonts = 0;
}

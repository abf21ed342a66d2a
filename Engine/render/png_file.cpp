// Encoding and writing PNG files: signature, IHDR, one IDAT of zlib-compressed rows with filter 0,
// IEND; every integer big-endian.
#include "render/png_file.h"

#include <zlib.h>

#include "render/png_crc.h"
#include "runtime/allocate.h"
#include "runtime/file_helpers.h"

namespace {

void PutBigEndian32(std::vector<uint8_t> &out, uint32_t value)
{
    out.push_back((uint8_t)(value >> 24));
    out.push_back((uint8_t)(value >> 16));
    out.push_back((uint8_t)(value >> 8));
    out.push_back((uint8_t)value);
}

// Length, type, data and the CRC of type and data.
void PutChunk(std::vector<uint8_t> &out, const char type[4], const uint8_t *data, size_t length)
{
    PutBigEndian32(out, (uint32_t)length);
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + length);
    PutBigEndian32(out, qvx7_Crc(out.data() + typeAt, 4 + length));
}

// Each row: filter byte 0, then the row's pixels with 4 or 3 bytes each.
std::vector<uint8_t> FilteredRows(const uint8_t *rgba, int w, int h, bool withAlpha, PngRowOrder order)
{
    const size_t channels = withAlpha ? 4 : 3;
    std::vector<uint8_t> raw;
    raw.reserve((size_t)h * (1 + (size_t)w * channels));
    for (int row = 0; row < h; row++) {
        const int source = order == kPngFirstRowFirst ? row : h - 1 - row;
        const uint8_t *pixel = rgba + (size_t)source * (size_t)w * 4;
        raw.push_back(0);
        for (int x = 0; x < w; x++, pixel += 4)
            raw.insert(raw.end(), pixel, pixel + channels);
    }
    return raw;
}

}  // namespace

std::vector<uint8_t> qvx7_EncodePNG(const uint8_t *rgba, int w, int h, bool withAlpha, PngRowOrder order)
{
    static const uint8_t kSignature[8] = {137, 'P', 'N', 'G', 13, 10, 26, 10};
    std::vector<uint8_t> file(kSignature, kSignature + 8);

    std::vector<uint8_t> header;
    PutBigEndian32(header, (uint32_t)w);
    PutBigEndian32(header, (uint32_t)h);
    const uint8_t rest[5] = {8, (uint8_t)(withAlpha ? 6 : 2), 0, 0, 0};  // depth, colour type, methods
    header.insert(header.end(), rest, rest + 5);
    PutChunk(file, "IHDR", header.data(), header.size());

    // The buffer zlib asks for: a small or noisy image compresses to more than its raw size.
    const std::vector<uint8_t> raw = FilteredRows(rgba, w, h, withAlpha, order);
    uLongf packedSize = compressBound((uLong)raw.size());
    std::vector<uint8_t> packed(packedSize);
    if (compress(packed.data(), &packedSize, raw.data(), (uLong)raw.size()) == Z_MEM_ERROR)
        qvx7_OutOfMemory("the compressed PNG image", raw.size());
    PutChunk(file, "IDAT", packed.data(), packedSize);

    PutChunk(file, "IEND", nullptr, 0);
    return file;
}

bool qvx7_WritePNG(const char *path, const uint8_t *rgba, int w, int h, bool withAlpha, PngRowOrder order)
{
    const std::vector<uint8_t> file = qvx7_EncodePNG(rgba, w, h, withAlpha, order);
    if (qvx7_WriteWholeFile(path, file.data(), file.size()))
        return true;
    qvx7_ErrorFileNotFound(path);
    return false;
}

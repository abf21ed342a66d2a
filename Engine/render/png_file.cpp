// Encoding and writing PNG files: signature, IHDR, one IDAT of zlib-compressed rows, each with the
// filter chosen for it, IEND; every integer big-endian.
#include "render/png_file.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "render/png_crc.h"
#include "render/png_row_filter.h"
#include "runtime/allocate.h"
#include "runtime/file_helpers.h"

namespace {

// Where the IDAT chunk's length, type and data lie: after the signature and the 25 bytes of IHDR.
const size_t kIdatAt = 33, kIdatDataAt = kIdatAt + 8;
// About this many bytes of rows are made ready at a time, so that they are still in the cache when
// zlib reads them.
const size_t kRowBlockBytes = 64 * 1024;

uint8_t *PutBigEndian32(uint8_t *out, uint32_t value)
{
    out[0] = (uint8_t)(value >> 24);
    out[1] = (uint8_t)(value >> 16);
    out[2] = (uint8_t)(value >> 8);
    out[3] = (uint8_t)value;
    return out + 4;
}

// Length, type, data (already in place after the type) and the CRC of type and data; returns where
// the next chunk goes.
uint8_t *CloseChunk(uint8_t *chunk, const char type[4], size_t length)
{
    PutBigEndian32(chunk, (uint32_t)length);
    memcpy(chunk + 4, type, 4);
    return PutBigEndian32(chunk + 8 + length, qvx7_Crc(chunk + 4, 4 + length));
}

// The row's pixels with 4 or 3 bytes each (alpha dropped).
void PackRow(const uint8_t *pixel, int w, bool withAlpha, uint8_t *out)
{
    if (withAlpha) {
        memcpy(out, pixel, (size_t)w * 4);
        return;
    }
    for (int x = 0; x < w; x++, pixel += 4, out += 3) {
        out[0] = pixel[0];
        out[1] = pixel[1];
        out[2] = pixel[2];
    }
}

// Compresses the filtered rows into `out` (room for compressBound of their size) as one zlib stream
// at the default level, tuned for filtered data, a block of rows at a time: zlib writes the same
// stream as for all rows in one piece. Returns the stream's length.
size_t CompressRows(const uint8_t *rgba, int w, int h, bool withAlpha, PngRowOrder order, uint8_t *out, uLong room)
{
    const int pixelBytes = withAlpha ? 4 : 3;
    const size_t packedBytes = (size_t)w * (size_t)pixelBytes, rowBytes = 1 + packedBytes;
    const int blockRows = (int)std::max<size_t>(1, std::min<size_t>(kRowBlockBytes / rowBytes, (size_t)h));
    std::vector<uint8_t> block((size_t)blockRows * rowBytes);
    // This row and the one above it, packed, each after a zero pixel that stands left of its first;
    // the row above the first is all zeros.
    std::vector<uint8_t> twoRows(2 * (pixelBytes + packedBytes), 0);
    uint8_t *row = &twoRows[(size_t)pixelBytes], *above = row + packedBytes + (size_t)pixelBytes;
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15, 8, Z_FILTERED) != Z_OK)
        qvx7_OutOfMemory("the PNG compressor", 0);
    stream.next_out = out;
    stream.avail_out = (uInt)room;
    for (int y = 0; y < h;) {
        const int rows = std::min(blockRows, h - y);
        for (int k = 0; k < rows; k++, y++) {
            const int source = order == kPngFirstRowFirst ? y : h - 1 - y;
            PackRow(rgba + (size_t)source * (size_t)w * 4, w, withAlpha, row);
            qvx7_FilterPngRow(row, above, packedBytes, pixelBytes, &block[(size_t)k * rowBytes]);
            std::swap(row, above);
        }
        stream.next_in = block.data();
        stream.avail_in = (uInt)((size_t)rows * rowBytes);
        deflate(&stream, Z_NO_FLUSH);
    }
    deflate(&stream, Z_FINISH);
    const size_t length = stream.total_out;
    deflateEnd(&stream);
    return length;
}

}  // namespace

std::vector<uint8_t> qvx7_EncodePNG(const uint8_t *rgba, int w, int h, bool withAlpha, PngRowOrder order)
{
    static const uint8_t kSignature[8] = {137, 'P', 'N', 'G', 13, 10, 26, 10};
    // The room zlib asks for: a small or noisy image compresses to more than its raw size.
    const size_t rawSize = (size_t)h * (1 + (size_t)w * (withAlpha ? 4 : 3));
    const uLong room = compressBound((uLong)rawSize);
    std::vector<uint8_t> file(kIdatDataAt + room + 4 + 12);
    memcpy(file.data(), kSignature, 8);

    uint8_t *header = PutBigEndian32(PutBigEndian32(&file[16], (uint32_t)w), (uint32_t)h);
    const uint8_t rest[5] = {8, (uint8_t)(withAlpha ? 6 : 2), 0, 0, 0};  // depth, colour type, methods
    memcpy(header, rest, 5);
    CloseChunk(&file[8], "IHDR", 13);

    const size_t packed = CompressRows(rgba, w, h, withAlpha, order, &file[kIdatDataAt], room);
    uint8_t *end = CloseChunk(CloseChunk(&file[kIdatAt], "IDAT", packed), "IEND", 0);
    file.resize((size_t)(end - file.data()));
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

// Ogg Vorbis decoding through vorbisfile over a memory copy of the file.
#include "scene/sound/ogg_decode.h"

#include <AL/al.h>
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/allocate.h"

// The start room is one byte more than a chunk, so the first full 4096-byte chunk passes the >=
// test at 560 (4096 >= 4097 is false) without growing.
enum { kChunkBytes = 4096, kStartRoom = 4097 };

size_t qvx7_Ov_read(void *destination, size_t itemSize, size_t itemCount, void *source)
{
    OggMemoryFile *f = static_cast<OggMemoryFile *>(source);
    const size_t left = (size_t)(f->size - f->offset);
    size_t n = itemSize * itemCount;
    // For example, itemSize 2 and itemCount SIZE_MAX wrap the product; such a request takes
    // everything that is left.
    if (itemSize != 0 && n / itemSize != itemCount) n = left;  // a product past size_t asks for all
    // At the end of the data n is 0, which vorbisfile reads as end of file.
    if (n > left) n = left;
    memcpy(destination, f->data + f->offset, n);
    // offset + n never passes size, so the sum fits int32_t.
    f->offset += (int32_t)n;
    return n;
}

int qvx7_Ov_seek(void *source, int64_t offset, int origin)
{
    OggMemoryFile *f = static_cast<OggMemoryFile *>(source);
    // Only the low 32 bits of the offset count, taken as signed: -1 stays -1, and 0x100000005
    // becomes 5.
    const int64_t low = (int32_t)(uint32_t)(uint64_t)offset;
    int64_t to;
    switch (origin) {
    case SEEK_SET: to = low; break;
    case SEEK_CUR: to = f->offset + low; break;
    case SEEK_END: to = f->size + low; break;
    // An unknown origin leaves the offset where it is.
    default: return 0;
    }
    // Positions before the start or past the end are clamped to 0 or size, and the seek still
    // reports success.
    if (to < 0) to = 0;
    if (to > f->size) to = f->size;
    f->offset = (int32_t)to;
    return 0;
}

int qvx7_Ov_close(void *source)
{
    OggMemoryFile *f = static_cast<OggMemoryFile *>(source);
    free(f->data);
    f->data = nullptr;
    return 0;
}

long qvx7_Ov_tell(void *source) { return static_cast<OggMemoryFile *>(source)->offset; }

// The whole file in memory; false when it cannot be read or is larger than a 32-bit size.
static bool ReadWholeFile(const char *path, OggMemoryFile *f)
{
    FILE *file = fopen(path, "rb");
    if (!file) return false;
    long length = -1;
    if (fseek(file, 0, SEEK_END) == 0) length = ftell(file);
    // Files longer than INT32_MAX are refused because the size field is int32_t; a failed ftell
    // (-1) is caught by the same test.
    if (length < 0 || length > INT32_MAX || fseek(file, 0, SEEK_SET) != 0) {
        fclose(file);
        return false;
    }
    f->data = static_cast<char *>(qvx7_AllocateZeroed((size_t)length, 1, "a sound file"));
    // The size comes from what fread returns, so a short read shrinks the data to the bytes
    // actually read.
    f->size = (int32_t)fread(f->data, 1, (size_t)length, file);
    f->offset = 0;
    fclose(file);
    return true;
}

// This adapts the shared seek callback to the ogg_int64_t signature that ov_callbacks expects.
static int SeekCallback(void *source, ogg_int64_t offset, int origin) { return qvx7_Ov_seek(source, offset, origin); }

char *qvx7_LoadOGG(const char *path, int32_t *format, int32_t *size, int32_t *frequency)
{
    *size = 0;
    OggMemoryFile file = {};
    if (!ReadWholeFile(path, &file)) return nullptr;
    // The callbacks are listed in ov_callbacks order: read, seek, close, tell.
    const ov_callbacks callbacks = {qvx7_Ov_read, SeekCallback, qvx7_Ov_close, qvx7_Ov_tell};
    OggVorbis_File stream;
    if (ov_open_callbacks(&file, &stream, nullptr, 0, callbacks) != 0) {
        // A failed open leaves the source alone and never closes it: the copy is ours to free.
        free(file.data);
        return nullptr;
    }
    // Passing -1 asks for the current bitstream's info; when there is none, the output is stereo
    // with a rate of 0.
    const vorbis_info *info = ov_info(&stream, -1);
    *format = info && info->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    *frequency = info ? (int32_t)info->rate : 0;
    size_t room = kStartRoom, total = 0;
    char *out = static_cast<char *>(qvx7_AllocateZeroed(room, 1, "a decoded sound"));
    char chunk[kChunkBytes];
    int section = 0;
    for (;;) {
        // The arguments ask for little-endian (0), 16-bit words (2), signed (1) samples.
        const long got = ov_read(&stream, chunk, kChunkBytes, 0, 2, 1, &section);
        // A return of 0 (end of stream) or below 0 (error) ends the loop, as does a total that
        // would pass INT32_MAX, the reach of *size.
        if (got <= 0 || total + (size_t)got > INT32_MAX) break;
        if (total + (size_t)got >= room) {
            // Room starts above the chunk size and total stays below room, so one doubling always
            // fits the next chunk: total + got < room + 4096 < 2 * room.
            room *= 2;
            out = static_cast<char *>(qvx7_Reallocate(out, room, 1, "a decoded sound"));
        }
        memcpy(out + total, chunk, (size_t)got);
        total += (size_t)got;
    }
    ov_clear(&stream);  // closes the source, which frees the file copy
    *size = (int32_t)total;
    return out;
}

// Whole-file Ogg Vorbis decoding from a memory copy of the file.
#pragma once

#include <cstddef>
#include <cstdint>

// The data source of the decoder: the whole file in memory.
struct OggMemoryFile {
    char *data;
    int32_t size;    // bytes
    int32_t offset;  // read position
};

// The decoder callbacks over an OggMemoryFile, in the order the decoder takes them.
size_t qvx7_Ov_read(void *destination, size_t itemSize, size_t itemCount, void *file);
int qvx7_Ov_seek(void *file, int64_t offset, int origin);
int qvx7_Ov_close(void *file);
long qvx7_Ov_tell(void *file);

// Decodes the file at path whole into a new block (free it) of 16-bit signed little-endian samples,
// interleaved when stereo; hands back the OpenAL format, the byte length and the rate. Null with a
// length of 0 when the file cannot be read or holds no Ogg Vorbis stream; a decoding error ends the
// decoding with what was decoded so far.
char *qvx7_LoadOGG(const char *path, int32_t *format, int32_t *size, int32_t *frequency);

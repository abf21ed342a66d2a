// Fields read from a file through a window against the same fields read from the same bytes in
// memory: for any bytes and any order of fields, the same values and the same failure.
// The input: a field count, a window size, two bytes a field (its kind and its size), then the bytes.
#include <vector>

#include "fuzz_support.h"
#include "model/files/byte_stream.h"

namespace {

std::vector<uint32_t> ReadFields(const uint8_t *fields, size_t count, ByteReader &in)
{
    std::vector<uint32_t> seen;
    for (size_t f = 0; f < count; f++) {
        const size_t n = fields[2 * f + 1];
        uint32_t x = 0;
        switch (fields[2 * f] % 7) {
        case 0: in.u8(x); break;
        case 1: in.u16(x); break;
        case 2: in.u32(x); break;
        case 3: {
            std::vector<uint32_t> w(n * 13);  // up to 3,315 words: longer than the smallest window
            in.words(w.data(), w.size());
            seen.insert(seen.end(), w.begin(), w.end());
            break;
        }
        case 4: in.pad(n * 41); break;
        case 5: {
            std::vector<uint16_t> h(n * 13);
            in.halfwords(h.data(), h.size());
            seen.insert(seen.end(), h.begin(), h.end());
            break;
        }
        default: {
            std::string t(1 + n * 4, 'x');  // up to the longest text field
            in.text(&t[0], t.size());
            seen.insert(seen.end(), t.begin(), t.end());
        }
        }
        seen.push_back(x);
        seen.push_back(in.failed);
    }
    return seen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2 || size < 2 + 2 * size_t(data[0])) return 0;
    const size_t count = data[0], window = size_t(data[1]) * 64;
    const uint8_t *fields = data + 2, *bytes = fields + 2 * count;
    const size_t length = size - 2 - 2 * count;
    const std::string path = fuzz_ScratchPath("stream.bin");
    fuzz_WriteFile(path, bytes, length);

    ByteReader memory(bytes, length);
    plat_FileReader file(path.c_str());
    if (!file.ok()) abort();
    ByteReader stream(&file, window);
    if (ReadFields(fields, count, memory) != ReadFields(fields, count, stream)) abort();
    return 0;
}

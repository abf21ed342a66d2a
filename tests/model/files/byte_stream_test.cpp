// Reading fields from a file through a window gives what reading them from the same bytes in memory
// gives: the same values, and a failure at the same field, wherever the window's edges fall.
#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

#include "model/files/byte_stream.h"
#include "model/model_fixture.h"

namespace {

enum Kind { kU8, kU16, kU32, kWords, kHalfWords, kPad, kText };
struct Step {
    Kind kind;
    size_t n;  // words, half words, bytes passed over, or the text field's size
};

// Small fields at odd offsets, arrays shorter and longer than the smallest window, an empty array,
// passes over bytes beyond the window, and a text field that a window edge cuts.
const Step kSteps[] = {
    {kU8, 1},    {kHalfWords, 5}, {kWords, 3},  {kU32, 1},        {kWords, 300}, {kU16, 1},
    {kText, 1000}, {kPad, 2000},  {kWords, 10}, {kU8, 1},         {kWords, 600}, {kPad, 5},
    {kText, 33}, {kHalfWords, 700}, {kWords, 0}, {kU32, 1},
};

std::string PatternBytes()
{
    size_t size = 0;
    for (const Step &s : kSteps) size += s.kind == kU8 ? 1 : s.kind == kU16 ? 2 : s.kind == kU32 ? 4 : s.kind == kWords ? 4 * s.n : s.kind == kHalfWords ? 2 * s.n : s.n;
    std::string bytes(size, 0);
    for (size_t i = 0; i < size; i++) bytes[i] = char(i * 7 + (i >> 8) + 1);
    return bytes;
}

// Every value read, and after each field whether the read has failed.
std::vector<uint32_t> ReadAll(ByteReader &in)
{
    std::vector<uint32_t> seen;
    for (const Step &s : kSteps) {
        uint32_t x = 0;
        if (s.kind == kU8) in.u8(x), seen.push_back(x);
        if (s.kind == kU16) in.u16(x), seen.push_back(x);
        if (s.kind == kU32) in.u32(x), seen.push_back(x);
        if (s.kind == kWords) {
            std::vector<uint32_t> w(s.n, 0xDEADBEEF);
            in.words(w.data(), s.n);
            seen.insert(seen.end(), w.begin(), w.end());
        }
        if (s.kind == kHalfWords) {
            std::vector<uint16_t> h(s.n, 0xBEEF);
            in.halfwords(h.data(), s.n);
            seen.insert(seen.end(), h.begin(), h.end());
        }
        if (s.kind == kPad) in.pad(s.n);
        if (s.kind == kText) {
            std::string t(s.n, 'x');
            in.text(&t[0], s.n);
            for (char c : t) seen.push_back(uint8_t(c));
        }
        seen.push_back(in.failed ? 0xFA11 : 0x600D);
    }
    return seen;
}

TEST(ByteStream, AFileReadThroughAnyWindowGivesWhatItsBytesGive)
{
    TempAppFolder app;
    const std::string path = app.model("pattern.bin");
    const std::string all = PatternBytes();
    // The whole file, and files cut at every place up to a little past the first long array and
    // around each later field's edges.
    std::vector<size_t> cuts;
    for (size_t n = 0; n < 1300; n++) cuts.push_back(n);
    for (size_t n = 1300; n <= all.size(); n += 97) cuts.push_back(n);
    cuts.push_back(all.size() - 1);
    cuts.push_back(all.size());
    for (size_t cut : cuts) {
        const std::string bytes = all.substr(0, cut);
        ByteReader memory(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size());
        const std::vector<uint32_t> want = ReadAll(memory);
        ASSERT_TRUE(WriteFile(path, bytes));
        for (size_t window : {size_t(0), size_t(1031), size_t(4096)}) {
            plat_FileReader file(path.c_str());
            ASSERT_TRUE(file.ok());
            ByteReader stream(&file, window);
            ASSERT_EQ(ReadAll(stream), want) << cut << " bytes, window " << window;
        }
    }
}

// A file that shrinks once it is open fails the read rather than giving bytes it no longer has.
TEST(ByteStream, AFileThatShrinksWhileReadFails)
{
    TempAppFolder app;
    const std::string path = app.model("pattern.bin");
    const std::string all = PatternBytes();
    ASSERT_TRUE(WriteFile(path, all));
    plat_FileReader file(path.c_str());
    ASSERT_TRUE(file.ok());
    ASSERT_EQ(truncate(path.c_str(), off_t(all.size() / 2)), 0);
    ByteReader stream(&file, 0);
    const std::vector<uint32_t> seen = ReadAll(stream);
    EXPECT_TRUE(stream.failed);
    EXPECT_EQ(seen.back(), 0xFA11u);
}

}  // namespace

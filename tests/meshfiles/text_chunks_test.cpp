// Reading a text file a chunk of whole lines at a time through one block.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "meshfiles/text_chunks.h"

namespace {

// Each case: the file's text, the byte reading starts at and the block's size. The chunks put the text
// back together from that byte on, each at its offset, each ending just after a line break but the
// file's last; a line longer than the block still comes whole.
TEST(TextChunks, ChunksAreWholeLinesThatPutTheFileBackTogether)
{
    struct Case {
        const char *name;
        std::string text;
        uint64_t from;
        size_t block;
    };
    const Case cases[] = {
        {"an empty file", "", 0, 8},
        {"one line without a break", "abc", 0, 8},
        {"lines that fit the block", "ab\ncd\n", 0, 8},
        {"a last line without a break", "ab\ncd\nef", 0, 4},
        {"CR LF parted by the block's end", "abc\r\nde\r\nf", 0, 4},
        {"breaks by CR alone", "a\rb\rc", 0, 2},
        {"a line longer than the block", "x\n" + std::string(50, 'y') + "\nz", 0, 8},
        {"from a later line", "skip\nkeep\nthis", 5, 4},
        {"from past the end", "ab\n", 10, 4},
    };
    char folder[] = "/tmp/qvx_text_chunks_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/t.txt";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FILE *f = fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        fwrite(c.text.data(), 1, c.text.size(), f);
        fclose(f);
        TextChunks chunks(path.c_str(), c.from, c.block);
        ASSERT_TRUE(chunks.ok());
        std::string whole;
        std::string_view chunk;
        uint64_t offset;
        while (chunks.Next(&chunk, &offset)) {
            ASSERT_FALSE(chunk.empty());
            EXPECT_EQ(offset, c.from + whole.size());
            whole += chunk;
            const bool last = c.from + whole.size() >= c.text.size();
            EXPECT_TRUE(last || chunk.back() == '\n' || chunk.back() == '\r') << chunk;
        }
        EXPECT_FALSE(chunks.failed());
        EXPECT_EQ(whole, c.from < c.text.size() ? c.text.substr(c.from) : std::string());
    }
    unlink(path.c_str());
    std::string_view chunk;
    uint64_t offset;
    TextChunks missing(path.c_str(), 0);
    EXPECT_FALSE(missing.ok());
    EXPECT_FALSE(missing.Next(&chunk, &offset));
    rmdir(folder);
}

}  // namespace

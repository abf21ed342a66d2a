// Reading a whole file into memory.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <unistd.h>

#include "platform/plat_file.h"

// Every byte comes back, NULs included, across more than one read block; what cannot be read fails.
TEST(PlatFile, ReadsWholeFilesAndRefusesWhatIsNoFile)
{
    char dir[] = "/tmp/qvx_plat_file_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::string path = std::string(dir) + "/big.bin";
    std::string bytes;
    for (int i = 0; i < 200000; i++) bytes += char(i * 7);
    FILE *f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);

    // Both readers: into a string (which held something before), and into a block of its own.
    const std::function<bool(const char *, std::string *)> readers[] = {
        plat_ReadFileToString,
        [](const char *from, std::string *out) {
            plat_FileBytes read;
            read.size = 3;
            const bool ok = plat_ReadWholeFile(from, &read);
            out->assign(read.size ? read.data.get() : "", read.size);
            return ok;
        },
    };
    for (const auto &read : readers) {
        std::string out = "old";
        EXPECT_TRUE(read(path.c_str(), &out));
        EXPECT_EQ(out, bytes);
        EXPECT_FALSE(read((std::string(dir) + "/missing").c_str(), &out));
        EXPECT_FALSE(read(dir, &out));  // a folder opens but cannot be read
        EXPECT_FALSE(read(nullptr, &out));
        // A file that gives no size before it is read.
        std::string unsized;
        EXPECT_TRUE(read("/proc/self/cmdline", &unsized));
        EXPECT_FALSE(unsized.empty());
    }
    // The reader in pieces: its size, a piece, a pass over some bytes, the rest, and nothing more.
    {
        plat_FileReader file(path.c_str());
        ASSERT_TRUE(file.ok());
        EXPECT_EQ(file.size(), bytes.size());
        std::string head(1000, 0), tail(bytes.size() - 1500, 0);
        char more;
        EXPECT_TRUE(file.Read(&head[0], head.size()) && file.Skip(500) && file.Read(&tail[0], tail.size()));
        EXPECT_FALSE(file.Read(&more, 1));
        EXPECT_EQ(head + bytes.substr(1000, 500) + tail, bytes);
        // Up to n bytes at a time: fewer only at the end of the file.
        plat_FileReader again(path.c_str());
        std::string some(bytes.size() + 10, 0);
        EXPECT_EQ(again.ReadUpTo(&some[0], 100), 100u);
        EXPECT_EQ(again.ReadUpTo(&some[100], some.size() - 100), bytes.size() - 100);
        EXPECT_EQ(again.ReadUpTo(&some[0], 1), 0u);
        EXPECT_FALSE(again.failed());
        EXPECT_EQ(some.substr(100, bytes.size() - 100), bytes.substr(100));
    }
    const std::string missing = std::string(dir) + "/missing";
    for (const char *refused : {missing.c_str(), (const char *)dir, (const char *)nullptr})
        EXPECT_FALSE(plat_FileReader(refused).ok());
    unlink(path.c_str());
    rmdir(dir);
}

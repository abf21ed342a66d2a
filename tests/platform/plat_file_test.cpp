// Reading a whole file into memory.
#include <gtest/gtest.h>

#include <cstdio>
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

    std::string out = "old";
    EXPECT_TRUE(plat_ReadFileToString(path.c_str(), &out));
    EXPECT_EQ(out, bytes);
    EXPECT_FALSE(plat_ReadFileToString((std::string(dir) + "/missing").c_str(), &out));
    EXPECT_FALSE(plat_ReadFileToString(dir, &out));  // a folder opens but cannot be read
    EXPECT_FALSE(plat_ReadFileToString(nullptr, &out));
    unlink(path.c_str());
    rmdir(dir);
}

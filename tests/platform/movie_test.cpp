// The empty movie file: its 136 bytes, written whole when the capture ends and never half-written.
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/movie/qt_movie.h"
#include "platform/platform.h"

static std::vector<uint8_t> file_Bytes(const std::string &path)
{
    std::vector<uint8_t> bytes;
    FILE *f = fopen(path.c_str(), "rb");
    if (!f)
        return bytes;
    int c;
    while ((c = fgetc(f)) != EOF)
        bytes.push_back((uint8_t)c);
    fclose(f);
    return bytes;
}

static uint32_t be32(const std::vector<uint8_t> &b, size_t at)
{
    return (uint32_t)b[at] << 24 | (uint32_t)b[at + 1] << 16 | (uint32_t)b[at + 2] << 8 | b[at + 3];
}

static std::vector<std::string> folder_Names(const std::string &folder)
{
    std::vector<std::string> names;
    DIR *dir = opendir(folder.c_str());
    if (!dir)
        return names;
    while (dirent *entry = readdir(dir))
        if (entry->d_name[0] != '.')
            names.push_back(entry->d_name);
    closedir(dir);
    return names;
}

static std::string temp_Path(const char *name)
{
    return std::string(testing::TempDir()) + name + std::to_string(getpid());
}

TEST(MovieFile, FinishedFileIsTheExpectedBytes)
{
    // Every byte except the two time stamps (offsets 40 and 44), which are checked separately.
    static const uint8_t kExpected[] = {
        0, 0, 0, 20, 'f', 't', 'y', 'p', 'q', 't', ' ', ' ', 0, 0, 2, 0, 'q', 't', ' ', ' ',
        0, 0, 0, 116, 'm', 'o', 'o', 'v',
        0, 0, 0, 108, 'm', 'v', 'h', 'd',
        0, 0, 0, 0,                         // version and flags
        0, 0, 0, 0, 0, 0, 0, 0,             // creation and modification time (not compared)
        0, 0, 2, 0x58,                      // time scale 600
        0, 0, 0, 0,                         // duration
        0, 1, 0, 0,                         // rate 1.0
        1, 0,                               // volume 1.0
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0,       // reserved
        0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // matrix row 1
        0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, // row 2
        0, 0, 0, 0, 0, 0, 0, 0, 0x40, 0, 0, 0,  // row 3
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // preview ... current
        0, 0, 0, 1};                        // next track id
    static_assert(sizeof kExpected == 136, "the whole file");
    std::string path = temp_Path("movie_full");
    uint32_t before = movie_MacTime((int64_t)time(nullptr));
    PlatMovie *m = plat_MovieCreate(path.c_str());
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(plat_MovieFinishAndClose(m));
    uint32_t after = movie_MacTime((int64_t)time(nullptr));
    std::vector<uint8_t> b = file_Bytes(path);
    unlink(path.c_str());
    ASSERT_EQ(b.size(), 136u);
    for (size_t i = 0; i < b.size(); i++)
        if (i < 40 || i >= 48) {
            EXPECT_EQ(b[i], kExpected[i]) << "offset " << i;
        }
    EXPECT_GE(be32(b, 40), before);
    EXPECT_LE(be32(b, 40), after);
    EXPECT_EQ(be32(b, 44), be32(b, 40));
}

// Starting claims the path at once (an old file is emptied); an abandoned movie leaves that empty
// file, and no temporary file is ever left next to it.
TEST(MovieFile, StartEmptiesTheFileAndAbandoningLeavesItEmpty)
{
    std::string folder = temp_Path("movie_folder");
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    std::string path = folder + "/old.mov";
    FILE *old = fopen(path.c_str(), "wb");
    ASSERT_NE(old, nullptr);
    fputs("an older file", old);
    fclose(old);

    PlatMovie *m = plat_MovieCreate(path.c_str());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(file_Bytes(path).size(), 0u);
    plat_MovieAbandon(m);
    EXPECT_EQ(file_Bytes(path).size(), 0u);

    m = plat_MovieCreate(path.c_str());
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(plat_MovieFinishAndClose(m));
    EXPECT_EQ(file_Bytes(path).size(), 136u);
    EXPECT_EQ(folder_Names(folder), std::vector<std::string>{"old.mov"});
    unlink(path.c_str());
    rmdir(folder.c_str());

    EXPECT_EQ(plat_MovieCreate("/nonexistent-folder/movie.mov"), nullptr);
}

// A file that can no longer be written is reported, and nothing half-written appears.
TEST(MovieFile, FinishingIntoAVanishedFolderFails)
{
    std::string folder = temp_Path("movie_gone");
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    std::string path = folder + "/m.mov";
    PlatMovie *m = plat_MovieCreate(path.c_str());
    ASSERT_NE(m, nullptr);
    unlink(path.c_str());
    rmdir(folder.c_str());
    EXPECT_FALSE(plat_MovieFinishAndClose(m));
    EXPECT_TRUE(file_Bytes(path).empty());
}

TEST(MovieFile, MacTimeCountsFrom1904)
{
    EXPECT_EQ(movie_MacTime(0), 2082844800u);
    EXPECT_EQ(movie_MacTime(1700000000), (uint32_t)(1700000000LL + 2082844800LL));
}

// File helpers and the loaded-files list.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <string>
#include <unistd.h>

#include "runtime/app_globals.h"
#include "runtime/file_helpers.h"
#include "runtime/file_loaded_list.h"

// A temporary file holding the given bytes, removed when the test ends.
class TempFile {
public:
    // mkstemp replaces the XXXXXX in the writable array with a unique suffix and creates the file,
    // so each TempFile gets its own path; path_ is taken after that, so it names the created file.
    explicit TempFile(const std::string &bytes)
    {
        char name[] = "/tmp/qvx_file_test_XXXXXX";
        int fd = mkstemp(name);
        path_ = name;
        if (fd >= 0) {
            ssize_t written = write(fd, bytes.data(), bytes.size());
            (void)written;
            close(fd);
        }
    }
    // Unlinking in the destructor removes the file once the test's TempFile leaves scope.
    ~TempFile() { unlink(path_.c_str()); }
    const char *path() const { return path_.c_str(); }

private:
    std::string path_;
};

TEST(FileHelpers, FileExists)
{
    TempFile f("x");
    EXPECT_TRUE(qvx7_FileExists(f.path()));
    EXPECT_FALSE(qvx7_FileExists("/nonexistent/qvx/file"));
    // A null path reads as a missing file rather than being passed on.
    EXPECT_FALSE(qvx7_FileExists(nullptr));
}

TEST(FileHelpers, Read1LineSplitsAtEitherLineEnd)
{
    // The bytes mix a "\r\n" ending, a "\n" ending and a last line with no ending at all.
    TempFile f("first\r\nsecond\nthird");
    FILE *file = std::fopen(f.path(), "rb");
    ASSERT_NE(file, nullptr);
    char line[kMaxLineLength + 1];
    // '\r' and '\n' each end a line, so "\r\n" yields "first" and then an empty line; the unended
    // "third" comes back with -1, and a read after the end gives -1 and an empty text.
    struct { int result; const char *text; } expected[] = {
        {0, "first"}, {0, ""}, {0, "second"}, {-1, "third"}, {-1, ""},
    };
    for (auto &e : expected) {
        EXPECT_EQ(qvx7_Read1Line(file, line), e.result);
        EXPECT_STREQ(line, e.text);
    }
    std::fclose(file);
}

TEST(FileHelpers, Read1LineContinuesALongLine)
{
    std::string longLine(600, 'a');
    TempFile f(longLine + "\n");
    FILE *file = std::fopen(f.path(), "rb");
    ASSERT_NE(file, nullptr);
    char line[kMaxLineLength + 1];
    // The first call returns 0 with 513 characters, as for a whole line; the next call returns the
    // remaining 87 (600 - 513) up to the newline.
    EXPECT_EQ(qvx7_Read1Line(file, line), 0);
    EXPECT_EQ(std::strlen(line), 513u);
    EXPECT_EQ(qvx7_Read1Line(file, line), 0);
    EXPECT_EQ(std::strlen(line), 87u);
    std::fclose(file);
}

TEST(FileHelpers, WholeAndCountedReadsStayInTheBuffer)
{
    TempFile f("0123456789");
    FILE *file = std::fopen(f.path(), "rb");
    ASSERT_NE(file, nullptr);
    char small[5];
    // Filling with 'x' makes a missing terminator show up as trailing 'x' in the string checks.
    std::memset(small, 'x', sizeof small);
    EXPECT_EQ(qvx7_ReadCharsFromFile(file, small, 2), 2);
    EXPECT_STREQ(small, "01");
    // With a 5-byte buffer, 4 bytes are read and the last byte holds the terminator; the read goes
    // on from where the counted read stopped.
    EXPECT_EQ(qvx7_ReadWholeFile(file, small, sizeof small), 4u);  // bounded by the buffer
    EXPECT_STREQ(small, "2345");
    char rest[32];
    EXPECT_EQ(qvx7_ReadWholeFile(file, rest, sizeof rest), 4u);
    EXPECT_STREQ(rest, "6789");
    EXPECT_EQ(qvx7_ReadCharsFromFile(file, rest, 3), 0);  // at the end
    EXPECT_STREQ(rest, "");
    std::fclose(file);
}

TEST(FileHelpers, PathWithoutRoutePath)
{
    std::snprintf(routePath, sizeof routePath, "/app/");
    EXPECT_STREQ(qvx7_PathWithoutRoutePath("/app/Data/x.png"), "Data/x.png");
    // "/ap" is shorter than the 5-character route "/app/", so the result is the empty text rather
    // than bytes past the path's end.
    EXPECT_STREQ(qvx7_PathWithoutRoutePath("/ap"), "");  // never read past a short path
    routePath[0] = 0;
}

TEST(FileHelpers, PathRelativeToRoute)
{
    std::snprintf(routePath, sizeof routePath, "/app/");
    EXPECT_STREQ(qvx7_PathRelativeToRoute("/app/Data/x.png"), "Data/x.png");
    // Only a whole "/app/" prefix is removed: "/apple/" shares just "/app" with it.
    EXPECT_STREQ(qvx7_PathRelativeToRoute("/apple/x.png"), "/apple/x.png");  // another folder is kept whole
    EXPECT_STREQ(qvx7_PathRelativeToRoute("/ap"), "/ap");
    routePath[0] = 0;
}

class LoadedFileList : public ::testing::Test {
protected:
    // The loaded-file list is global, so clearing it after each test keeps entries from reaching
    // the next one.
    void TearDown() override { qvx7_ClearLoadedFileList(); }

    std::string ListText()
    {
        // The list text is a heap block freed here; a null result maps to "(null)", so an empty
        // list must really come back as "".
        char *text = qvx7_GetLoadedFilesList__s();
        std::string s = text ? text : "(null)";
        std::free(text);
        return s;
    }
};

TEST_F(LoadedFileList, NewestFirstEachPathOnce)
{
    EXPECT_EQ(ListText(), "");
    qvx7_AddFileToLoadedList("a");
    qvx7_AddFileToLoadedList("b");
    qvx7_AddFileToLoadedList("a");
    qvx7_AddFileToLoadedList("");
    qvx7_AddFileToLoadedList(nullptr);
    // "a" was added first and "b" second, so newest-first gives "b\na"; adding "a" again does not
    // move it to the front or repeat it, and the empty and null paths add nothing.
    EXPECT_EQ(ListText(), "b\na");
    qvx7_ClearLoadedFileList();
    EXPECT_EQ(baseLoadedFile.next, nullptr);
    EXPECT_EQ(ListText(), "");
}

TEST_F(LoadedFileList, LongPathIsCutAndFoundAgain)
{
    std::string longPath(300, 'p');
    qvx7_AddFileToLoadedList(longPath.c_str());
    qvx7_AddFileToLoadedList(longPath.c_str());
    // The 300-character path is kept as its first 255 characters, and the second add matches that
    // cut entry instead of adding another.
    EXPECT_EQ(ListText(), std::string(255, 'p'));
}

// Each level load notes its own names that led to nothing, once each: a name an earlier load noted
// (the same level opened again) is noted again, since that load could not read it either.
TEST_F(LoadedFileList, EachLevelLoadNotesItsOwnFilesNotFound)
{
    // Reading from index `from` on shows only the names noted since that point, because the
    // not-found list keeps growing across loads.
    auto noted = [](size_t from) {
        std::string out;
        for (size_t i = from; i < qvx7_FilesNotFound().size(); i++) out += qvx7_FilesNotFound()[i] + ";";
        return out;
    };
    qvx7_NoteFileNotFoundInLevelLoad("outside.png");
    EXPECT_EQ(noted(0), "") << "outside a level load";
    for (int load = 1; load <= 2; load++) {
        SCOPED_TRACE(load);
        const size_t before = qvx7_FilesNotFound().size();
        qvx7_SetLevelLoadRunning(true);
        qvx7_NoteFileNotFoundInLevelLoad("font_1.png");
        qvx7_NoteFileNotFoundInLevelLoad("wind.ogg");
        qvx7_NoteFileNotFoundInLevelLoad("font_1.png");
        qvx7_NoteFileNotFoundInLevelLoad("");
        qvx7_SetLevelLoadRunning(false);
        EXPECT_EQ(noted(before), "font_1.png;wind.ogg;");
    }
}

TEST(FileHelpers, WholeFileWritesReplaceOrLeaveNothing)
{
    char name[] = "/tmp/qvx_whole_XXXXXX";
    // A fresh folder from mkdtemp means entries() counts only files this test made.
    const std::string folder = mkdtemp(name), path = folder + "/saved.bin";
    auto contents = [](const std::string &p) {
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    auto entries = [&folder]() {
        int n = 0;
        for (const auto &entry : std::filesystem::directory_iterator(folder)) n += entry.exists();
        return n;
    };
    ASSERT_TRUE(qvx7_WriteWholeFile(path.c_str(), "first text, the longer", 22));
    ASSERT_TRUE(qvx7_WriteWholeFile(path.c_str(), "second", 6));
    EXPECT_EQ(contents(path), "second") << "an older file is replaced whole";
    // umask has no read-only form, so it is set and put back to learn the mask; a new file is
    // expected to get 0666 with the mask's bits cleared.
    const mode_t mask = umask(0);
    umask(mask);
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
    chmod(path.c_str(), 0600);
    ASSERT_TRUE(qvx7_WriteWholeFile(path.c_str(), "third", 5));
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "a file made private stays private";

    // A write whose parent folder is missing returns false.
    EXPECT_FALSE(qvx7_WriteWholeFile((folder + "/missing/x.bin").c_str(), "x", 1));
    std::filesystem::create_directory(folder + "/a folder");
    EXPECT_FALSE(qvx7_WriteWholeFile((folder + "/a folder").c_str(), "x", 1)) << "a folder is not replaced";
    // The two entries are saved.bin and "a folder"; the failed writes left no other file in the
    // folder.
    EXPECT_EQ(entries(), 2) << "no temporary file is left behind";
    std::filesystem::remove_all(folder);
}

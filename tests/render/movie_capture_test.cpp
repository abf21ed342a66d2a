// Movie capture: what starting, the idle tick and ending do to the capture state and the movie file.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "render/movie_capture.h"
#include "render/render_globals.h"
#include "runtime/loop/loop_globals.h"

namespace {

class MovieCaptureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/qvx_movie_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = std::string(pattern) + "/";
        gCurrentTime = 5000;
    }

    void TearDown() override
    {
        qvx7_ResetRenderGlobals();   // under the leak checker, a movie left open fails the program
        gCurrentTime = 0;
        std::filesystem::remove_all(folder_);
    }

    std::string Path(const char *name) const { return folder_ + name; }

    // The file's size, or -1 when there is no file.
    static long FileSize(const std::string &path)
    {
        std::error_code error;
        const auto size = std::filesystem::file_size(path, error);
        return error ? -1 : (long)size;
    }

    std::string folder_;
};

// The start makes the file and sets the clock but never raises the running flag, so ticks take no
// frame; the end writes the empty movie, and a second end writes nothing more.
TEST_F(MovieCaptureTest, StartAndEndWriteAnEmptyMovie)
{
    const std::string path = Path("a.mov");
    EXPECT_EQ(qvx7_BuildMovieWithQuickTime(path.c_str(), 25), 1);
    EXPECT_EQ(gCapture_capturing, 0);
    EXPECT_NE(gCapture_movie, nullptr);
    EXPECT_EQ(gCapture_start, 5000u);
    EXPECT_EQ(gCapture_fps, 25);
    EXPECT_EQ(gCapture_frameTime, 40u);
    EXPECT_EQ(FileSize(path), 0);

    gCurrentTime = 9000;
    qvx7_VideoCapturingIdle();
    EXPECT_EQ(gCapture_start, 5000u);

    qvx7_EndVideoCapturing();
    EXPECT_EQ(gCapture_movie, nullptr);
    EXPECT_EQ(FileSize(path), 136);
    std::filesystem::remove(path);
    qvx7_EndVideoCapturing();
    EXPECT_EQ(FileSize(path), -1);
}

// Starting twice before the end keeps only the latest movie: the first file stays empty.
TEST_F(MovieCaptureTest, OnlyTheLatestMovieIsWritten)
{
    const std::string first = Path("first.mov"), second = Path("second.mov");
    qvx7_BuildQuickTimeMovie_si(first.c_str(), 10);
    qvx7_BuildQuickTimeMovie_si(second.c_str(), 10);
    qvx7_EndVideoCapturing();
    EXPECT_EQ(FileSize(first), 0);
    EXPECT_EQ(FileSize(second), 136);
}

// Rates with no whole-millisecond interval of their own, and a file that cannot be made.
TEST_F(MovieCaptureTest, OddRatesAndUnwritablePaths)
{
    const struct {
        const char *name;
        int32_t fps;
        uint32_t frameTime;
    } kCases[] = {
        {"zero takes a frame a second", 0, 1000},
        {"negative likewise", -30, 1000},
        {"above 1000 gives 0 ms", 2000, 0},
        {"one", 1, 1000},
    };
    for (const auto &c : kCases) {
        qvx7_BuildMovieWithQuickTime(Path("rate.mov").c_str(), c.fps);
        EXPECT_EQ(gCapture_fps, c.fps) << c.name;
        EXPECT_EQ(gCapture_frameTime, c.frameTime) << c.name;
    }
    qvx7_EndVideoCapturing();

    qvx7_BuildMovieWithQuickTime(Path("no/such/folder.mov").c_str(), 25);
    EXPECT_EQ(gCapture_movie, nullptr);
    qvx7_EndVideoCapturing();   // ending a capture without a movie only clears the flag
    EXPECT_EQ(FileSize(Path("no/such/folder.mov")), -1);
}

// While a capture runs (nothing raises the flag yet, so the test does): the start is refused, and
// each tick takes at most one frame, catching up over later ticks.
TEST_F(MovieCaptureTest, ARunningCaptureRefusesAStartAndTakesOneFramePerTick)
{
    qvx7_BuildMovieWithQuickTime(Path("run.mov").c_str(), 20);
    gCapture_capturing = 1;
    EXPECT_EQ(qvx7_BuildMovieWithQuickTime(Path("other.mov").c_str(), 5), 1);
    EXPECT_EQ(gCapture_fps, 20);
    EXPECT_EQ(FileSize(Path("other.mov")), -1);

    gCurrentTime = 5000 + 49;
    qvx7_VideoCapturingIdle();
    EXPECT_EQ(gCapture_start, 5000u);
    gCurrentTime = 5000 + 160;
    for (uint32_t expected : {5050u, 5100u, 5150u, 5150u}) {
        qvx7_VideoCapturingIdle();
        EXPECT_EQ(gCapture_start, expected);
    }
    qvx7_EndVideoCapturing();
    EXPECT_EQ(gCapture_capturing, 0);
    EXPECT_EQ(FileSize(Path("run.mov")), 136);
}

}  // namespace

// Movie capture: the movie file comes from the platform's movie layer; the frame hook records nothing,
// so a finished movie is empty.
#include "render/movie_capture.h"

#include "platform/platform.h"
#include "render/render_globals.h"
#include "runtime/loop/loop_globals.h"

int qvx7_BuildMovieWithQuickTime(const char *path, int32_t fps)
{
    if (gCapture_capturing)
        return 1;
    // Starting again before the end replaces the earlier movie, whose file stays empty; only the
    // latest is written when the capture ends.
    plat_MovieAbandon(gCapture_movie);
    gCapture_movie = plat_MovieCreate(path ? path : "");
    gCapture_start = gCurrentTime;
    gCapture_fps = fps;
    // A rate of 0 or below has no frame interval of its own: one frame a second keeps the tick sane.
    gCapture_frameTime = fps > 0 ? 1000u / (uint32_t)fps : 1000u;
    qvx7_StartVideoCapturing();
    qvx7_AddFrameToMovie();
    return 1;
}

void qvx7_BuildQuickTimeMovie_si(const char *path, int32_t fps)
{
    qvx7_BuildMovieWithQuickTime(path, fps);
}

void qvx7_VideoCapturingIdle(void)
{
    if (!gCapture_capturing)
        return;
    if (gCurrentTime - gCapture_start >= gCapture_frameTime) {
        qvx7_AddFrameToMovie();
        gCapture_start += gCapture_frameTime;
    }
}

void qvx7_StartVideoCapturing(void)
{
}

void qvx7_AddFrameToMovie(void)
{
}

void qvx7_EndVideoCapturing(void)
{
    // The movie is released here, so a second end finds none and writes nothing.
    if (gCapture_movie)
        plat_MovieFinishAndClose(gCapture_movie);
    gCapture_movie = nullptr;
    gCapture_capturing = 0;
}

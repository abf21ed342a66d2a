// Movie capture into a movie file: the editor's start and finish commands and the idle handler's tick.
#pragma once

#include <cstdint>

// Starts a capture into the file at path (created, or emptied) at fps frames per second; returns 1.
// Nothing happens while a capture runs. A rate below 1 takes one frame a second.
int qvx7_BuildMovieWithQuickTime(const char *path, int32_t fps);
void qvx7_BuildQuickTimeMovie_si(const char *path, int32_t fps);

// The idle handler's tick: while a capture runs, takes at most one frame each time the frame time has
// passed since the last one, so a late capture catches up over the following ticks.
void qvx7_VideoCapturingIdle(void);

// Hooks of a capture's start and of each frame; no frame is recorded yet.
void qvx7_StartVideoCapturing(void);
void qvx7_AddFrameToMovie(void);

// Writes the movie into its file and closes it; with no movie only the running flag is cleared.
void qvx7_EndVideoCapturing(void);

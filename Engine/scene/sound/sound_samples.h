// Sound samples: each Ogg Vorbis file decoded once into one OpenAL buffer, kept until the full clear.
#pragma once

#include <cstdint>

// The index of the first sample of exactly that name; -1 when none.
int32_t qvx7_GetSoundSampleIndexFromName(const char *name);
// loadSound: decodes the file (relative to routePath, no ':' fix) into a new sample once per path;
// a missing file gets the missing-file message. A file that decodes to nothing leaves its buffer empty.
void qvx7_LoadSoundSample(const char *path);
// The partial clear: the samples stay loaded for the next level, which lists only those it loads.
void qvx7_ForgetLevelSoundSamples(void);
// Deletes every sample's buffer and frees the array (the full clear).
void qvx7_DeleteAllSoundSamples(void);
char *qvx7_GetSamplesList__s(void);

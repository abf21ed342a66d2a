// Sound samples.
#include "scene/sound/sound_samples.h"

#include <AL/al.h>

#include <cstdio>
#include <cstdlib>

#include "runtime/app_globals.h"
#include "runtime/file_helpers.h"
#include "runtime/file_loaded_list.h"
#include "runtime/name_list.h"
#include "runtime/record_array.h"
#include "runtime/text_helpers.h"
#include "scene/scene_globals.h"
#include "scene/sound/ogg_decode.h"

// Linear scan by exact name, so the first matching record wins and a miss gives -1.
int32_t qvx7_GetSoundSampleIndexFromName(const char *name)
{
    for (uint32_t i = 0; i < gNumSamples; i++)
        if (qvx7_EqualString(gAllSamples[i].name, name)) return (int32_t)i;
    return -1;
}

void qvx7_LoadSoundSample(const char *path)
{
    char full[1024] = {};
    // A path cut to the buffer could name another file: one that does not fit is not found.
    const bool fits = snprintf(full, sizeof full, "%s%s", routePath, path) < (int)sizeof full;
    // The lookup comes before the file check, so a path loaded earlier is only marked for this
    // level, even if its file has since gone.
    const int32_t loaded = qvx7_GetSoundSampleIndexFromName(path);
    if (loaded >= 0) {
        gAllSamples[loaded].levelUses = 1;
        return;
    }
    if (!fits || !qvx7_FileExists(full)) {
        qvx7_ErrorFileNotFound(full);
        qvx7_NoteFileNotFound(full);
        return;
    }
    // The record and its buffer come before decoding, so a file that decodes to nothing still
    // keeps its index, with an empty buffer.
    SoundSample &sample = qvx7_AppendRecord(gAllSamples, gNumSamples, "the sound samples");
    qvx7_AddFileToLoadedList(path);
    snprintf(sample.name, sizeof sample.name, "%s", path);
    sample.levelUses = 1;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    sample.buffer = buffer;
    int32_t format = 0, size = 0, frequency = 0;
    char *data = qvx7_LoadOGG(full, &format, &size, &frequency);
    // A zero size or frequency skips the upload, and the buffer stays empty.
    if (data && size > 0 && frequency > 0) alBufferData(buffer, format, data, size, frequency);
    free(data);
}

void qvx7_DeleteAllSoundSamples(void)
{
    for (uint32_t i = 0; i < gNumSamples; i++) {
        ALuint buffer = gAllSamples[i].buffer;
        // Each buffer is deleted before the array holding its id is freed.
        alDeleteBuffers(1, &buffer);
    }
    free(gAllSamples);
    gAllSamples = nullptr;
    gNumSamples = 0;
}

void qvx7_ForgetLevelSoundSamples(void)
{
    // Buffers stay loaded; loadSound sets the mark again for each sample the next level loads.
    for (uint32_t i = 0; i < gNumSamples; i++) gAllSamples[i].levelUses = 0;
}

char *qvx7_GetSamplesList__s(void)
{
    return qvx7_NameListText(gNumSamples, [](size_t i) { return gAllSamples[i].name; }, kNewlineAfterEach);
}

// Sound emitters.
#include "scene/sound/sound_emitters.h"

#include <AL/al.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "runtime/allocate.h"
#include "runtime/app_globals.h"
#include "runtime/c_locale.h"
#include "runtime/math/math_scalar.h"
#include "runtime/math/math_vector.h"
#include "runtime/number_scan.h"
#include "runtime/text_helpers.h"
#include "scene/camera_moves.h"
#include "scene/entity_names.h"
#include "scene/groups/group_transforms.h"
#include "scene/groups/groups.h"
#include "scene/scene_globals.h"
#include "scene/sound/sound_samples.h"

static SoundEmitter *EntryEmitter(uint32_t i)
{
    const Entity &e = gAllEntities.members[i];
    return e.kind == kEntitySoundEmitter ? static_cast<SoundEmitter *>(e.link) : nullptr;
}

// Calls f for the emitter of every kind-5 entry after the fixed ones, in entry order.
template <class F>
static void ForEachEmitter(F f)
{
    for (uint32_t i = kFixedRootEntries; i < gAllEntities.count; i++)
        if (SoundEmitter *e = EntryEmitter(i)) f(e);
}

// The first emitter bearing the name that is carried over from an earlier level, or that is not.
static SoundEmitter *EmitterBearing(const char *name, bool carriedOver)
{
    SoundEmitter *found = nullptr;
    ForEachEmitter([&](SoundEmitter *e) {
        if (!found && bool(e->carriedOver) == carriedOver && qvx7_EqualString(e->name, name)) found = e;
    });
    return found;
}

// The level's emitter that bears the name; one carried over from an earlier level leaves the name
// free, so that a level loaded while it plays makes its own emitters of the same names.
static SoundEmitter *LevelEmitterBearing(const char *name) { return EmitterBearing(name, false); }

static bool MayTakeName(const SoundEmitter *e, const char *name)
{
    return qvx7_MayTakeName("sound emitter", name, kSoundEmitterNameRoom, LevelEmitterBearing(name), e);
}

SoundEmitter *qvx7_MakeSoundEmitter(const char *name)
{
    if (!MayTakeName(nullptr, name)) return nullptr;
    SoundEmitter *s = qvx7_AllocateRecords<SoundEmitter>(1, "a sound emitter");
    Entity &entry = qvx7_AppendRootEntity(kEntitySoundEmitter);
    entry.link = s;
    if (gCameraDrop) s->position = computeCameraDropPosition(nullptr);
    s->sample = -1;
    s->volume = 100;
    s->pitch = 100;
    ALuint source = 0;
    alGenSources(1, &source);
    s->source = source;
    const float p[3] = {s->position.x, s->position.y, s->position.z};
    alSourcefv(source, AL_POSITION, p);
    alSourcefv(source, AL_DIRECTION, p);
    alSourcefv(source, AL_VELOCITY, p);
    alSourcef(source, AL_REFERENCE_DISTANCE, 1);
    alSourcef(source, AL_MAX_DISTANCE, 100);
    alSourcef(source, AL_ROLLOFF_FACTOR, 1);
    alSourcef(source, AL_GAIN, 0.01f * s->volume);
    alSourcef(source, AL_PITCH, 0.01f * s->pitch);
    if (gCameraDrop) {
        const Vector3 drop = computeCameraDropPosition(nullptr);
        qvx7_SetSoundEmitterPosition(s, drop.x, drop.y, drop.z);
    }
    snprintf(s->name, sizeof s->name, "%s", name);
    qvx7_GetAABBAroundPoint(s->position.x, s->position.y, s->position.z, 0.2f, entry.boxMin, entry.boxMax);
    qvx7_RebuildEntityLinks();
    return s;
}

SoundEmitter *qvx7_GetSoundEmitterByName(const char *name)
{
    SoundEmitter *own = LevelEmitterBearing(name);
    return own ? own : EmitterBearing(name, true);
}

void qvx7_RenameSoundEmitter(SoundEmitter *e, const char *name)
{
    if (MayTakeName(e, name)) snprintf(e->name, sizeof e->name, "%s", name);
}

SoundEmitter *qvx7_LivingSoundEmitter(const void *handle)
{
    if (!handle) return nullptr;
    SoundEmitter *found = nullptr;
    ForEachEmitter([&](SoundEmitter *e) {
        if (e == handle) found = e;
    });
    return found;
}

bool qvx7_SoundEmitterIsPlaying(const SoundEmitter *e)
{
    if (!e) return false;
    ALint state = 0;
    alGetSourcei(e->source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void qvx7_DeleteSoundEmitter(SoundEmitter *e)
{
    const int32_t entry = qvx7_GetLinkedEntityNumberInGroup(&gAllEntities, kEntitySoundEmitter, e);
    if (entry < (int32_t)kFixedRootEntries) return;
    qvx7_RemoveLinkedFromAllGroups(kEntitySoundEmitter, e);
    ALuint source = e->source;
    alDeleteSources(1, &source);
    free(e);
    qvx7_RemoveEntityFromGroup(&gAllEntities, entry);
}

void qvx7_DeleteSoundEmitters(bool playingToo)
{
    for (uint32_t i = gAllEntities.count; i-- > kFixedRootEntries;) {
        SoundEmitter *e = i < gAllEntities.count ? EntryEmitter(i) : nullptr;
        if (!e) continue;
        if (playingToo || !qvx7_SoundEmitterIsPlaying(e)) qvx7_DeleteSoundEmitter(e);
        else e->carriedOver = 1;
    }
}

void qvx7_SetSoundEmitterPosition(SoundEmitter *e, float x, float y, float z)
{
    e->position = {x, y, z};
    const float p[3] = {x, y, z};
    alSourcefv(e->source, AL_POSITION, p);
}

/*
==============================================================================
Gain and pitch
==============================================================================
*/

void qvx7_UpdateSoundEmitterVolume(SoundEmitter *e)
{
    const Vector3 listener = {gPlayerPos[0].x, gPlayerPos[0].y + 1, gPlayerPos[0].z};
    const float d = qvx7_VectorDistance(listener, e->position);
    const float *c = gSoundDamping;
    const float k = 1 - (c[0] * d * d * d + c[1] * d * d + c[2] * d);
    float gain = 0.01f * e->volume * k;
    if (gain < 0) gain = 0;
    if (gain > 1) gain = 1;
    if (d > c[3]) gain = 0;
    alSourcef(e->source, AL_GAIN, gain);
}

bool qvx7_SoundDampingTakes(const float damping[4])
{
    for (int i = 0; i < 4; i++)
        if (!qvx7_ZeroOrNormal(damping[i]) || std::fabs(damping[i]) > 1e12f) return false;
    return true;
}

void qvx7_UpdateSoundEmitterPitch(SoundEmitter *e) { alSourcef(e->source, AL_PITCH, 0.01f * e->pitch); }

void qvx7_UpdateSounds(void)
{
    ForEachEmitter([](SoundEmitter *e) {
        qvx7_UpdateSoundEmitterVolume(e);
        qvx7_UpdateSoundEmitterPitch(e);
    });
}

void qvx7_SilenceSoundEmitters(void)
{
    ForEachEmitter([](SoundEmitter *e) { alSourcef(e->source, AL_GAIN, 0); });
}

void qvx7_PauseSoundEmittersForEditor(void)
{
    ForEachEmitter([](SoundEmitter *e) {
        if (!qvx7_SoundEmitterIsPlaying(e)) return;
        if (e->looping) {
            alSourcePause(e->source);
            e->playState = kSoundPausedByEditor;
        } else {
            alSourceStop(e->source);
            e->playState = kSoundStopped;
        }
    });
}

void qvx7_ResumeSoundEmittersForGame(void)
{
    ForEachEmitter([](SoundEmitter *e) {
        if (e->playState != kSoundPausedByEditor) return;
        alSourcePlay(e->source);
        e->playState = kSoundPlaying;
    });
}

/*
==============================================================================
Commands
==============================================================================
*/

char *qvx7_GetSound_emittersList__s(void)
{
    std::string list;
    ForEachEmitter([&](SoundEmitter *e) {
        list += e->name;
        list += '\n';
    });
    return qvx7_CopyText(list.c_str());
}

char *qvx7_GetSound_emitterInfo_s_s(const char *name)
{
    const SoundEmitter *e = qvx7_GetSoundEmitterByName(name);
    if (!e) return qvx7_CopyText("");
    std::string text = e->name;
    text += '\n';
    if (e->sample >= 0 && (uint32_t)e->sample < gNumSamples) text += gAllSamples[e->sample].name;
    text += '\n';
    char line[256];
    qvx7_FormatC(line, sizeof line, "%f,%f,%f\n%f\n%s\n", e->position.x, e->position.y, e->position.z, e->volume,
                 qvx7_BooleanToString(e->looping));
    text += line;
    return qvx7_CopyText(text.c_str());
}

// The next word (a run of non-blank characters after blanks), cut to the room; the reading position
// moves past it and the one character after it, never past the end of the text.
static std::string NextWord(const char *&at, size_t room)
{
    while (*at && isspace((unsigned char)*at)) at++;
    const char *start = at;
    while (*at && !isspace((unsigned char)*at)) at++;
    std::string word(start, (size_t)(at - start) < room - 1 ? (size_t)(at - start) : room - 1);
    if (*at) at++;
    return word;
}

void qvx7_SetSound_emitterInfo_2s(const char *name, const char *text)
{
    SoundEmitter *e = qvx7_GetSoundEmitterByName(name);
    if (!e || !text) return;
    const char *at = text;
    // One more than the field holds, so that a name too long is seen as such.
    const std::string newName = NextWord(at, kSoundEmitterNameRoom + 1);
    // An empty sample line, as the getter writes it for an emitter without a sample, names none.
    std::string sampleName;
    if (*at == '\n') at++;
    else sampleName = NextWord(at, kSampleNameRoom);
    const std::string place = NextWord(at, 256);
    const std::string volume = NextWord(at, 256);
    const std::string loop = NextWord(at, 256);
    qvx7_RenameSoundEmitter(e, newName.c_str());
    // A place field that is not finite as a float keeps it and the fields after it; such a volume reads as 0.
    // A place beyond the world's reach is kept whole. A number below the normal floats reads as 0, as
    // every setter reads one.
    Vector3 to = e->position;
    qvx7_ScanFiniteNumbers(place.c_str(), to.x, to.y, to.z);
    to = {(float)qvx7_FlushedSubnormal(to.x), (float)qvx7_FlushedSubnormal(to.y), (float)qvx7_FlushedSubnormal(to.z)};
    if (qvx7_CameraTakesPlace(to.x, to.y, to.z)) e->position = to;
    float loudness = 0;
    qvx7_ScanFiniteNumbers(volume.c_str(), loudness);
    e->volume = loudness < 0 ? 0 : (float)qvx7_FlushedSubnormal(loudness);
    const bool looping = qvx7_StringToBoolean(loop.c_str());
    e->sample = qvx7_GetSoundSampleIndexFromName(sampleName.c_str());
    if (e->sample >= 0) {
        alSourcei(e->source, AL_BUFFER, (ALint)gAllSamples[e->sample].buffer);
        alSourcei(e->source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
    }
    e->looping = looping;
}

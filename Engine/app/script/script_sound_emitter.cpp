// setSound_emitterInfo and getSound_emitterInfo: an emitter's place, name, sample, pitch, volume and
// playing. Volume and pitch reach the source through the sound update of every game-loop pass.
#include "app/script/script_sound_emitter.h"

#include <AL/al.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "runtime/app_globals.h"
#include "runtime/file_loaded_list.h"
#include "runtime/lua/script_args.h"
#include "scene/groups/group_transforms.h"
#include "scene/groups/groups.h"
#include "scene/scene_globals.h"
#include "scene/sound/sound_emitters.h"
#include "scene/sound/sound_samples.h"

enum {
    kKeyPosition = 17, kKeyName = 19, kKeySample = 22, kKeyPitch = 23, kKeyVolume = 24, kKeyPause = 25,
    kKeyPlay = 26, kKeyLoop = 27, kKeyStop = 28,
};

// A name that no loaded sample has leaves the emitter without one; in a level load it is noted, in
// the form loadSound notes a file not found, since a save would write the emitter with no sample.
static void SetSample(SoundEmitter *e, const char *name)
{
    e->sample = qvx7_GetSoundSampleIndexFromName(name);
    if (e->sample < 0 && name[0]) qvx7_NoteFileNotFoundInLevelLoad((std::string(routePath) + name).c_str());
    if (e->sample >= 0 && (uint32_t)e->sample < gNumSamples) alSourcei(e->source, AL_BUFFER, (ALint)gAllSamples[e->sample].buffer);
}

int l_setSound_emitterInfo(lua_State *L)
{
    SoundEmitter *e = qvx7_Found(L, qvx7_LivingSoundEmitter(qvx7_ArgHandle(L, 1)));
    if (!e) return 0;
    const bool hasSample = e->sample != -1;
    float value;
    switch (qvx7_ArgInt(L, 2)) {
    case kKeyPosition: {
        // A living emitter has its root entry.
        Entity &entry = gAllEntities.members[qvx7_GetLinkedEntityNumberInGroup(&gAllEntities, kEntitySoundEmitter, e)];
        float p[3];
        if (qvx7_ArgFiniteFloats(L, 3, p, 3) && qvx7_Taken(L, qvx7_CameraTakesPlace(p[0], p[1], p[2])))
            qvx7_SetEntityPosition(entry, p[0], p[1], p[2]);
        break;
    }
    case kKeyName:
        if (const char *name = lua_isstring(L, 3) ? qvx7_ArgName(L, 3) : nullptr) qvx7_RenameSoundEmitter(e, name);
        break;
    case kKeySample: SetSample(e, qvx7_ArgText(L, 3)); break;
    case kKeyPitch:
        if (qvx7_ArgFiniteFloats(L, 3, &value, 1)) e->pitch = std::clamp(value, 50.0f, 200.0f);
        break;
    case kKeyVolume:
        if (qvx7_ArgFiniteFloats(L, 3, &value, 1)) e->volume = std::max(value, 0.0f);
        break;
    case kKeyPause:
        if (qvx7_ArgFlag(L, 3)) {
            alSourcePause(e->source);
            e->playState = kSoundStopped;
        } else {
            alSourcePlay(e->source);
            e->playState = kSoundPlaying;
        }
        break;
    case kKeyPlay:
        if (!hasSample) break;
        alSourcePlay(e->source);
        e->playState = kSoundPlaying;
        break;
    case kKeyLoop:
        if (!hasSample) break;
        e->looping = qvx7_ArgFlag(L, 3);
        alSourcei(e->source, AL_LOOPING, e->looping ? AL_TRUE : AL_FALSE);
        break;
    case kKeyStop:
        alSourceStop(e->source);
        alSourceRewind(e->source);
        e->playState = kSoundStopped;
        break;
    default: return qvx7_RefuseCall(L);
    }
    return 0;
}

int l_getSound_emitterInfo(lua_State *L)
{
    const SoundEmitter *e = qvx7_LivingSoundEmitter(qvx7_ArgHandle(L, 1));
    if (!e) return 0;
    switch (qvx7_ArgInt(L, 2)) {
    case kKeyPosition: {
        const float p[3] = {e->position.x, e->position.y, e->position.z};
        return qvx7_PushFloats(L, p, 3);
    }
    case kKeyName: lua_pushstring(L, e->name); return 1;
    case kKeySample:
        lua_pushstring(L, e->sample >= 0 && (uint32_t)e->sample < gNumSamples ? gAllSamples[e->sample].name : "");
        return 1;
    case kKeyStop: lua_pushboolean(L, !qvx7_SoundEmitterIsPlaying(e)); return 1;
    default: return 0;
    }
}

// Sound samples (whole Ogg Vorbis files decoded into one OpenAL buffer each) and sound emitters
// (named points in the scene with one OpenAL source each).
#pragma once

#include <cstdint>

#include "runtime/qvx_types.h"

enum {
    kSampleNameRoom = 1024,
    kSoundEmitterNameRoom = 256,
};

struct SoundSample {
    char name[kSampleNameRoom];  // the path given to loadSound, relative to routePath; the key
    uint32_t buffer;             // OpenAL buffer
    uint8_t levelUses;           // loaded by the level in the scene (since the last scene clear)
};

// playState
enum : uint8_t { kSoundStopped = 0, kSoundPlaying = 1, kSoundPausedByEditor = 2 };

struct SoundEmitter {
    char name[kSoundEmitterNameRoom];
    float volume;        // percent; 100 is the sample's own loudness
    int32_t sample;      // index into gAllSamples; -1: none
    uint8_t looping;
    float pitch;         // percent; 100 plays at the recorded speed
    uint8_t playState;   // stopped, playing, or paused because the running game was left
    uint32_t source;     // OpenAL source
    Vector3 position;
    uint8_t carriedOver;  // kept playing through a scene clear: an earlier level's, not the current one's
    uint32_t madeByLevelCode;  // which level script own code made it (0: none); a save writing that code leaves it out
};

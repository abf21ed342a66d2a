// Sound emitters: named points of the scene, one OpenAL source each, whose gain the engine computes
// from the volume and the distance to the camera.
#pragma once

#include <cstdint>

#include "scene/sound/sound_records.h"

// make: a new emitter at the origin, no sample, volume and pitch 100, with its source and its entry;
// null, with a console line, when the name is too long or another of the level's emitters bears it.
SoundEmitter *qvx7_MakeSoundEmitter(const char *name);
// The level's emitter bearing exactly the name; when it has none, the first carried over from an
// earlier level that bears it; else null. A carried-over emitter comes first in the entries, so a
// level's own of the same name would otherwise be out of its script's reach.
SoundEmitter *qvx7_GetSoundEmitterByName(const char *name);
// The new name, unless it is too long or another of the level's emitters bears it (a console line).
void qvx7_RenameSoundEmitter(SoundEmitter *emitter, const char *name);
// The emitter when the handle names one of the root group, else null: scripts may hold stale handles.
SoundEmitter *qvx7_LivingSoundEmitter(const void *handle);
// Whether the emitter's source is playing; false for null.
bool qvx7_SoundEmitterIsPlaying(const SoundEmitter *emitter);
// Takes the emitter out of every group and the root group, deletes its source and frees it.
void qvx7_DeleteSoundEmitter(SoundEmitter *emitter);
// The scene clear: every emitter goes, or only those not playing, which are then carried over:
// they belong to no level that is loaded or saved after.
void qvx7_DeleteSoundEmitters(bool playingToo);

// Moves the emitter and its source.
void qvx7_SetSoundEmitterPosition(SoundEmitter *emitter, float x, float y, float z);

// Gain from the volume and the damped distance to the listener above the camera, held within 0 to 1.
void qvx7_UpdateSoundEmitterVolume(SoundEmitter *emitter);

// Whether the gain's distance damping takes these four numbers (cubic, quadratic and linear
// coefficient, maximum distance): each 0 or a normal float of at most 1e12 either way, so the
// damping stays finite for emitters anywhere within the world's reach.
bool qvx7_SoundDampingTakes(const float damping[4]);
void qvx7_UpdateSoundEmitterPitch(SoundEmitter *emitter);
// Volume then pitch of every emitter, in entry order.
void qvx7_UpdateSounds(void);
// The pause: every emitter's gain 0 until the next update.
void qvx7_SilenceSoundEmitters(void);
// Leaving the running game: a playing looping emitter pauses (and plays again on return), a playing
// one-shot stops.
void qvx7_PauseSoundEmittersForEditor(void);
// Entering the running game: the emitters paused on leaving play again.
void qvx7_ResumeSoundEmittersForGame(void);

char *qvx7_GetSound_emittersList__s(void);
char *qvx7_GetSound_emitterInfo_s_s(const char *name);
void qvx7_SetSound_emitterInfo_2s(const char *name, const char *text);

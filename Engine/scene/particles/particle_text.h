// The text form of a particle system: key lines ("key=value"), the four header lines of the editor's
// full form, and the editor commands that read and write it.
#pragma once

struct ParticleSystem;

// Whether a number a system's particles are placed, moved, sized or turned by is within the range
// that keeps them finite for their whole life; NaN and infinities are not. The setters and the
// reader take no other.
bool qvx7_ParticleNumberFits(float value);

// Applies one key line (without its line end) to the system; unknown keys and empty lines change
// nothing.
void qvx7_InterpretParticlesInstruction(const char *line, ParticleSystem *system);
// A new text (free it) of the full form: name, definition file, position, rotation, the key lines.
char *qvx7_TurnParticleIntoInstructions(const ParticleSystem *system);

// life and duration from a particle life in seconds; the duration adds half a second and, for a
// system with an interval, the time its whole amount takes to come out, as the interval and amount
// stand now. The life is the nearest whole millisecond, so that the seconds read back (life / 1000)
// set the same life again, whatever was set after it.
void qvx7_SetParticleLife(ParticleSystem *system, float seconds);

// fade, in milliseconds, from a fade in seconds: the nearest whole millisecond, so that the seconds
// read back (fade / 1000) set the same fade again.
void qvx7_SetParticleFade(ParticleSystem *system, float seconds);

// The rotation in degrees, each held as a turn (wrapped into -180 to 180, a subnormal one as 0), and
// the emission direction it gives.
void qvx7_SetParticleRotation(ParticleSystem *system, const float degrees[3]);

// speed and the emission velocity at that speed; a speed of 0 is taken as 1.
void qvx7_SetParticleSpeed(ParticleSystem *system, float speed);
// Loads the texture (relative to routePath); the system keeps its name only when it loaded.
void qvx7_SetParticleTexture(ParticleSystem *system, const char *path);

char *qvx7_GetParticle_emitterInfo_s_s(const char *name);
void qvx7_SetParticle_emitterInfo_2s(const char *name, const char *text);
char *qvx7_GetParticle_emittersList__s(void);

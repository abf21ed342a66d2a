// Particle systems: making one from its definition file, finding, removing, advancing and emitting.
#pragma once

#include <cstdint>

#include "model/particle_records.h"

// Makes a system from the definition file (relative to routePath) and appends it to the list and the
// root group, selected. Null, with the missing-file message, when the file cannot be opened; null,
// with a console line, when the name is too long for the field or another system bears it.
ParticleSystem *qvx7_MakeParticleSystem(const char *name, const char *definitionFile);
// The first system bearing exactly the name, or null.
ParticleSystem *qvx7_GetParticleByName(const char *name);
// The new name, unless it is too long or another system bears it (a console line).
void qvx7_RenameParticleSystem(ParticleSystem *system, const char *name);
// The system when the handle names one of the list, else null: scripts may hold stale handles.
ParticleSystem *qvx7_LivingParticleSystem(const void *handle);
// Takes the system out of every group and the root group, destroys its particles' bodies, disposes
// its model, unlinks and frees it.
void qvx7_DeleteParticleSystem(ParticleSystem *system);
// Removes every system (the scene clear).
void qvx7_DeleteAllParticleSystems(void);

// Destroys the bodies of the living particles among the counted slots.
void qvx7_DestroyParticleBodies(ParticleSystem *system);
// Replaces the system's model by an instance of the named model (relative to the models folder);
// the living particles' bodies go with the old model. A model that cannot be loaded leaves none.
void qvx7_SetParticleModel(ParticleSystem *system, const char *name);
// The model's path relative to the models folder, in room of the given size.
void qvx7_ParticleModelPath(const ParticleSystem *system, char *out, int room);

// In a pass whose clock went back (qvx7_PassBack), every system's and particle's stamps go back as
// far, before anything is stamped with the pass's time: the pass steps them by 0. The game loop's
// first call.
void qvx7_ParticlesFollowClockBack(void);
// Advances every system once: ages and moves the particles, emits, retires the dead slots.
void qvx7_Particle_idle(void);
// Emits one particle into the ring.
void qvx7_EmitParticle(ParticleSystem *system);
// Sets the seconds between emissions, counting what is owed at it from now on.
void qvx7_SetParticleEmissionInterval(ParticleSystem *system, float interval);
// The start: emitting from now on, or the whole amount at once when the interval is 0.
void qvx7_StartParticleSystem(ParticleSystem *system);

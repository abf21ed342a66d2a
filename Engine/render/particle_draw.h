// Drawing of the particle systems: billboard systems as one batch of textured quads each, model
// systems as their model posed once per living particle.
#pragma once

struct ParticleSystem;

// Every system without a model, in list order; late in the frame with depth writes off.
void qvx7_DrawBillboardParticles(void);
// Every system with a model, in list order; with the opaque objects.
void qvx7_DrawModelParticles(void);
// Reorders a billboard system's drawOrder far to near from the camera (a gnome sort, equal
// distances keep their order); nothing for a system with a model.
void SortParticleQueueByDistance(ParticleSystem *system);

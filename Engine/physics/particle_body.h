// The rigid body of a particle of a model particle system.
#pragma once

struct Particle;
struct NewtonBody;

// Creates the particle's box body: the model's box, or with perBone the box of the particle's bone
// (the model's box for a bone the model does not have), each edge at least 0.2; mass the system's
// weight, oriented by the system's rotation, at the particle's position, in the particle group; sets
// hasBody when the world made one. False, with no body, when the world refuses the body that place
// (a body elsewhere than its particle would collide where nothing is drawn).
bool qvx7_ParticleCreateNewtonBody(Particle *particle);
// Destroys the particle's body when it has one and clears hasBody.
void qvx7_DestroyParticleBody(Particle *particle);
// A living particle whose system dies on contact dies now, its body destroyed.
void qvx7_KillParticleOnContact(Particle *particle);

void qvx7_PhysicsApplyForceAndTorqueParticle(const NewtonBody *body);
void qvx7_PhysicsSetTransformParticle(const NewtonBody *body);

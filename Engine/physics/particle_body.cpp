// The rigid body of a model particle: a box in the particle group whose callbacks write the
// particle's matrix and position and apply its system's force and torque.
#include "physics/particle_body.h"

#include <cstring>

#include "model/model_records.h"
#include "model/particle_records.h"
#include "physics/physics_globals.h"
#include "runtime/loop/loop_globals.h"
#include "runtime/math/math_angles.h"

bool qvx7_ParticleCreateNewtonBody(Particle *p)
{
    const ParticleSystem *s = p->system;
    const Model *m = s->model;
    float edges[3], offset[16];
    memset(offset, 0, sizeof offset);
    offset[0] = offset[5] = offset[10] = offset[15] = 1.0f;
    // With perBone set and a bone index on the particle, the box is taken from that bone;
    // otherwise it is the model's whole box.
    const bool ownBone = s->perBone && m->bones && p->bone >= 0 && (uint32_t)p->bone <= m->numBones;
    for (int a = 0; a < 3; a++) {
        const float e = ownBone ? m->bones[p->bone].boxSize[a] : m->size[a];
        // Each edge is held to at least 0.2, so a flat or tiny model still gets a box with volume;
        // for example, a size of 0.05 becomes 0.2.
        edges[a] = e > 0.2f ? e : 0.2f;
        // The offset is an identity matrix whose translation is the box's centre, so the box sits
        // on the model or bone centre rather than on the body's origin.
        offset[12 + a] = ownBone ? m->bones[p->bone].boxCentre[a] : m->centre[a];
    }
    NewtonCollision *box = NewtonCreateBox(nWorld, edges[0], edges[1], edges[2], offset);
    NewtonBody *body = box ? NewtonCreateBody(nWorld, box) : nullptr;
    // The local reference to the box is released whether or not a body was made; after this, the
    // box lives only as long as the body that holds it.
    if (box) NewtonReleaseCollision(nWorld, box);
    p->body = body;
    p->hasBody = body != nullptr;
    // When the world made no body, this is not a refusal: the particle just has no body, and
    // hasBody stays false.
    if (!body) return true;
    const float mass = s->weight;
    // Box inertia per axis is mass × 0.7 × (sum of the other two edges squared) / 12; for example,
    // mass 2 with unit edges gives 2 × 0.7 × 2 / 12 ≈ 0.233 on each axis.
    NewtonBodySetMassMatrix(body, mass, mass * 0.7f * (edges[1] * edges[1] + edges[2] * edges[2]) / 12.0f,
                            mass * 0.7f * (edges[0] * edges[0] + edges[2] * edges[2]) / 12.0f,
                            mass * 0.7f * (edges[0] * edges[0] + edges[1] * edges[1]) / 12.0f);
    // The system's rotation is in degrees; the Euler matrix needs radians.
    const float angles[3] = {(float)(s->rotation.x / kDegreesPerRadian), (float)(s->rotation.y / kDegreesPerRadian),
                             (float)(s->rotation.z / kDegreesPerRadian)};
    float matrix[16];
    NewtonSetEulerAngle(angles, matrix);
    matrix[12] = p->position.x;
    matrix[13] = p->position.y;
    matrix[14] = p->position.z;
    // The matrix is checked before it is set; a refused place destroys the new body, because
    // hasBody is already true.
    if (!NewtonBodyTakesMatrix(body, matrix)) {
        qvx7_DestroyParticleBody(p);
        return false;
    }
    NewtonBodySetMatrix(body, matrix);
    // The particle keeps a copy of the start matrix, so it has one before the first transform
    // callback runs.
    memcpy(p->bodyMatrix.m, matrix, sizeof matrix);
    NewtonBodySetMaterialGroupID(body, gNewtonParticleMaterial);
    // The callbacks find the particle through this user data.
    NewtonBodySetUserData(body, p);
    NewtonBodySetForceAndTorqueCallback(body, qvx7_PhysicsApplyForceAndTorqueParticle);
    NewtonBodySetTransformCallback(body, qvx7_PhysicsSetTransformParticle);
    float velocity[3] = {s->addedVelocity.x, s->addedVelocity.y, s->addedVelocity.z};
    // The particle's own velocity is added only for moving or exploding systems; other systems
    // give only the system's added velocity.
    if (s->motionFlags & (kParticleMove | kParticleExplode)) {
        velocity[0] += p->velocity.x;
        velocity[1] += p->velocity.y;
        velocity[2] += p->velocity.z;
    }
    NewtonBodySetVelocity(body, velocity);
    NewtonBodySetAutoFreeze(body, 1);
    // Auto-freeze lets the world put the body to sleep once it rests, and waking it here makes the
    // first step move it.
    NewtonWorldUnfreezeBody(nWorld, body);
    return true;
}

void qvx7_DestroyParticleBody(Particle *p)
{
    // Without a body this does nothing, so a second call is harmless.
    if (!p->hasBody) return;
    // The callbacks are cleared before the body is destroyed, so nothing reaches the particle
    // through them during destruction.
    NewtonBodySetForceAndTorqueCallback(p->body, nullptr);
    NewtonBodySetTransformCallback(p->body, nullptr);
    NewtonBodySetDestructorCallback(p->body, nullptr);
    NewtonDestroyBody(nWorld, p->body);
    p->body = nullptr;
    p->hasBody = 0;
}

void qvx7_KillParticleOnContact(Particle *p)
{
    // Only a living particle of a destroy-on-contact system is killed; repeat contacts after death
    // return here.
    if (!p->alive || !p->system->destroyOnContact) return;
    p->alive = 0;
    qvx7_DestroyParticleBody(p);
}

void qvx7_PhysicsApplyForceAndTorqueParticle(const NewtonBody *body)
{
    // While the level is changing, no force is applied.
    if (levelChanged) return;
    const Particle *p = static_cast<const Particle *>(NewtonBodyGetUserData(body));
    if (!p) return;
    ParticleSystem *s = p->system;
    const float force[3] = {s->force.x, s->force.y, s->force.z};
    const float torque[3] = {s->torque.x, s->torque.y, s->torque.z};
    NewtonBodySetForce(body, force);
    NewtonBodySetTorque(body, torque);
    // Torque is cleared after each application, so it acts for one step, while the system's force
    // keeps acting every step.
    s->torque = {0, 0, 0};
}

void qvx7_PhysicsSetTransformParticle(const NewtonBody *body)
{
    if (levelChanged) return;
    Particle *p = static_cast<Particle *>(NewtonBodyGetUserData(body));
    if (!p) return;
    NewtonBodyGetMatrix(body, p->bodyMatrix.m);
    // The particle's position follows the translation part of the body's matrix.
    p->position = {p->bodyMatrix.m[12], p->bodyMatrix.m[13], p->bodyMatrix.m[14]};
}

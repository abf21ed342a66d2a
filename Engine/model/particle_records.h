// Particle systems: placed emitters that spawn short-lived particles into a fixed ring of slots and
// draw them as textured quads, or pose a model per particle with a rigid body each.
#pragma once

#include <cstdint>

#include "runtime/qvx_types.h"

struct Entity;
struct Model;
struct NewtonBody;
struct ParticleSystem;

enum {
    kParticleRingSize = 1024,
    kParticleNameRoom = 256,
    kParticlePathRoom = 1024,
};

// motionFlags
enum : uint32_t {
    kParticleMove = 1,
    kParticleExplode = 2,
    kParticleScale = 4,
    kParticleRotate = 8,
};

// One ring slot.
struct Particle {
    Matrix4 bodyMatrix;       // world matrix of a physics particle, written from its body
    Vector3 position;
    Vector3 velocity;         // units per second
    int32_t life;             // ms, copied from the system at birth; negative: never dies
    float baseSize;           // size at birth
    float size;               // current size, never below 0
    float maxSize;            // a growing particle's bound
    uint8_t fading;           // has entered its fade time
    uint32_t birthTime;       // game ms at emission
    uint32_t lastUpdate;      // game ms of the previous update
    ParticleSystem *system;
    float weight;             // gravity factor
    int32_t animFrame;        // frame of the texture-grid animation
    NewtonBody *body;         // the body of a physics particle; none while hasBody is clear
    uint8_t hasBody;          // body names a living body in the world
    float cameraDistance;     // written by the far-to-near sort
    Vector3 planeUp;          // quad axes of a plane-oriented system
    Vector3 planeRight;
    float texCoords[8];       // u, v of the four quad corners in drawing order
    uint8_t alive;
    int32_t bone;             // bone whose box a per-bone physics particle uses
};

struct ParticleSystem {
    Particle particles[kParticleRingSize];
    uint32_t drawOrder[kParticleRingSize];  // slot drawn at each ring position; the far-to-near sort permutes it
    int32_t ringTail;         // oldest slot still counted
    int32_t ringHead;         // slot the next emitted particle takes
    float *vertexBuffer;      // 1024 quads x 4 corners x 3 floats, filled by the billboard drawing
    float *texCoordBuffer;    // x 2 floats
    float *colourBuffer;      // x 4 floats
    int32_t quadCount;        // quads written by the last drawing
    Entity *entity;           // this system's entry in gAllEntities
    char name[kParticleNameRoom];
    char definitionFile[kParticlePathRoom];  // relative to routePath
    char textureName[kParticlePathRoom];
    Vector3 position;
    Vector3 emitVelocity;     // emission direction times speed
    Vector3 rotation;         // Euler degrees
    float speed;              // never 0
    Vector3 addedVelocity;
    Vector3 planeAngles;      // Euler degrees of the plane of plane-oriented particles
    uint32_t texture;         // GL texture id, 0 for none
    uint32_t startTime;       // game ms at creation or the last start
    int32_t duration;         // ms; negative: the drawing sorts far to near
    int32_t life;             // ms of a particle's life; negative: particles never die
    int32_t fade;             // ms before the end of life at which fading starts; 0: none
    float emissionInterval;   // seconds between emissions; 0: no continuous emission
    uint32_t emissionClock;   // game ms up to which emissions are accounted for
    double emissionClockFraction;  // and the part of a ms past it, in [0, 1)
    float area;               // half the edge of the birth cube
    float sizeVariance;
    float size;
    float sizeMax;
    int32_t liveCount;        // slots from ringTail that the update walks, dead ones included
    int32_t emittedCount;     // since the last start
    int32_t amount;           // particles to emit in all; negative: unlimited
    uint32_t motionFlags;
    uint8_t destroyOnContact;
    int32_t textureColumns;   // texture grid; values below 1 count as 1 where used
    int32_t textureRows;
    float moveSpread;         // degrees
    float explodeSpeed;
    float scaleRate;          // relative growth per second
    float rotateSpeed;        // a particle turns 90 times this many degrees per second
    uint8_t emitting;
    float weight;             // gravity factor of new particles; mass of a physics particle
    uint8_t lux;              // drawn unlit in white
    uint8_t animated;
    float animFrameTime;      // seconds per frame; at or below 0 frame 0 is shown
    uint8_t planeOriented;
    int32_t nextBone;         // bone of the next per-bone physics particle
    uint8_t perBone;
    Vector3 torque;           // handed to the next particle body whose force callback runs
    Vector3 force;            // applied to every particle body each step
    Model *model;             // drawn per particle; none for billboard systems
    Particle *drawnParticle;  // the particle whose model the drawing is posing
    uint8_t stopNamed;        // the physics named one of its particles at the world's limits ...
    Vector3 stopNamedAt;      // ... with the system at this place; moved, it is named again
    uint32_t madeByLevelCode;  // which level script own code made it (0: none); a save writing that code leaves it out
    ParticleSystem *next;
};

// The texture grid as used: columns and rows below 1 count as 1.
inline int32_t qvx7_ParticleGridColumns(const ParticleSystem *s) { return s->textureColumns < 1 ? 1 : s->textureColumns; }
inline int32_t qvx7_ParticleGridRows(const ParticleSystem *s) { return s->textureRows < 1 ? 1 : s->textureRows; }

// The ring slot of the i-th counted particle.
inline int32_t qvx7_ParticleSlot(const ParticleSystem *s, int32_t i) { return (s->ringTail + i) % kParticleRingSize; }

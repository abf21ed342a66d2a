// The kinds of placed things: the first argument of make, get and delete, and the kind of a
// group member (1 to 6).
#pragma once

#include <cstdint>

enum EntityKind : uint16_t {
    kEntityCamera = 1,
    kEntityObject = 2,
    kEntityLight = 3,
    kEntityParticleEmitter = 4,
    kEntitySoundEmitter = 5,
    kEntityGroup = 6,
    kEntityPath = 7,
    kEntityBone = 8,
    kEntityMaterial = 9,
    kEntityScene = 10,
    kEntityTextBox = 11,
    kEntityJoint = 12,
    kEntityTexture = 13,
};

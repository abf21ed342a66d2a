// The steps of a pick that record a hit on the level or on the player box in the pick state
// (vecDistance, hitPerson, gCollType, oldS1..oldS3, s1..s3), and the ray form of the level step.
#pragma once

#include "runtime/qvx_types.h"

enum {
    kHitNothing = 0,
    kHitByRay = 1,       // the ray wall test
    kHitLevelOrObject = 2,
    kHitPlayerBox = 3,
};
enum { kCollTypeLevel = 1, kCollTypePlayerBox = 3 };

// The nearest level hit, when it is nearer than vecDistance: hitPerson 2, the point in s1..s3 and
// oldS1..oldS3, vecDistance lowered to its distance, gCollType 1. A level hit no nearer than
// vecDistance records nothing.
void qvx7_DetectWallCollision(Vector3 start, Vector3 end);

// Only in the running game while an object is selected: rebuilds the player box and records the
// nearest face hit nearer than vecDistance (hitPerson 3, vecDistance, oldS1..oldS3), then puts it in
// s1..s3 and sets gCollType to 3. s1..s3 may be overwritten by farther face hits when none is nearer.
void qvx7_DetectPlayerCollision(Vector3 start, Vector3 end);

// Every level triangle in index order against the ray from origin through second: a hit inside sets
// hitPerson to 1; one strictly nearer than vecDistance lowers it and records its point in oldS1..oldS3
// and the triangle's face normal in gCollisionWallNormal. When any was nearer, s1..s3 take the nearest
// point and gCollType becomes 1.
void qvx7_DetectWallCollisionRay(Vector3 origin, Vector3 second);

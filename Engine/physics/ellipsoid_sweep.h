// Collide and slide: an ellipsoid swept along a velocity through the level triangles, the other objects
// and the player stops just short of the first contact and slides along it with the rest of its motion;
// a second pass along a gravity vector stops without sliding. Triangles are met in ellipsoid space, where
// the mover is a unit sphere; objects and the player are upright cylinders.
#pragma once

#include "runtime/qvx_types.h"

struct Human;

// The state of one sweep.
struct CollisionPacket {
    Vector3 eRadius;             // the mover's ellipsoid radii
    Vector3 R3Velocity;          // velocity of the current pass, world units
    Vector3 R3Position;          // start of the current pass, world units
    Vector3 velocity;            // velocity of the current step, ellipsoid space
    Vector3 normalizedVelocity;  // the same, unit length
    Vector3 basePoint;           // start of the current step, ellipsoid space
    bool foundCollision;         // a contact was found in this step
    double nearestDistance;      // its distance, ellipsoid space
    Vector3 intersectionPoint;   // its point, ellipsoid space
    Human *object;               // the mover, null for the player
};

// How far short of a contact a step stops.
const float kVeryCloseDistance = 0.00005f;

// Moves the object (its model's half size as radii, centred at its position plus the model's pose
// centre) or, for null, the camera (radii gPlayerDimensions, centred 0.6 above it) along the velocity
// and then the gravity. Radii that are not all above 0, an object without a model, or a velocity that is
// zero or not finite leave the position unchanged; a zero or non-finite gravity skips its pass.
void qvx7_CollideAndSlide(Human *object, Vector3 velocity, Vector3 gravity, CollisionPacket *packet);

// One step in ellipsoid space from position along velocity, sliding and recursing up to
// gMaxCollisionRecursionDepth times; returns where it ends.
Vector3 qvx7_CollideWithWorld(Vector3 position, Vector3 velocity, CollisionPacket *packet);

// Records in the packet the nearest contact of the step it holds.
void qvx7_CheckCollision(CollisionPacket *packet);

// A contact at the distance (ellipsoid space) replaces the recorded one when none is recorded or it is
// strictly nearer.
void qvx7_OfferContact(CollisionPacket *packet, double distance, Vector3 point);

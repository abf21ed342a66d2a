// A unit sphere swept along a velocity against one triangle (in the mover's ellipsoid space), and the
// plane and root helpers it rests on.
#pragma once

#include "runtime/qvx_types.h"

struct CollisionPacket;

// A plane by its unit normal and constant: the signed distance of x is normal . x - constant.
struct Plane {
    Vector3 normal;
    float constant;
};
Plane qvx7_PlaneFromTrig(Vector3 normal, Vector3 point);
float qvx7_PlaneSignedDistance(const Plane &plane, Vector3 x);

// normal . direction <= 0.
bool qvx7_IsFrontFacingTo(Vector3 normal, Vector3 direction);

// The lowest root of a x^2 + b x + c that lies strictly between 0 and max, into root. With a = 0 there
// is none (a mover that does not move towards the feature never reaches it).
bool qvx7_GetLowestRoot(float a, float b, float c, float max, float *root);

// Sweeps the packet's unit sphere from basePoint along velocity against the triangle with the corners
// given in world units (divided here by the packet's radii); only a triangle facing the motion counts.
// A contact (face, corner or edge) at time t, at distance t x |velocity|, replaces the packet's recorded
// one when none is recorded or it is strictly nearer.
void qvx7_CheckTriangle(CollisionPacket *packet, Vector3 c0, Vector3 c1, Vector3 c2);

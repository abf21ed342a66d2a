// Collide and slide through the level, the objects and the player.
#include "physics/ellipsoid_sweep.h"

#include <cmath>
#include <cstdint>

#include "mesh/mesh_globals.h"
#include "mesh/mesh_primitives.h"
#include "model/model_globals.h"
#include "model/model_records.h"
#include "physics/box_tree_marking.h"
#include "physics/physics_globals.h"
#include "physics/swept_cylinders.h"
#include "physics/swept_sphere.h"
#include "runtime/app_globals.h"
#include "runtime/math/math_vector.h"

namespace {

const float kPlayerCentreHeight = 0.6f;  // the player's ellipsoid centre above the camera
const float kPlayerCylinderRadius = 0.2f;

// Times and Over scale component by component by the radii: Over turns a world vector into the
// ellipsoid's unit-sphere space and Times turns it back.
Vector3 Add(Vector3 a, Vector3 b) { return Vector3{a.x + b.x, a.y + b.y, a.z + b.z}; }
Vector3 Sub(Vector3 a, Vector3 b) { return Vector3{a.x - b.x, a.y - b.y, a.z - b.z}; }
Vector3 Scale(Vector3 a, float s) { return Vector3{a.x * s, a.y * s, a.z * s}; }
Vector3 Times(Vector3 a, Vector3 r) { return Vector3{a.x * r.x, a.y * r.y, a.z * r.z}; }
Vector3 Over(Vector3 a, Vector3 r) { return Vector3{a.x / r.x, a.y / r.y, a.z / r.z}; }
float Length(Vector3 a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }
Vector3 FromArray(const float *a) { return Vector3{a[0], a[1], a[2]}; }

// A velocity that moves at all: not zero and every component a finite number.
bool Moves(Vector3 v)
{
    // isfinite rejects NaN and infinities, so a NaN velocity counts as still rather than being
    // swept.
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && (v.x != 0 || v.y != 0 || v.z != 0);
}

Vector3 ObjectCentre(const Human &h) { return Add(FromArray(h.position), FromArray(h.model->poseCentre)); }

Vector3 PlayerCentre() { return Vector3{gPlayerPos[0].x, gPlayerPos[0].y + kPlayerCentreHeight, gPlayerPos[0].z}; }

// box is in world space. In game mode the box walk marks nodes and only triangles of marked nodes
// whose own boxes overlap box are tested; in any other edit mode every triangle with existing
// corners is tested, including those with no ownerNode.
void CheckLevel(CollisionPacket *packet, const float box[6])
{
    const bool throughTree = editMode == kEditGame;
    if (throughTree) {
        // The box walk only sets touched and never clears it, so marks left by an earlier walk
        // must go first.
        qvx7_ClearAABBTouched();
        qvx7_RecursiveBoxCollision(&boxTree, box);
    }
    for (uint32_t t = 0; t < gNumTriangles; t++) {
        const MeshTriangle &triangle = gTriangles[t];
        if (!qvx7_TriangleCornersExist(triangle)) continue;
        if (throughTree) {
            if (!triangle.ownerNode || !triangle.ownerNode->touched) continue;
            bool overlaps = true;
            for (int axis = 0; axis < 3; axis++)
                overlaps = overlaps && triangle.bounds[axis] <= box[axis + 3] && triangle.bounds[axis + 3] >= box[axis];
            if (!overlaps) continue;
        }
        Vector3 c[3];
        for (int k = 0; k < 3; k++) {
            const MeshVertex &v = gVertices[triangle.vertices[k]];
            c[k] = Vector3{v.x, v.y, v.z};
        }
        qvx7_CheckTriangle(packet, c[0], c[1], c[2]);
    }
}

// A null packet->object means the player is moving. Each other object is a vertical cylinder at
// its pose centre, tested in world space, while each hit is offered back in ellipsoid space.
void CheckCylinders(CollisionPacket *packet)
{
    const Human *mover = packet->object;
    if (mover && (!mover->collides || mover->hud)) return;
    const Vector3 r = packet->eRadius;
    const Vector3 centre = Times(packet->basePoint, r), velocity = Times(packet->velocity, r);
    const float moverRadius = mover ? mover->model->radiusXZ : kPlayerCylinderRadius;
    // The length of the ellipsoid-space step, so t times it is a distance along the step
    // comparable with the level's contacts.
    const double stepLength = Length(packet->velocity);
    Vector3 point;
    float t;
    for (uint32_t i = 0; i < gNumObjects; i++) {
        const Human &other = gObjects[i];
        // Skipped: the mover itself, and objects that do not collide, are hud, lack a model or
        // have a zero radius.
        if (&other == mover || !other.collides || other.hud || !other.model || other.model->radiusXZ == 0) continue;
        if (qvx7_CollisionOfTwoCylinders(velocity, centre, r.y, moverRadius, ObjectCentre(other),
                                         other.model->halfSize[1], other.model->radiusXZ, &point, &t))
            qvx7_OfferContact(packet, t * stepLength, Over(point, r));
    }
    // Contacts are compared in ellipsoid space, the player's too.
    if (mover && qvx7_CollisionOfTwoCylinders(velocity, centre, r.y, moverRadius, PlayerCentre(), kPlayerCentreHeight,
                                              kPlayerCylinderRadius, &point, &t))
        qvx7_OfferContact(packet, t * stepLength, Over(point, r));
}

}  // namespace

void qvx7_OfferContact(CollisionPacket *packet, double distance, Vector3 point)
{
    // Only a strictly nearer contact replaces the kept one; a tie keeps the earlier.
    if (packet->foundCollision && !(distance < packet->nearestDistance)) return;
    packet->foundCollision = true;
    packet->nearestDistance = distance;
    packet->intersectionPoint = point;
}

void qvx7_CheckCollision(CollisionPacket *packet)
{
    const Vector3 r = packet->eRadius, from = packet->basePoint, to = Add(from, packet->velocity);
    const float radii[3] = {r.x, r.y, r.z}, a[3] = {from.x, from.y, from.z}, b[3] = {to.x, to.y, to.z};
    float box[6];
    // Each corner goes back to world space and is padded by one radius. Example: radius x 0.5,
    // from x 2 and to x 4 give world 1 to 2 and a box of 0.5 to 2.5.
    for (int axis = 0; axis < 3; axis++) {
        box[axis] = std::fmin(a[axis], b[axis]) * radii[axis] - radii[axis];
        box[axis + 3] = std::fmax(a[axis], b[axis]) * radii[axis] + radii[axis];
    }
    CheckLevel(packet, box);
    CheckCylinders(packet);
}

Vector3 qvx7_CollideWithWorld(Vector3 position, Vector3 velocity, CollisionPacket *packet)
{
    // Each slide adds one before recursing and the limit is 5, so a phase makes at most six sweeps
    // before the position is returned as it stands.
    if (collisionRecursionDepth > gMaxCollisionRecursionDepth) return position;
    packet->velocity = velocity;
    packet->normalizedVelocity = velocity;
    qvx7_Normalize(&packet->normalizedVelocity);
    packet->basePoint = position;
    packet->foundCollision = false;
    qvx7_CheckCollision(packet);
    const Vector3 destination = Add(position, velocity);
    if (!packet->foundCollision) return destination;

    // Stops kVeryCloseDistance short of the nearest contact, and pulls the contact point back by
    // the same amount along the motion.
    Vector3 v = Scale(packet->normalizedVelocity, (float)(packet->nearestDistance - kVeryCloseDistance));
    const Vector3 newBase = Add(position, v);
    qvx7_Normalize(&v);
    const Vector3 contact = Sub(packet->intersectionPoint, Scale(v, kVeryCloseDistance));

    Vector3 slideNormal = Sub(newBase, contact);
    qvx7_Normalize(&slideNormal);
    const Plane slide = qvx7_PlaneFromTrig(slideNormal, contact);
    // While gGravityCheck is set, the pass ends at the first contact with no slide.
    if (gDoCollisionSliding && !gGravityCheck) {
        // The rest of the move is projected onto the slide plane; a remainder shorter than
        // kVeryCloseDistance ends the slide at newBase.
        const Vector3 onPlane = Sub(destination, Scale(slideNormal, qvx7_PlaneSignedDistance(slide, destination)));
        const Vector3 newVelocity = Sub(onPlane, contact);
        if (Length(newVelocity) >= kVeryCloseDistance) {
            collisionRecursionDepth++;
            return qvx7_CollideWithWorld(newBase, newVelocity, packet);
        }
    }
    return newBase;
}

void qvx7_CollideAndSlide(Human *object, Vector3 velocity, Vector3 gravity, CollisionPacket *packet)
{
    // A null object means the player, sized by gPlayerDimensions.
    if (object && !object->model) return;
    const Vector3 r = object ? FromArray(object->model->halfSize) : gPlayerDimensions;
    // The sweep divides by the radii and normalises the velocity.
    if (!(r.x > 0 && r.y > 0 && r.z > 0) || !Moves(velocity)) return;
    packet->eRadius = r;
    packet->R3Position = object ? ObjectCentre(*object) : PlayerCentre();
    packet->R3Velocity = velocity;
    packet->object = object;

    gMaxCollisionRecursionDepth = 5;
    collisionRecursionDepth = 0;
    Vector3 result = qvx7_CollideWithWorld(Over(packet->R3Position, r), Over(velocity, r), packet);

    packet->R3Position = Times(result, r);
    packet->R3Velocity = gravity;
    if (Moves(gravity)) {
        // The gravity pass gets its own recursion budget and starts from where the move ended.
        collisionRecursionDepth = 0;
        gGravityCheck = true;
        result = qvx7_CollideWithWorld(result, Over(gravity, r), packet);
        gGravityCheck = false;
    }

    // The result is the ellipsoid centre, so the pose-centre offset, or the player's centre
    // height, is taken off again.
    const Vector3 world = Times(result, r);
    if (object) {
        const float *centre = object->model->poseCentre;
        object->position[0] = world.x - centre[0];
        object->position[1] = world.y - centre[1];
        object->position[2] = world.z - centre[2];
    } else {
        gPlayerPos[0] = Vector3{world.x, world.y - kPlayerCentreHeight, world.z};
    }
}

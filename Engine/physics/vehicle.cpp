// Vehicles on the physics kit's raycast vehicle.
#include "physics/vehicle.h"

#include <cmath>
#include <cstring>

#include "model/bones/bone_posing.h"
#include "model/bones/pose_inputs.h"
#include "model/human.h"
#include "model/model_records.h"
#include "physics/entity_matrix.h"
#include "physics/object_body.h"
#include "physics/physics_globals.h"

// Tyres are added in this order, one per name found; a name with no bone adds none.
static const char *const kTyreBones[4] = {"RightFrontWheel", "LeftFrontWheel", "RightRearWheel", "LeftRearWheel"};
static const int kTyreCollisionId = 100;
static const float kTyreSlideSpeed = 3000.0f;
// Each tyre's mass is this share of the body's mass.
static const float kTyreMassShare = 0.02f;
static const float kDegreesPerRadian = 57.29577951308232f;

void qvx7_VehicleTireSetup(Human *o, const char *name)
{
    Model *m = o->model;
    for (uint32_t b = 0; m->bones && b <= m->numBones; b++) {
        Bone &bone = m->bones[b];
        if (strcmp(bone.name, name) != 0) continue;
        // The box's x is the tyre width and half its y is the radius. A radius that is not above
        // 0, NaN included, adds no tyre.
        const float width = bone.boxSize[0], radius = 0.5f * bone.boxSize[1];
        if (!(radius > 0)) return;
        // Spring and shock follow from the diameter: a box 0.7 high gives radius 0.35, length 0.7,
        // spring 2800 and shock about 52.9.
        const float length = 2 * radius, spring = 1960.0f / length, shock = std::sqrt(spring);
        float mass, ixx, iyy, izz;
        NewtonBodyGetMassMatrix(o->body, &mass, &ixx, &iyy, &izz);
        // The rotation part is the transpose, and so the inverse, of kAxleTurn in
        // qvx7_PoseVehicleTyres; the translation is the bone's position.
        const float local[16] = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, bone.position[0], bone.position[1], bone.position[2], 1};
        const float pin[3] = {0, 0, 1};
        // The bone is stored as the tyre's user data. qvx7_VehicleTireUpdate,
        // qvx7_PoseVehicleTyres and qvx7_VehicleTyreTakesTorque find it through that pointer, so
        // the bones must stay in place while the vehicle exists.
        void *tyre = NewtonVehicleAddTire(o->vehicle, local, pin, kTyreMassShare * mass, width, radius, shock, spring,
                                          length, &bone, kTyreCollisionId);
        NewtonVehicleSetTireMaxLongitudinalSlideSpeed(o->vehicle, tyre, kTyreSlideSpeed);
        return;
    }
}

void qvx7_TurnObjectIntoVehicle(Human *o)
{
    Model *m = o->model;
    // An object that is already a vehicle, or one without bones, is left as it is.
    if (o->vehicle || !m->bones) return;
    const Bone &root = m->bones[0];
    float offset[16];
    memcpy(offset, root.restMatrix, sizeof offset);
    memcpy(&offset[12], root.boxCentre, 3 * sizeof(float));
    float mass, ixx, iyy, izz;
    NewtonBodyGetMassMatrix(o->body, &mass, &ixx, &iyy, &izz);
    NewtonReleaseCollision(nWorld, o->collision);
    // The body's collision becomes one box of the root bone's size, placed by its rest matrix with
    // the box centre as translation.
    o->collision = NewtonCreateBox(nWorld, root.boxSize[0], root.boxSize[1], root.boxSize[2], offset);
    NewtonBodySetCollision(o->body, o->collision);
    float inertia[3] = {0, 0, 0}, centre[3] = {0, 0, 0};
    NewtonConvexCollisionCalculateInertialMatrix(o->collision, inertia, centre);
    // The mass is kept, and the inertia computed for the new box is scaled by it.
    NewtonBodySetMassMatrix(o->body, mass, mass * inertia[0], mass * inertia[1], mass * inertia[2]);
    // The centre of mass drops to 0.45 of the model's height below its centre: a centre y of 1 and
    // a size y of 2 give 0.1.
    const float low[3] = {centre[0], m->centre[1] - 0.45f * m->size[1], centre[2]};
    NewtonBodySetCentreOfMass(o->body, low);
    NewtonBodySetAutoFreeze(o->body, 0);
    o->gravityFactor = 1;
    const float up[3] = {0, 1, 0};
    o->vehicle = NewtonConstraintCreateVehicle(nWorld, up, o->body);
    // When the vehicle cannot be made, the body keeps the new box, mass and centre set above.
    if (!o->vehicle) return;
    NewtonBodySetLinearDamping(o->body, 0);
    NewtonVehicleSetTireCallback(o->vehicle, qvx7_VehicleTireUpdate);
    for (const char *name : kTyreBones) qvx7_VehicleTireSetup(o, name);
    NewtonVehicleReset(o->vehicle);
    qvx7_SetEntityMatrixFromAnglesAndPos(o->entity);
}

void qvx7_VehicleTireUpdate(const NewtonJoint *vehicle)
{
    // Each call copies every tyre's bone inputs into that tyre. The brake is applied as a fraction
    // of the largest brake acceleration, and the steer angle and torque are applied as they stand.
    for (void *tyre = NewtonVehicleGetFirstTireID(vehicle); tyre; tyre = NewtonVehicleGetNextTireID(vehicle, tyre)) {
        const Bone *bone = static_cast<const Bone *>(NewtonVehicleGetTireUserData(vehicle, tyre));
        if (!bone) continue;
        if (bone->tyreBrake != 0) {
            const float most = NewtonVehicleTireCalculateMaxBrakeAcceleration(vehicle, tyre);
            NewtonVehicleTireSetBrakeAcceleration(vehicle, tyre, bone->tyreBrake * most, most);
        }
        NewtonVehicleSetTireSteerAngle(vehicle, tyre, bone->tyreSteer);
        NewtonVehicleSetTireTorque(vehicle, tyre, bone->tyreTorque);
    }
}

// The bone qvx7_VehicleTireSetup gives the tyre of that name: the first of the name, with a radius
// above 0; null for none.
static const Bone *TyreBone(const Model *m, const char *name)
{
    // Only the first bone of the name counts, as in setup, even when a later bone of that name has
    // a usable radius.
    for (uint32_t b = 0; m->bones && b <= m->numBones; b++)
        if (strcmp(m->bones[b].name, name) == 0) return 0.5f * m->bones[b].boxSize[1] > 0 ? &m->bones[b] : nullptr;
    return nullptr;
}

// Before the object is a vehicle, its bone is held to the bound its tyre will have: the tyres it will
// bear driving at once push the object's body, the chassis to be, by torque over radius each.
static bool WouldBeTyreTakesTorque(const Human *o, const Bone *bone, float torque)
{
    int tyres = 0;
    bool bears = false;
    for (const char *name : kTyreBones)
        if (const Bone *b = TyreBone(o->model, name)) {
            tyres++;
            bears = bears || b == bone;
        }
    // A bone that will carry no tyre takes any torque.
    if (!bears) return true;
    // All the would-be tyres push at once. A torque of 300 on a box 1 high (radius 0.5) with four
    // tyres gives a force of 2400 along x. A non-finite force is refused before the body is asked.
    const float force[3] = {torque / (0.5f * bone->boxSize[1]) * (float)tyres, 0, 0};
    return std::isfinite(force[0]) && NewtonBodyTakesForce(o->body, force) != 0;
}

bool qvx7_VehicleTyreTakesTorque(const Human *o, const Bone *bone, float torque)
{
    if (!o->vehicle) return WouldBeTyreTakesTorque(o, bone, torque);
    // A bone that carries no tyre of this vehicle takes any torque.
    for (void *tyre = NewtonVehicleGetFirstTireID(o->vehicle); tyre; tyre = NewtonVehicleGetNextTireID(o->vehicle, tyre))
        if (NewtonVehicleGetTireUserData(o->vehicle, tyre) == bone) return NewtonVehicleTireTakesTorque(o->vehicle, tyre, torque) != 0;
    return true;
}

int qvx7_DropVehicleTorquesPastMass(Human *o)
{
    Model *m = o->model;
    int dropped = 0;
    for (uint32_t b = 0; m->bones && b <= m->numBones; b++) {
        Bone &bone = m->bones[b];
        // Bones with zero torque are passed over; each refused torque is set to 0 and counted.
        if (bone.tyreTorque == 0 || qvx7_VehicleTyreTakesTorque(o, &bone, bone.tyreTorque)) continue;
        bone.tyreTorque = 0;
        dropped++;
    }
    return dropped;
}

// out = a . b, column order.
static void Multiply(const float a[16], const float b[16], float out[16])
{
    // Column-major: column c of out is a times column c of b.
    for (int c = 0; c < 4; c++)
        for (int r = 0; r < 4; r++)
            out[4 * c + r] = a[r] * b[4 * c] + a[4 + r] * b[4 * c + 1] + a[8 + r] * b[4 * c + 2] + a[12 + r] * b[4 * c + 3];
}

void qvx7_PoseVehicleTyres(Human *o)
{
    if (!o->vehicle) return;
    qvx7_SettlePoses();
    float chassis[16], back[16] = {0}, tyre[16], turned[16], bone[16];
    NewtonBodyGetMatrix(o->body, chassis);
    // back holds the transpose of the chassis rotation, with no translation, and undoes the
    // chassis turn.
    for (int c = 0; c < 3; c++)
        for (int r = 0; r < 3; r++) back[4 * c + r] = chassis[4 * r + c];
    back[15] = 1;
    // x goes to z and z to -x: the tyre frame's axle is x, the bone's is z.
    static const float kAxleTurn[16] = {0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 0, 1};
    for (void *t = NewtonVehicleGetFirstTireID(o->vehicle); t; t = NewtonVehicleGetNextTireID(o->vehicle, t)) {
        Bone *b = static_cast<Bone *>(NewtonVehicleGetTireUserData(o->vehicle, t));
        if (!b) continue;
        NewtonVehicleGetTireMatrix(o->vehicle, t, tyre);
        // Only the tyre's rotation is kept; it is taken relative to the chassis and then turned to
        // the bone's axle.
        tyre[12] = tyre[13] = tyre[14] = 0;
        Multiply(back, tyre, turned);
        Multiply(turned, kAxleTurn, bone);
        memcpy(b->worldMatrix, bone, sizeof bone);
        qvx7_ForgetPoseInputs(b->model);
        float angles[3];
        NewtonGetEulerAngle(bone, angles);
        // The Euler angles come back in radians and are set in degrees.
        for (int a = 0; a < 3; a++) angles[a] *= kDegreesPerRadian;
        qvx7_SetBoneRotation(b, angles);
    }
}

void qvx7_UnvehicleObject(Human *o)
{
    if (!o->vehicle) return;
    while (void *tyre = NewtonVehicleGetFirstTireID(o->vehicle)) NewtonVehicleRemoveTire(o->vehicle, tyre);
    // Tyres are removed until none is left before the joint is destroyed. Then the object's
    // collision is rebuilt.
    NewtonDestroyJoint(nWorld, o->vehicle);
    o->vehicle = nullptr;
    qvx7_RedoObjectCollision(o);
}

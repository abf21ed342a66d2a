// The kit's vehicles.
#include "platform/physics/kit_internal.h"

using namespace kitcore;

/*
==============================================================================
Vehicles on Bullet's raycast vehicle. The kit updates each vehicle itself before every sub-step
(as a Bullet action it would run after integration, and a parked car would read the pending
suspension impulse as velocity). Spring and shock are given per unit tyre mass; Bullet wants
them per unit chassis mass. A brake is an impulse limit per step in Bullet and is ignored while
the engine force is not 0, so a braked tyre does not drive in that step.
==============================================================================
*/

namespace kitcore {

static const float kTyreGrip = 1.2f;  // Bullet's friction slip, about the mesh-object grip

struct Tyre {
    int index = 0;             // in the Bullet vehicle's wheel array
    void *userData = nullptr;
    unsigned collisionId = 0;
    float mass = 0, radius = 0, spring = 0, shock = 0;
    float torque = 0;          // for the next sub-step
    float brake = 0;
    bool braking = false;
    float maxSlideSpeed = 0;   // kept; Bullet has no counterpart
    btMatrix3x3 restBasis;     // the wheel's basis at rest in chassis space
    btMatrix3x3 local;         // rotation of the tyre's local matrix
};

// Casts all-hits rays that skip the chassis; each candidate ground goes through the contact
// protocol with one contact, the chassis side reporting the casting tyre's collision id.
struct TyreRaycaster : btVehicleRaycaster {
    Vehicle *vehicle;
    int casting = 0;  // tyres cast in order; reset before each vehicle update
    explicit TyreRaycaster(Vehicle *v) : vehicle(v) {}
    void *castRay(const btVector3 &from, const btVector3 &to, btVehicleRaycasterResult &result) override;
};

struct Vehicle {
    Body *chassis;
    NewtonJoint *handle = nullptr;
    btRaycastVehicle::btVehicleTuning tuning;
    TyreRaycaster raycaster;
    btRaycastVehicle *bullet;
    btVector3 up;
    std::vector<Tyre *> tyres;  // adding order
    NewtonVehicleTireUpdate tyreCallback = nullptr;
    // Bullet's wheels as the sub-step began: the pass after it puts them back with the chassis.
    std::vector<btWheelInfo> wheelsAtStepStart;

    Vehicle(Body *c, int upAxis) : chassis(c), raycaster(this)
    {
        bullet = new btRaycastVehicle(tuning, c->rb, &raycaster);
        int others[2], n = 0;
        for (int i = 0; i < 3; i++)
            if (i != upAxis)
                others[n++] = i;
        bullet->setCoordinateSystem(others[0], upAxis, others[1]);
        up = btVector3(0, 0, 0);
        up[upAxis] = 1;
    }
    ~Vehicle()
    {
        delete bullet;
        for (Tyre *t : tyres)
            delete t;
    }
};

struct RayHit {
    const btCollisionObject *object;
    btScalar fraction;
    btVector3 point, normal;
};

}  // namespace kitcore

// Runs begin and process for a tyre touching `ground`; true when both accept.
static bool acceptTyreContact(Vehicle *v, Tyre *tyre, Body *ground, const RayHit &hit)
{
    NewtonWorld *w = v->chassis->world;
    ContactContext &ctx = enterPair(w, v->chassis, ground);
    const MaterialPair &p = *ctx.pair;
    Body *a = ctx.body0, *b = ctx.body1;
    ctx.tyreChassis = v->chassis;
    ctx.tyreId = tyre->collisionId;
    const NewtonMaterial *material = materialHandle(w);
    if (p.begin && p.begin(material, bodyHandle(a), bodyHandle(b)) == 0) {
        ctx.active = false;
        return false;
    }
    bool accepted = true;
    if (p.process) {
        ctx.hasPoint = true;
        ctx.position = hit.point;
        ctx.normal = a == v->chassis ? hit.normal : -hit.normal;  // from body 1 towards body 0
        accepted = p.process(material, reinterpret_cast<const NewtonContact *>(&ctx)) != 0;
        ctx.hasPoint = false;
    }
    if (p.end)
        p.end(material);
    ctx.active = false;
    return accepted;
}

void *TyreRaycaster::castRay(const btVector3 &from, const btVector3 &to, btVehicleRaycasterResult &result)
{
    const int index = casting++;
    if (index >= (int)vehicle->tyres.size())
        return nullptr;
    Tyre *tyre = vehicle->tyres[index];
    NewtonWorld *w = vehicle->chassis->world;
    btCollisionWorld::AllHitsRayResultCallback all(from, to);
    w->dynamics.rayTest(from, to, all);
    std::vector<RayHit> hits;
    for (int i = 0; i < all.m_collisionObjects.size(); i++) {
        if (all.m_collisionObjects[i] == vehicle->chassis->rb)
            continue;
        hits.push_back(RayHit{all.m_collisionObjects[i], all.m_hitFractions[i], all.m_hitPointWorld[i],
                              all.m_hitNormalWorld[i].normalized()});
    }
    std::sort(hits.begin(), hits.end(), [](const RayHit &x, const RayHit &y) { return x.fraction < y.fraction; });
    for (const RayHit &hit : hits) {
        if (!acceptTyreContact(vehicle, tyre, bodyOf(hit.object), hit))
            continue;
        result.m_hitPointInWorld = hit.point;
        result.m_hitNormalInWorld = hit.normal;
        result.m_distFraction = hit.fraction;
        return const_cast<btCollisionObject *>(hit.object);
    }
    return nullptr;
}

static Vehicle *vehicleOf(const NewtonJoint *joint)
{
    Joint *j = findJoint(joint);
    return j ? j->vehicle : nullptr;
}

// A tyre handle is a tyre record of this vehicle, or nothing.
static Tyre *tyreOf(Vehicle *v, void *tyre)
{
    if (!v)
        return nullptr;
    for (Tyre *t : v->tyres)
        if (t == tyre)
            return t;
    return nullptr;
}

static btScalar chassisMass(const Vehicle *v)
{
    const btScalar inv = v->chassis->rb->getInvMass();
    return inv > 0 ? 1 / inv : 0;
}

// Before a sub-step: the tyre callback, then steer, torque, brake and suspension into Bullet, then
// Bullet's vehicle update (rays, suspension and tyre impulses). Per-step torque and brake clear.
void kitcore::driveVehicles(NewtonWorld *w, btScalar h)
{
    for (Joint *j : w->vehicles) {
        Vehicle *v = j->vehicle;
        const btAlignedObjectArray<btWheelInfo> &wheels = v->bullet->m_wheelInfo;
        v->wheelsAtStepStart.clear();
        for (int i = 0; i < wheels.size(); i++)
            v->wheelsAtStepStart.push_back(wheels[i]);
        if (!isDynamic(v->chassis) || !isAwake(v->chassis))
            continue;
        if (v->tyreCallback)
            v->tyreCallback(v->handle);
        const btScalar mass = chassisMass(v);
        for (Tyre *t : v->tyres) {
            btWheelInfo &wheel = v->bullet->m_wheelInfo[t->index];
            const btScalar share = mass > 0 ? t->mass / mass : 0;
            wheel.m_suspensionStiffness = t->spring * share;
            wheel.m_wheelsDampingCompression = t->shock * share;
            wheel.m_wheelsDampingRelaxation = t->shock * share;
            if (t->braking) {
                v->bullet->setBrake(t->brake * mass / (btScalar)v->tyres.size() * h, t->index);
                v->bullet->applyEngineForce(0, t->index);
            } else {
                v->bullet->setBrake(0, t->index);
                v->bullet->applyEngineForce(t->torque / t->radius, t->index);
            }
            t->torque = 0;
            t->brake = 0;
            t->braking = false;
        }
        v->raycaster.casting = 0;
        v->bullet->updateVehicle(h);
    }
}

// What a wheel keeps from step to step and its transform is made of. A chassis given impulses it
// cannot take (an inertia near the smallest float) turns its wheels NaN in the vehicle update
// before the sub-step integrates the chassis.
static bool wheelFinite(const btWheelInfo &wheel)
{
    return std::isfinite(wheel.m_rotation + wheel.m_deltaRotation + wheel.m_steering +
                         wheel.m_raycastInfo.m_suspensionLength);
}

bool kitcore::wheelsFinite(const NewtonWorld *w, const Body *chassis)
{
    for (const Joint *j : w->vehicles) {
        const btRaycastVehicle *bullet = j->vehicle->bullet;
        if (j->vehicle->chassis != chassis)
            continue;
        for (int i = 0; i < bullet->getNumWheels(); i++)
            if (!wheelFinite(bullet->getWheelInfo(i)))
                return false;
    }
    return true;
}

void kitcore::putWheelsBack(NewtonWorld *w, const Body *chassis)
{
    for (Joint *j : w->vehicles)
        if (j->vehicle->chassis == chassis)
            for (size_t i = 0; i < j->vehicle->wheelsAtStepStart.size(); i++)
                j->vehicle->bullet->m_wheelInfo[(int)i] = j->vehicle->wheelsAtStepStart[i];
}

void kitcore::refreshWheels(NewtonWorld *w)
{
    for (Joint *j : w->vehicles)
        for (int i = 0; i < j->vehicle->bullet->getNumWheels(); i++)
            j->vehicle->bullet->updateWheelTransform(i, false);
}

void kitcore::deleteVehicle(Joint *j)
{
    NewtonWorld *w = j->world;
    w->vehicles.erase(std::find(w->vehicles.begin(), w->vehicles.end(), j));
    delete j->vehicle;
    j->vehicle = nullptr;
}

NewtonJoint *NewtonConstraintCreateVehicle(NewtonWorld *w, const float *upDir, const NewtonBody *chassis)
{
    Body *c, *p;
    if (!jointBodies(w, chassis, nullptr, c, p))
        return nullptr;
    const btVector3 up = upDir && usable3(vec3(upDir)) ? vec3(upDir) : btVector3(0, 1, 0);
    const int axis = up.length2() > 0 ? up.absolute().maxAxis() : 1;  // up must be a coordinate axis
    Vehicle *v = new Vehicle(c, axis);
    NewtonJoint *h = addJoint(w, kJointVehicle, c, nullptr, nullptr);
    Joint *j = findJoint(h);
    j->vehicle = v;
    v->handle = h;
    w->vehicles.push_back(j);
    return h;
}

void NewtonVehicleSetTireCallback(const NewtonJoint *vehicle, NewtonVehicleTireUpdate callback)
{
    if (Vehicle *v = vehicleOf(vehicle))
        v->tyreCallback = callback;
}

// The wheel hangs at the tyre's position when its suspension is free: the connection point sits
// one suspension length above it. The axle is the pin turned by the tyre's local rotation,
// negated for Bullet, so that positive torque and positive engine force agree.
void *NewtonVehicleAddTire(const NewtonJoint *vehicle, const float *localMatrix, const float *pin, float mass, float width,
                           float radius, float suspensionShock, float suspensionSpring, float suspensionLength,
                           void *userData, int collisionID)
{
    Vehicle *v = vehicleOf(vehicle);
    btTransform local;
    if (!v || !localMatrix || !transformFromMatrix(localMatrix, local) || !(radius > 0) || !(suspensionLength >= 0) ||
        !std::isfinite(radius) || !std::isfinite(suspensionLength))
        return nullptr;
    const btVector3 axle = local.getBasis() * pinOr(pin, btVector3(1, 0, 0));
    const btVector3 connection = local.getOrigin() - v->chassis->com + v->up * suspensionLength;
    btWheelInfo &wheel = v->bullet->addWheel(connection, -v->up, -axle, suspensionLength, radius, v->tuning, false);
    wheel.m_maxSuspensionTravelCm = 100 * suspensionLength;
    wheel.m_maxSuspensionForce = 1e30f;
    wheel.m_frictionSlip = kTyreGrip;
    // Bullet sets these at the wheel's first ray; the wheels are copied at every sub-step before it.
    wheel.m_raycastInfo.m_isInContact = false;
    wheel.m_raycastInfo.m_groundObject = nullptr;
    Tyre *t = new Tyre();
    t->index = v->bullet->getNumWheels() - 1;
    t->userData = userData;
    t->collisionId = (unsigned)collisionID;
    t->mass = std::isfinite(mass) ? mass : 0;
    t->radius = radius;
    t->spring = std::isfinite(suspensionSpring) ? suspensionSpring : 0;
    t->shock = std::isfinite(suspensionShock) ? suspensionShock : 0;
    t->local = local.getBasis();
    // The rest basis of the wheel as Bullet builds it: right = -axle, up, forward = up x axle.
    const btVector3 right = axle, forward = v->up.cross(-axle).normalized();
    btMatrix3x3 rest;
    for (int r = 0; r < 3; r++) {
        rest[r][v->bullet->getRightAxis()] = right[r];
        rest[r][v->bullet->getUpAxis()] = v->up[r];
        rest[r][v->bullet->getForwardAxis()] = forward[r];
    }
    t->restBasis = rest;
    v->tyres.push_back(t);
    return t;
}

void NewtonVehicleRemoveTire(const NewtonJoint *vehicle, void *tyre)
{
    Vehicle *v = vehicleOf(vehicle);
    Tyre *t = tyreOf(v, tyre);
    if (!t)
        return;
    btAlignedObjectArray<btWheelInfo> &wheels = v->bullet->m_wheelInfo;
    for (int i = t->index; i + 1 < wheels.size(); i++)
        wheels[i] = wheels[i + 1];
    wheels.pop_back();
    v->tyres.erase(std::find(v->tyres.begin(), v->tyres.end(), t));
    delete t;
    for (size_t i = 0; i < v->tyres.size(); i++)
        v->tyres[i]->index = (int)i;
}

void NewtonVehicleReset(const NewtonJoint *vehicle)
{
    Vehicle *v = vehicleOf(vehicle);
    if (!v)
        return;
    v->bullet->resetSuspension();
    for (int i = 0; i < v->bullet->getNumWheels(); i++) {
        v->bullet->m_wheelInfo[i].m_rotation = 0;
        v->bullet->m_wheelInfo[i].m_deltaRotation = 0;
    }
}

void *NewtonVehicleGetFirstTireID(const NewtonJoint *vehicle)
{
    Vehicle *v = vehicleOf(vehicle);
    return v && !v->tyres.empty() ? v->tyres.front() : nullptr;
}

void *NewtonVehicleGetNextTireID(const NewtonJoint *vehicle, void *tyre)
{
    Vehicle *v = vehicleOf(vehicle);
    Tyre *t = tyreOf(v, tyre);
    return t && t->index + 1 < (int)v->tyres.size() ? v->tyres[t->index + 1] : nullptr;
}

void *NewtonVehicleGetTireUserData(const NewtonJoint *vehicle, void *tyre)
{
    Tyre *t = tyreOf(vehicleOf(vehicle), tyre);
    return t ? t->userData : nullptr;
}

// Rotation = the wheel's world basis, less its rest basis, times the tyre's local rotation, so
// a tyre at rest under a level chassis reads back the chassis rotation times its local rotation.
void NewtonVehicleGetTireMatrix(const NewtonJoint *vehicle, void *tyre, float *matrix)
{
    Vehicle *v = vehicleOf(vehicle);
    Tyre *t = tyreOf(v, tyre);
    if (!t || !matrix)
        return;
    v->bullet->updateWheelTransform(t->index, false);
    const btTransform &wheel = v->bullet->getWheelInfo(t->index).m_worldTransform;
    btTransform out(wheel.getBasis() * t->restBasis.transpose() * t->local, wheel.getOrigin());
    out.getOpenGLMatrix(matrix);
}

void NewtonVehicleSetTireSteerAngle(const NewtonJoint *vehicle, void *tyre, float angle)
{
    Vehicle *v = vehicleOf(vehicle);
    Tyre *t = tyreOf(v, tyre);
    if (t && std::isfinite(angle))
        v->bullet->setSteeringValue(angle, t->index);
}

// Every tyre may drive at once, each pushing the chassis by its torque over its radius: together
// they must stay within the force the chassis takes in a sub-step, or the pass after it stops the car.
static bool torqueFits(const Vehicle *v, const Tyre *t, float torque)
{
    return usable(torque) && forceAllowed(v->chassis, btVector3(torque / t->radius * (btScalar)v->tyres.size(), 0, 0));
}

int NewtonVehicleTireTakesTorque(const NewtonJoint *vehicle, void *tyre, float torque)
{
    Vehicle *v = vehicleOf(vehicle);
    const Tyre *t = tyreOf(v, tyre);
    return t && torqueFits(v, t, torque) ? 1 : 0;
}

void NewtonVehicleSetTireTorque(const NewtonJoint *vehicle, void *tyre, float torque)
{
    Vehicle *v = vehicleOf(vehicle);
    Tyre *t = tyreOf(v, tyre);
    if (t && torqueFits(v, t, torque))
        t->torque = torque;
}

float NewtonVehicleTireCalculateMaxBrakeAcceleration(const NewtonJoint *vehicle, void *tyre)
{
    return tyreOf(vehicleOf(vehicle), tyre) ? kTyreGrip * 9.8f : 0.0f;
}

void NewtonVehicleTireSetBrakeAcceleration(const NewtonJoint *vehicle, void *tyre, float acceleration, float torqueLimit)
{
    Tyre *t = tyreOf(vehicleOf(vehicle), tyre);
    if (!t || !std::isfinite(acceleration) || !std::isfinite(torqueLimit))
        return;
    t->brake = std::max(0.0f, std::min(acceleration, torqueLimit));
    t->braking = true;
}

void NewtonVehicleSetTireMaxLongitudinalSlideSpeed(const NewtonJoint *vehicle, void *tyre, float speed)
{
    if (Tyre *t = tyreOf(vehicleOf(vehicle), tyre))
        t->maxSlideSpeed = speed;
}

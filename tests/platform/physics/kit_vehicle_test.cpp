// Vehicles: a box chassis on four raycast tyres standing, driving and braking on the level.
#include "kit_fixture.h"

using namespace kit;

namespace {

// What the tyre callback hands to every tyre in each step.
struct Controls {
    float torque = 0;
    float brake = 0;  // fraction of the largest brake acceleration
};
Controls gControls;

void driveTyres(const NewtonJoint *vehicle)
{
    for (void *t = NewtonVehicleGetFirstTireID(vehicle); t; t = NewtonVehicleGetNextTireID(vehicle, t)) {
        if (gControls.brake != 0) {
            const float a = NewtonVehicleTireCalculateMaxBrakeAcceleration(vehicle, t);
            NewtonVehicleTireSetBrakeAcceleration(vehicle, t, gControls.brake * a, a);
        }
        NewtonVehicleSetTireSteerAngle(vehicle, t, 0);
        NewtonVehicleSetTireTorque(vehicle, t, gControls.torque);
    }
}

std::vector<unsigned> gChassisIds;  // collision ids of the chassis side in mesh contacts
const NewtonBody *gChassis = nullptr;

int recordChassisId(const NewtonMaterial *m, const NewtonContact *)
{
    gChassisIds.push_back(NewtonMaterialGetBodyCollisionID(m, gChassis));
    return 1;
}

class Vehicles : public KitWorld {
protected:
    NewtonBody *chassis = nullptr;
    NewtonJoint *vehicle = nullptr;
    // Tyre positions in the body frame: right front, left front, right rear, left rear.
    const float tyrePlaces[4][3] = {{-0.9f, -0.3f, 1.4f}, {0.9f, -0.3f, 1.4f}, {-0.9f, -0.3f, -1.4f}, {0.9f, -0.3f, -1.4f}};

    void SetUp() override
    {
        KitWorld::SetUp();
        gControls = Controls();
        gChassisIds.clear();
        NewtonMaterialSetCollisionCallback(world, objectGroup, meshGroup, nullptr, nullptr, recordChassisId, nullptr);
    }

    // A chassis box 2 x 0.6 x 4 of mass 100 as the engine builds it, with tyres at the given places.
    void build(int tyreCount)
    {
        float m[16];
        translation(m, 0, 0.75f, 0);
        NewtonCollision *box = NewtonCreateBox(world, 2, 0.6f, 4, nullptr);
        chassis = NewtonCreateBody(world, box);
        gChassis = chassis;
        NewtonBodySetMatrix(chassis, m);
        NewtonBodySetMaterialGroupID(chassis, objectGroup);
        float inertia[3], origin[3];
        NewtonConvexCollisionCalculateInertialMatrix(box, inertia, origin);
        NewtonReleaseCollision(world, box);
        NewtonBodySetMassMatrix(chassis, 100, 100 * inertia[0], 100 * inertia[1], 100 * inertia[2]);
        const float com[3] = {0, -0.27f, 0};
        NewtonBodySetCentreOfMass(chassis, com);
        NewtonBodySetAutoFreeze(chassis, 0);
        NewtonBodySetForceAndTorqueCallback(chassis, gravity);
        const float up[3] = {0, 1, 0};
        vehicle = NewtonConstraintCreateVehicle(world, up, chassis);
        NewtonBodySetLinearDamping(chassis, 0);
        NewtonVehicleSetTireCallback(vehicle, driveTyres);
        // The tyre bone of box size (0.3, 0.8, 0.8).
        const float radius = 0.4f, length = 0.8f, spring = 1960 / length, shock = std::sqrt(spring);
        for (int i = 0; i < tyreCount; i++) {
            const float local[16] = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, tyrePlaces[i][0], tyrePlaces[i][1], tyrePlaces[i][2], 1};
            const float pin[3] = {0, 0, 1};
            ASSERT_NE(NewtonVehicleAddTire(vehicle, local, pin, 0.02f * 100, 0.3f, radius, shock, spring, length, nullptr, 100),
                      nullptr);
        }
        NewtonVehicleReset(vehicle);
    }

    int tyreCount()
    {
        int n = 0;
        for (void *t = NewtonVehicleGetFirstTireID(vehicle); t; t = NewtonVehicleGetNextTireID(vehicle, t))
            n++;
        return n;
    }
};

TEST_F(Vehicles, StandsOnItsSprungTyres)
{
    build(4);
    run(5.0f);
    EXPECT_LT(speed(chassis), 0.01f) << "a parked vehicle is still";
    const Matrix body = bodyMatrix(chassis);
    int i = 0;
    for (void *t = NewtonVehicleGetFirstTireID(vehicle); t; t = NewtonVehicleGetNextTireID(vehicle, t), i++) {
        float tyre[16];
        NewtonVehicleGetTireMatrix(vehicle, t, tyre);
        // The wheel centre rose from its free hanging place by the static sag, length / 16.
        EXPECT_NEAR(tyre[13] - body.m[13] - tyrePlaces[i][1], 0.05f, 0.01f) << "tyre " << i;
        EXPECT_NEAR(tyre[13], 0.4f, 0.01f) << "tyre " << i << " stands on the level";
        // R^T * tyre * F of a level chassis at rest has no rotation.
        float posed[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
        const float f[16] = {0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 0, 1};
        float rt[9];
        for (int c = 0; c < 3; c++)
            for (int r = 0; r < 3; r++) {
                rt[c * 3 + r] = 0;
                for (int k = 0; k < 3; k++)
                    rt[c * 3 + r] += body.m[r * 4 + k] * tyre[c * 4 + k];
            }
        for (int c = 0; c < 3; c++)
            for (int r = 0; r < 3; r++) {
                posed[c * 4 + r] = 0;
                for (int k = 0; k < 3; k++)
                    posed[c * 4 + r] += rt[k * 3 + r] * f[c * 4 + k];
            }
        float angles[3];
        NewtonGetEulerAngle(posed, angles);
        for (float a : angles)
            EXPECT_NEAR(a, 0.0f, 1e-3f) << "tyre " << i;
    }
    ASSERT_FALSE(gChassisIds.empty());
    for (unsigned id : gChassisIds)
        EXPECT_EQ(id, 100u);
}

TEST_F(Vehicles, TorqueDrivesForwardAndTheBrakeStopsIt)
{
    build(4);
    run(1.0f);
    const float startZ = bodyMatrix(chassis).m[14];
    gControls.torque = 20;  // 50 N per tyre: 2 m/s^2
    run(1.0f);
    EXPECT_GT(bodyMatrix(chassis).m[14], startZ + 0.5f);

    gControls.torque = 0;
    const float fast[3] = {0, 0, 10};
    NewtonBodySetVelocity(chassis, fast);
    gControls.brake = 1;
    run(1.5f);
    EXPECT_LT(speed(chassis), 0.1f);
}

std::vector<const NewtonBody *> gStopped;
void noteStopped(const NewtonBody *body) { gStopped.push_back(body); }

// A chassis given inertias near the smallest float takes its tyres' contact impulses as NaN spins,
// and Bullet's vehicle update turns the wheels NaN before the sub-step: the pass after it puts the
// chassis back with its wheels as they were, and names it, so no tyre matrix reads NaN. Rows: the
// inertias of sweep seed 2102's car (none about y), and the smallest normal inertia on every axis.
TEST_F(Vehicles, AChassisPutBackKeepsFiniteWheels)
{
    const struct {
        const char *name;
        float ixx, iyy, izz;
    } rows[] = {
        {"tiny about x and z", 1.2e-38f, 0, 1e-20f},
        {"smallest normal about every axis", 1.2e-38f, 1.2e-38f, 1.2e-38f},
    };
    NewtonSetBodyStoppedCallback(world, noteStopped);
    for (const auto &row : rows) {
        build(4);
        run(0.5f);
        NewtonBodySetMassMatrix(chassis, 100, row.ixx, row.iyy, row.izz);
        const float v[3] = {-3.8f, -5, 1000};
        NewtonBodySetVelocity(chassis, v);
        gControls.torque = 1000;
        std::vector<Matrix> before;
        for (void *t = NewtonVehicleGetFirstTireID(vehicle); t; t = NewtonVehicleGetNextTireID(vehicle, t)) {
            before.emplace_back();
            NewtonVehicleGetTireMatrix(vehicle, t, before.back().m);
        }
        gStopped.clear();
        NewtonUpdate(world, 0.01f);
        EXPECT_EQ(gStopped, std::vector<const NewtonBody *>{chassis}) << row.name;
        for (int k = 0; k < 3; k++, NewtonUpdate(world, 0.01f)) {
            size_t i = 0;
            for (void *t = NewtonVehicleGetFirstTireID(vehicle); t; t = NewtonVehicleGetNextTireID(vehicle, t), i++) {
                float tyre[16];
                NewtonVehicleGetTireMatrix(vehicle, t, tyre);
                for (int e = 0; e < 16; e++)
                    EXPECT_EQ(tyre[e], before[i].m[e]) << row.name << ", update " << k << ", tyre " << i << " [" << e << "]";
            }
        }
        NewtonDestroyBody(world, chassis);
    }
}

TEST_F(Vehicles, TwoTyreBonesGiveTwoTyres)
{
    build(2);
    EXPECT_EQ(tyreCount(), 2);
    NewtonVehicleRemoveTire(vehicle, NewtonVehicleGetFirstTireID(vehicle));
    EXPECT_EQ(tyreCount(), 1);
    NewtonDestroyBody(world, chassis);  // takes the vehicle with it
    EXPECT_EQ(NewtonVehicleGetFirstTireID(vehicle), nullptr);
    NewtonDestroyJoint(world, vehicle);
}

}  // namespace

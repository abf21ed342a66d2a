// Vehicles: the tyres come from the wheel bones, one vehicle per object, a tyre without radius is
// left out; driven on a flat floor the car keeps its line, its wheel bones turn with the tyres,
// braking stops it and steering the front tyres turns it.
#include <cmath>
#include <cstring>

#include "model/model_records.h"
#include "physics/vehicle.h"
#include "scene/scene_fixture.h"
#include "script_models.h"

namespace {

class Vehicles : public SceneTest {
protected:
    Human *car = nullptr;

    void SetUp() override
    {
        SceneTest::SetUp();
        ASSERT_TRUE(CopyScriptModel(app, "car.wtf"));
        // A static floor whose top is y 0, in the level's group.
        const float below[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -0.5f, 0, 1};
        NewtonCollision *box = NewtonCreateBox(nWorld, 200, 1, 200, below);
        NewtonBody *floor = NewtonCreateBody(nWorld, box);
        NewtonReleaseCollision(nWorld, box);
        NewtonBodySetMaterialGroupID(floor, gNewtonMeshMaterial);
        car = qvx7_AddHuman("car.wtf", kShapeBox);
        ASSERT_NE(car, nullptr);
    }

    static void Steps(int n)
    {
        for (int i = 0; i < n; i++) NewtonUpdate(nWorld, 0.02f);
    }

    std::vector<const Bone *> Tyres() const
    {
        std::vector<const Bone *> bones;
        for (void *t = NewtonVehicleGetFirstTireID(car->vehicle); t; t = NewtonVehicleGetNextTireID(car->vehicle, t))
            bones.push_back(static_cast<const Bone *>(NewtonVehicleGetTireUserData(car->vehicle, t)));
        return bones;
    }

    Bone *BoneNamed(const char *name) const
    {
        for (uint32_t b = 0; b <= car->model->numBones; b++)
            if (strcmp(car->model->bones[b].name, name) == 0) return &car->model->bones[b];
        return nullptr;
    }

    void SetEveryTyre(float Bone::*field, float value) const
    {
        for (uint32_t b = 1; b <= car->model->numBones; b++) car->model->bones[b].*field = value;
    }

    float Speed() const
    {
        float v[3];
        NewtonBodyGetVelocity(car->body, v);
        return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    }
};

TEST_F(Vehicles, TyresHangOnTheWheelBonesInTheirOrderAndAVehicleIsMadeOnce)
{
    qvx7_TurnObjectIntoVehicle(car);
    ASSERT_NE(car->vehicle, nullptr);
    const NewtonJoint *first = car->vehicle;
    qvx7_TurnObjectIntoVehicle(car);
    EXPECT_EQ(car->vehicle, first);
    const std::vector<const Bone *> tyres = Tyres();
    ASSERT_EQ(tyres.size(), 4u);
    const char *names[4] = {"RightFrontWheel", "LeftFrontWheel", "RightRearWheel", "LeftRearWheel"};
    for (int k = 0; k < 4; k++) EXPECT_STREQ(tyres[k]->name, names[k]);
    EXPECT_EQ(car->gravityFactor, 1.0f);

    qvx7_UnvehicleObject(car);
    EXPECT_EQ(car->vehicle, nullptr);
    qvx7_UnvehicleObject(car);  // no vehicle: nothing

    // A wheel whose box gives it no radius gets no tyre (its spring would be infinite).
    BoneNamed("LeftRearWheel")->boxSize[1] = 0;
    qvx7_TurnObjectIntoVehicle(car);
    EXPECT_EQ(Tyres().size(), 3u);
    Steps(20);
    EXPECT_TRUE(std::isfinite(gObjects[0].position[1]));
}

TEST_F(Vehicles, DrivenForwardItKeepsItsLineItsWheelsTurnAndBrakingStopsIt)
{
    qvx7_TurnObjectIntoVehicle(car);
    Steps(100);  // settles on its springs
    EXPECT_LT(Speed(), 0.05f);
    const float start[3] = {car->position[0], car->position[1], car->position[2]};
    const float startYaw = car->rotation[1];
    EXPECT_GT(start[1], -0.2f);

    SetEveryTyre(&Bone::tyreTorque, 0.2f);
    Steps(25);
    const float rolled = BoneNamed("RightRearWheel")->rotation[0] + BoneNamed("RightRearWheel")->rotation[2];
    Steps(125);
    const float dx = car->position[0] - start[0], dz = car->position[2] - start[2];
    EXPECT_GT(std::fabs(dz), 3.0f) << "it drives along its length";
    EXPECT_LT(std::fabs(dx), 0.05f * std::fabs(dz)) << "and keeps a straight line";
    EXPECT_LT(std::fabs(car->rotation[1] - startYaw), 2.0f);
    EXPECT_NEAR(car->position[1], start[1], 0.1f);
    const Bone *wheel = BoneNamed("RightRearWheel");
    EXPECT_NE(wheel->rotation[0] + wheel->rotation[2], rolled) << "the wheel bone turns with its tyre";

    SetEveryTyre(&Bone::tyreTorque, 0);
    SetEveryTyre(&Bone::tyreBrake, 1);
    Steps(250);
    EXPECT_LT(Speed(), 0.05f);
    const float stopped = car->position[2];
    Steps(25);
    EXPECT_NEAR(car->position[2], stopped, 0.01f);
}

TEST_F(Vehicles, SteeredFrontTyresTurnTheCarAndTheirBones)
{
    qvx7_TurnObjectIntoVehicle(car);
    Steps(100);
    const float startYaw = car->rotation[1];
    SetEveryTyre(&Bone::tyreTorque, 0.2f);
    BoneNamed("RightFrontWheel")->tyreSteer = 0.3f;
    BoneNamed("LeftFrontWheel")->tyreSteer = 0.3f;
    Steps(150);
    EXPECT_GT(std::fabs(car->rotation[1] - startYaw), 10.0f) << "the car turns";
    // The steered wheel's bone is turned about the vertical against the rear wheel's.
    const Bone *front = BoneNamed("RightFrontWheel"), *rear = BoneNamed("RightRearWheel");
    const float frontAxle[3] = {front->worldMatrix[8], front->worldMatrix[9], front->worldMatrix[10]};
    const float rearAxle[3] = {rear->worldMatrix[8], rear->worldMatrix[9], rear->worldMatrix[10]};
    const float cosine = frontAxle[0] * rearAxle[0] + frontAxle[1] * rearAxle[1] + frontAxle[2] * rearAxle[2];
    EXPECT_NEAR(cosine, std::cos(0.3f), 0.02f);
}

}  // namespace

// A physics world made as the engine makes it, with a flat level and gravity, for the kit tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "kit_level.h"
#include "platform/physics/physics_kit.h"

namespace kit {

const float kPi = 3.14159265358979f;
const float kDeg = kPi / 180.0f;

// Calls per body, filled by the callbacks below.
inline std::map<const NewtonBody *, int> &forceCalls()
{
    static std::map<const NewtonBody *, int> calls;
    return calls;
}
inline std::map<const NewtonBody *, int> &transformCalls()
{
    static std::map<const NewtonBody *, int> calls;
    return calls;
}

// Gravity of -9.8 on y times the body's mass.
inline void gravity(const NewtonBody *body)
{
    float mass, ixx, iyy, izz;
    NewtonBodyGetMassMatrix(body, &mass, &ixx, &iyy, &izz);
    const float force[3] = {0, -9.8f * mass, 0};
    NewtonBodySetForce(body, force);
    forceCalls()[body]++;
}

inline void countTransform(const NewtonBody *body) { transformCalls()[body]++; }

inline void identity(float *m)
{
    for (int i = 0; i < 16; i++)
        m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

inline void translation(float *m, float x, float y, float z)
{
    identity(m);
    m[12] = x;
    m[13] = y;
    m[14] = z;
}

struct Matrix {
    float m[16];
};

inline Matrix bodyMatrix(const NewtonBody *b)
{
    Matrix r;
    NewtonBodyGetMatrix(b, r.m);
    return r;
}

inline float speed(const NewtonBody *b)
{
    float v[3];
    NewtonBodyGetVelocity(b, v);
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

// World with groups 0 (mesh), 1 (object), 2 (particle), 3 (ragdoll), solver 2, friction 1, and
// a level of 20 x 20 unit squares at y = 0 around the origin in group 0.
class KitWorld : public ::testing::Test {
protected:
    NewtonWorld *world = nullptr;
    NewtonBody *level = nullptr;
    int meshGroup = 0, objectGroup = 0, particleGroup = 0, ragdollGroup = 0;

    void SetUp() override
    {
        forceCalls().clear();
        transformCalls().clear();
        world = NewtonCreate(nullptr, nullptr);
        const float lo[3] = {-10000, -10000, -10000}, hi[3] = {10000, 10000, 10000};
        NewtonSetWorldSize(world, lo, hi);
        NewtonSetSolverModel(world, 2);
        NewtonSetFrictionModel(world, 1);
        meshGroup = NewtonMaterialGetDefaultGroupID(world);
        objectGroup = NewtonMaterialCreateGroupID(world);
        particleGroup = NewtonMaterialCreateGroupID(world);
        ragdollGroup = NewtonMaterialCreateGroupID(world);
        level = makeGridLevel(world, 20, 1.0f);
    }

    void TearDown() override { NewtonDestroy(world); }

    // A dynamic body of the given collision at the given matrix, with gravity and counters.
    NewtonBody *drop(NewtonCollision *c, const float *matrix, float mass = 1.0f, int group = -1)
    {
        NewtonBody *b = NewtonCreateBody(world, c);
        NewtonReleaseCollision(world, c);
        NewtonBodySetMatrix(b, matrix);
        NewtonBodySetMaterialGroupID(b, group < 0 ? objectGroup : group);
        NewtonBodySetMassMatrix(b, mass, mass / 6, mass / 6, mass / 6);
        NewtonBodySetForceAndTorqueCallback(b, gravity);
        NewtonBodySetTransformCallback(b, countTransform);
        return b;
    }

    NewtonBody *dropBox(float x, float y, float z, float edge = 1.0f, int group = -1)
    {
        float m[16];
        translation(m, x, y, z);
        return drop(NewtonCreateBox(world, edge, edge, edge, nullptr), m, 1.0f, group);
    }

    void run(float seconds, float step = 0.01f)
    {
        for (int i = 0; i < (int)std::lround(seconds / step); i++)
            NewtonUpdate(world, step);
    }
};

}  // namespace kit

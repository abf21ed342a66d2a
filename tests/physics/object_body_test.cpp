// Object bodies: the force callback's gravity, shape rebuilds with their smallest box and the up
// vector, a model without size, and what placing an object tells its pose.
#include <cmath>

#include "model/bones/bone_posing.h"
#include "model/bones/pose_inputs.h"
#include "model/model_records.h"
#include "physics/object_body.h"
#include "scene/scene_fixture.h"

namespace {

using ObjectBodies = SceneTest;

// The body's box from the closest points of its collision to a far probe on each axis.
float ExtentAlong(const Human &o, int axis)
{
    NewtonCollision *probe = NewtonCreateSphere(nWorld, 0.01f, 0.01f, 0.01f, nullptr);
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    m[12 + axis] = 100;
    float a[3], b[3], n[3];
    float placed[16];
    NewtonBodyGetMatrix(o.body, placed);
    for (int k = 0; k < 3; k++) m[12 + k] += placed[12 + k];
    NewtonCollisionClosestPoint(nWorld, o.collision, placed, probe, m, a, b, n);
    NewtonReleaseCollision(nWorld, probe);
    return a[axis] - placed[12 + axis];
}

TEST_F(ObjectBodies, GravityScalesWithTheMassAndAddsToTheForce)
{
    AddObjects(1);
    Human &o = gObjects[0];
    o.gravityFactor = 1;
    o.force[0] = 3;
    NewtonBodySetMassMatrix(o.body, 2, 1, 1, 1);
    const float start = o.position[1];
    NewtonUpdate(nWorld, 0.1f);
    float v[3];
    NewtonBodyGetVelocity(o.body, v);
    EXPECT_NEAR(v[1], -9.8f * 0.1f, 0.05f);  // force (3, -19.6, 0) on mass 2
    EXPECT_NEAR(v[0], 1.5f * 0.1f, 0.05f);
    EXPECT_LT(gObjects[0].position[1], start);  // the transform callback wrote the placement back
}

TEST_F(ObjectBodies, RebuildsKeepTheUpVectorAndNeverMakeABoxThinnerThanATenth)
{
    AddObjects(1);
    Human &o = gObjects[0];
    const float pin[3] = {0, 0, 1};
    o.upVectorJoint = NewtonConstraintCreateUpVector(nWorld, pin, o.body);
    o.collisionScale[0] = 0.05f;
    o.collisionScale[2] = 0.05f;
    o.collisionScale[1] = 2;
    qvx7_RedoObjectCollision(&o);
    ASSERT_NE(o.upVectorJoint, nullptr);
    float kept[3];
    NewtonUpVectorGetPin(o.upVectorJoint, kept);
    EXPECT_FLOAT_EQ(kept[2], 1.0f);
    EXPECT_NEAR(ExtentAlong(o, 0), 0.5f + 0.05f, 0.01f);  // centre 0.5, half of 0.1
    EXPECT_NEAR(ExtentAlong(o, 1), 0.5f + 1.0f, 0.01f);   // centre 0.5, half of 2
}

TEST_F(ObjectBodies, AModelWithoutSizeGetsAnEmptyBoxTheWorldTolerates)
{
    WriteFile(app.model("dot.wtf"), "Quorvex Mdl\n0\n#Author: tests\n#Date: today\n#Notes: none\n#PNG: 0\n\n"
                                    "#Bones:\n0\n#Vertices:\n1\n0,0,0,0\n#Paths:\n0\n#Groups:\n0\n#BoneOrientations:\n0\n"
                                    "#Edges:\n0\n#Materials:\n0\n#Animations:\n0\n");
    Human *o = qvx7_AddHuman("dot.wtf", kShapeBox);
    ASSERT_NE(o, nullptr);
    o->gravityFactor = 1;
    for (int i = 0; i < 10; i++) NewtonUpdate(nWorld, 0.02f);
    EXPECT_TRUE(std::isfinite(gObjects[0].position[1]));
}

// Placing an object, from its script values or from its body, tells its pose when the object moved: a
// moved or falling object is posed anew, one written again where it stands keeps its pose. (A matrix
// made from angles and read back may differ in its last bits, which is a move like any other.)
TEST_F(ObjectBodies, PlacementsTellThePoseWhetherTheObjectMoved)
{
    AddObjects(1);
    Human &o = gObjects[0];
    qvx7_GetEntityPosAndAnglesFromMatrix(o.entity);  // as a script reading its place does
    qvx7_SetEntityMatrixFromAnglesAndPos(o.entity);
    qvx7_PoseObjectModel(o.model);
    ASSERT_TRUE(qvx7_PoseInputsUnchanged(o.model, o.worldMatrix));
    qvx7_SetEntityMatrixFromAnglesAndPos(o.entity);
    EXPECT_TRUE(qvx7_PoseInputsUnchanged(o.model, o.worldMatrix));

    o.position[0] += 2;
    qvx7_SetEntityMatrixFromAnglesAndPos(o.entity);
    EXPECT_FALSE(qvx7_PoseInputsUnchanged(o.model, o.worldMatrix));
    qvx7_PoseObjectModel(o.model);
    EXPECT_EQ(o.model->bones[0].worldMatrix[12], o.worldMatrix[12]);

    o.gravityFactor = 1;
    NewtonUpdate(nWorld, 0.1f);  // the transform callback writes the fall back
    EXPECT_FALSE(qvx7_PoseInputsUnchanged(o.model, o.worldMatrix));
    qvx7_PoseObjectModel(o.model);
    EXPECT_EQ(o.model->bones[0].worldMatrix[13], o.worldMatrix[13]);
}

}  // namespace

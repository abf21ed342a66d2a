// Ragdolls of bone bodies.
#include "physics/ragdoll.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "model/bones/bone_posing.h"
#include "model/bones/pose_inputs.h"
#include "model/human.h"
#include "model/model_records.h"
#include "physics/object_body.h"
#include "physics/physics_globals.h"

static const float kGravity = -9.8f;
static const float kDegreesPerRadian = 57.29577951308232f;
static const float kConeLimit = 0.39269908f;   // pi / 8
static const float kTightLimit = 0.08726402f;  // about 5 degrees

/*
==============================================================================
Matrix helpers (column order, rotation in 0-2, 4-6, 8-10, translation in 12-14)
==============================================================================
*/

// out = R(m) v
static void Rotate(const float m[16], const float v[3], float out[3])
{
    for (int a = 0; a < 3; a++) out[a] = m[a] * v[0] + m[4 + a] * v[1] + m[8 + a] * v[2];
}

// out = R(m)^T v
static void RotateBack(const float m[16], const float v[3], float out[3])
{
    for (int a = 0; a < 3; a++) out[a] = m[4 * a] * v[0] + m[4 * a + 1] * v[1] + m[4 * a + 2] * v[2];
}

// The box of a bone's rest pose: corner 4 (the minimum) to corner 2 (the maximum).
static bool RestBoxesOverlap(const Bone &a, const Bone &b)
{
    for (int k = 0; k < 3; k++)
        if (a.boxCorners[4][k] > b.boxCorners[2][k] || b.boxCorners[4][k] > a.boxCorners[2][k]) return false;
    return true;
}

/*
==============================================================================
Tight joints
==============================================================================
*/

static bool RightAndLeft(const Bone &a, const Bone &b)
{
    return (a.name[0] == 'r' && b.name[0] == 'l') || (a.name[0] == 'l' && b.name[0] == 'r');
}

void qvx7_PrintBoneIntersections(Model *m)
{
    for (uint32_t i = 0; i <= m->numBones; i++) {
        Bone &bi = m->bones[i];
        bi.tightJoint = 0;
        if (bi.numVertices <= 1) {
            bi.tightJoint = 1;
            continue;
        }
        for (uint32_t j = i + 1; j <= m->numBones; j++) {
            Bone &bj = m->bones[j];
            if (bj.tightJoint || !RestBoxesOverlap(bi, bj)) continue;
            if (bj.parent == (int32_t)i || bi.parent == (int32_t)j) continue;
            const uint32_t t = bi.depth < bj.depth ? i : j;
            if (m->bones[t].numChildren == 0 || RightAndLeft(bi, bj)) continue;
            m->bones[t].tightJoint = 1;
            if (t == i) break;
        }
    }
}

/*
==============================================================================
Pose and bodies
==============================================================================
*/

// The body sits at the bone's box centre: body = world matrix with the turned box centre added.
static void BodyFromBoneMatrix(const Bone &bone, const float world[16], float body[16])
{
    float centre[3];
    memcpy(body, world, 16 * sizeof(float));
    Rotate(world, bone.boxCentre, centre);
    for (int a = 0; a < 3; a++) body[12 + a] += centre[a];
}

static void BoneMatrixFromBody(const Bone &bone, const float body[16], float world[16])
{
    float centre[3];
    memcpy(world, body, 16 * sizeof(float));
    Rotate(body, bone.boxCentre, centre);
    for (int a = 0; a < 3; a++) world[12 + a] -= centre[a];
}

// Every bone body at its bone's world matrix. The world refuses a place beyond its limits, and the
// body then stays where it was made: the bone is drawn where its body is, so that the ragdoll
// written back into the pose later is the one shown.
static void PlaceBodiesAtBones(Model *m)
{
    for (uint32_t b = 0; b <= m->numBones; b++) {
        Bone &bone = m->bones[b];
        if (!bone.body) continue;
        float body[16], placed[16];
        BodyFromBoneMatrix(bone, bone.worldMatrix, body);
        NewtonBodySetMatrix(bone.body, body);
        NewtonBodyGetMatrix(bone.body, placed);
        if (memcmp(placed, body, sizeof body) != 0) BoneMatrixFromBody(bone, placed, bone.worldMatrix);
    }
}

/*
==============================================================================
Building
==============================================================================
*/

// The joint's pin: the bone's longest box axis (x unless y or z is strictly the longest), turned
// by the owner's rotation and the bone's rest rotation.
static void WorldPin(const Human *o, const Bone &bone, float pin[3])
{
    const float *s = bone.boxSize;
    float local[3] = {1, 0, 0};
    if (s[1] > s[0] && s[1] > s[2]) local[0] = 0, local[1] = 1;
    if (s[2] > s[0] && s[2] > s[1]) local[0] = 0, local[2] = 1;
    float rest[3];
    Rotate(bone.restMatrix, local, rest);
    Rotate(o->worldMatrix, rest, pin);
}

static NewtonBody *MakeBoneBody(const Human *o, Bone &bone, float mass)
{
    NewtonCollision *shape = NewtonCreateBox(nWorld, bone.boxSize[0], bone.boxSize[1], bone.boxSize[2], bone.restMatrix);
    if (bone.tightJoint && bone.flexible) {
        NewtonReleaseCollision(nWorld, shape);
        shape = NewtonCreateNull(nWorld);
    }
    NewtonBody *body = NewtonCreateBody(nWorld, shape);
    NewtonReleaseCollision(nWorld, shape);
    float place[16], centre[3];
    memcpy(place, o->worldMatrix, sizeof place);
    Rotate(o->worldMatrix, bone.boxCentre, centre);
    for (int a = 0; a < 3; a++) place[12 + a] = o->worldMatrix[12 + a] + centre[a];
    float inertia[3];
    qvx7_BoxInertia(mass, bone.boxSize, inertia);
    NewtonBodySetMassMatrix(body, mass, inertia[0], inertia[1], inertia[2]);
    NewtonBodySetMatrix(body, place);
    NewtonBodySetUserData(body, &bone);
    NewtonBodySetForceAndTorqueCallback(body, qvx7_RagdollGravity);
    NewtonBodySetTransformCallback(body, qvx7_RagdollTransform);
    NewtonBodySetMaterialGroupID(body, gNewtonRagdollMaterial);
    NewtonBodySetAutoFreeze(body, 1);
    return body;
}

static void JoinToParent(const Human *o, Bone &bone, NewtonBody *body, const NewtonBody *parent)
{
    if (!bone.flexible) return;
    float pivot[3], pin[3];
    Rotate(o->worldMatrix, bone.position, pivot);
    for (int a = 0; a < 3; a++) pivot[a] += o->worldMatrix[12 + a];
    WorldPin(o, bone, pin);
    bone.joint = NewtonConstraintCreateBall(nWorld, pivot, body, parent);
    NewtonBallSetConeLimits(bone.joint, pin, kConeLimit, kConeLimit);
    if (bone.tightJoint) NewtonBallSetConeLimits(bone.joint, pin, kTightLimit, kTightLimit);
}

// Builds the bone's body (bone 0 always; another bone when its ragdollBody flag is set) jointed to
// the nearest ancestor's body, then the bodies of its children. The depth guard ends a tree with a
// cycle.
static void RecursiveRagDollBuild(const Human *o, Model *m, uint32_t b, NewtonBody *parent, float mass, uint32_t depth)
{
    Bone &bone = m->bones[b];
    NewtonBody *passOn = parent;
    if (b == 0) bone.ragdollBody = 1;
    if (!parent || bone.ragdollBody) {
        bone.body = MakeBoneBody(o, bone, mass);
        if (b != 0 && parent) JoinToParent(o, bone, bone.body, parent);
        passOn = bone.body;
    }
    if (depth >= m->numBones) return;
    for (uint32_t c = 0; c < bone.numChildren; c++)
        if (bone.children[c] <= m->numBones) RecursiveRagDollBuild(o, m, bone.children[c], passOn, mass, depth + 1);
}

void qvx7_BuildRagdoll(Human *o)
{
    qvx7_PoseModelForReading(o->model);
    Model *m = o->model;
    NewtonCollision *none = NewtonCreateNull(nWorld);
    NewtonBodySetCollision(o->body, none);
    NewtonReleaseCollision(nWorld, none);
    const float still[3] = {0, 0, 0};
    NewtonBodySetVelocity(o->body, still);
    NewtonBodySetOmega(o->body, still);
    float mass = 1.0f, ixx, iyy, izz;
    NewtonBodyGetMassMatrix(o->body, &mass, &ixx, &iyy, &izz);
    // A ragdoll rebuilt for a new size or shape stays where its bodies left the bones. The owner's
    // matrix is no start for it: while a ragdoll, the owner reads its place from the root bone's
    // body, so posing from it would move the bones by the root box's centre at every rebuild.
    const bool rebuilt = m->bonesFromPhysics && m->bones && m->bones[0].body;
    // Bones without a body hang from their parents' bodies: posed now, a bone given a body starts
    // where it is drawn.
    if (rebuilt) qvx7_PoseObjectModel(m);
    qvx7_DestroyRagdoll(m);
    if (!m->bones) return;
    qvx7_PrintBoneIntersections(m);
    RecursiveRagDollBuild(o, m, 0, nullptr, mass, 0);
    if (rebuilt) {
        PlaceBodiesAtBones(m);
        return;
    }
    m->bonesFromPhysics = 0;
    qvx7_ApplySceletonToRagdoll(m);
    m->bonesFromPhysics = 1;
}

void qvx7_ApplySceletonToRagdoll(Model *m)
{
    qvx7_PoseModelForReading(m);
    if (!m->bones) return;
    Human *owner = qvx7_ModelOwnerObject(m);
    if (owner && owner->model == m) qvx7_UpdateModelBoneWCs(owner);
    PlaceBodiesAtBones(m);
}

// The nearest ancestor of bone b that has a body; bone 0 when none below it has one.
static const Bone &AncestorWithBody(const Model *m, uint32_t b)
{
    uint32_t k = b;
    for (uint32_t steps = 0; steps <= m->numBones && k != 0; steps++) {
        const int32_t p = m->bones[k].parent;
        k = p >= 0 && (uint32_t)p <= m->numBones ? (uint32_t)p : 0;
        if (m->bones[k].body) return m->bones[k];
    }
    return m->bones[0];
}

// Whether an offset worked out from the bodies lies within two float steps (at the bodies' places) of the
// one the bone has: the bodies then lie where that offset puts them, and the sums' rounding, written
// back, would move the bone a step at every switch, always the same way.
static bool WithinPlaceStep(const float worked[3], const float kept[3], const float P[16], const float B[16])
{
    float largest = 0;
    for (int a = 12; a < 15; a++) largest = std::max({largest, std::fabs(P[a]), std::fabs(B[a])});
    const float step = 2 * (std::nextafter(largest, INFINITY) - largest);
    for (int a = 0; a < 3; a++)
        if (!(std::fabs(worked[a] - kept[a]) <= step)) return false;
    return true;
}

// A bone's rotation and offset relative to the body of its nearest ancestor with one; an offset the
// bodies lie at already is kept (WithinPlaceStep).
static void WriteBackBone(const Model *m, Bone &bone)
{
    const Bone &ancestor = AncestorWithBody(m, (uint32_t)(&bone - m->bones));
    float P[16], B[16], L[16];
    NewtonBodyGetMatrix(ancestor.body, P);
    NewtonBodyGetMatrix(bone.body, B);
    // L = P^T B with P transposed as a whole: its rotation is R_P^T R_B, its translation R_P^T t_B.
    for (int c = 0; c < 4; c++)
        for (int r = 0; r < 4; r++)
            L[4 * c + r] = P[4 * r] * B[4 * c] + P[4 * r + 1] * B[4 * c + 1] + P[4 * r + 2] * B[4 * c + 2] +
                           P[4 * r + 3] * B[4 * c + 3];
    float angles[3];
    NewtonGetEulerAngle(L, angles);
    for (int a = 0; a < 3; a++) angles[a] *= kDegreesPerRadian;
    qvx7_SetBoneRotation(&bone, angles);
    const Bone &parent = m->bones[bone.parent >= 0 && (uint32_t)bone.parent <= m->numBones ? bone.parent : 0];
    const float moved[3] = {B[12] - P[12], B[13] - P[13], B[14] - P[14]};
    const float toCentre[3] = {bone.boxCentre[0] - bone.position[0], bone.boxCentre[1] - bone.position[1],
                               bone.boxCentre[2] - bone.position[2]};
    float back[3], turned[3];
    RotateBack(P, moved, back);
    Rotate(L, toCentre, turned);
    float offset[3];
    for (int a = 0; a < 3; a++) offset[a] = back[a] - turned[a] - (bone.position[a] - parent.boxCentre[a]);
    if (!WithinPlaceStep(offset, bone.offset, P, B)) qvx7_SetBoneOffset(&bone, offset);
}

void qvx7_ApplyRagdollToSceleton(Model *m)
{
    qvx7_SettlePoses();
    if (!m->bones) return;
    qvx7_ForgetPoseInputs(m);  // the bones and the owner take the bodies' places
    for (uint32_t b = 1; b <= m->numBones; b++)
        if (m->bones[b].body) WriteBackBone(m, m->bones[b]);
    Bone &root = m->bones[0];
    if (!root.body) return;
    float body[16], M[16], angles[3];
    NewtonBodyGetMatrix(root.body, body);
    BoneMatrixFromBody(root, body, M);
    NewtonGetEulerAngle(M, angles);
    for (int a = 0; a < 3; a++) angles[a] *= kDegreesPerRadian;
    qvx7_SetBoneRotation(&root, angles);
    // The owner stands upright half the model's height above M's origin, and the root bone's offset
    // is what poses it at M again from there: world = T(place + position + offset) R T(-position) has
    // the translation of M when offset = R position - position - (0, half height, 0). An offset kept
    // from before (a script's, or one written by an earlier switch) would move the bones by it at
    // every switch.
    float turnedJoint[3];
    Rotate(M, root.position, turnedJoint);
    float rootOffset[3];
    for (int a = 0; a < 3; a++) rootOffset[a] = turnedJoint[a] - root.position[a];
    rootOffset[1] -= 0.5f * m->size[1];
    qvx7_SetBoneOffset(&root, rootOffset);
    Human *owner = qvx7_ModelOwnerObject(m);
    if (!owner) return;
    memcpy(owner->worldMatrix, M, sizeof M);
    memset(owner->rotation, 0, sizeof owner->rotation);
    owner->position[0] = M[12];
    owner->position[1] = M[13] + 0.5f * m->size[1];
    owner->position[2] = M[14];
    qvx7_SetEntityMatrixFromAnglesAndPos(owner->entity);
    // The pose written is posed from the owner from now on, so it keeps to the reach as any pose
    // does: bodies far apart (each within the world) could carry a bone past it.
    const uint8_t fromPhysics = m->bonesFromPhysics;
    m->bonesFromPhysics = 0;
    qvx7_RestBonesBeyondReach(owner);
    m->bonesFromPhysics = fromPhysics;
}

void qvx7_DestroyRagdoll(Model *m)
{
    if (!m->bones) return;
    for (uint32_t b = 0; b <= m->numBones; b++) {
        Bone &bone = m->bones[b];
        if (bone.body) NewtonDestroyBody(nWorld, bone.body);
        bone.body = nullptr;
        bone.joint = nullptr;
    }
}

/*
==============================================================================
Callbacks
==============================================================================
*/

void qvx7_RagdollGravity(const NewtonBody *body)
{
    float mass, ixx, iyy, izz;
    NewtonBodyGetMassMatrix(body, &mass, &ixx, &iyy, &izz);
    const float force[3] = {0, kGravity * mass, 0}, torque[3] = {0, 0, 0};
    NewtonBodySetForce(body, force);
    NewtonBodySetTorque(body, torque);
}

void qvx7_RagdollTransform(const NewtonBody *body)
{
    qvx7_SettlePoses();
    Bone *bone = static_cast<Bone *>(NewtonBodyGetUserData(body));
    if (!bone) return;
    float m[16];
    NewtonBodyGetMatrix(body, m);
    BoneMatrixFromBody(*bone, m, bone->worldMatrix);
    qvx7_ForgetPoseInputs(bone->model);
}

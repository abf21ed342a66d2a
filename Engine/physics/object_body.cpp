// The rigid body of a placed object.
#include "physics/object_body.h"

#include <cmath>
#include <cstring>

#include "model/bones/bone_posing.h"
#include "model/bones/pose_inputs.h"
#include "model/model_bounds.h"
#include "model/model_cache.h"
#include "model/model_globals.h"
#include "model/model_records.h"
#include "physics/entity_matrix.h"
#include "physics/entity_records.h"
#include "physics/physics_globals.h"
#include "physics/ragdoll.h"
#include "physics/vehicle.h"
#include "runtime/loop/loop_globals.h"
#include "runtime/lua/lua_output.h"
#include "runtime/math/math_angles.h"
#include "runtime/math/math_scalar.h"

static const float kGravity = -9.8f;

void qvx7_BoxInertia(float mass, const float s[3], float inertia[3])
{
    inertia[0] = mass * 0.7f * (s[1] * s[1] + s[2] * s[2]) / 12.0f;
    inertia[1] = mass * 0.7f * (s[0] * s[0] + s[2] * s[2]) / 12.0f;
    inertia[2] = mass * 0.7f * (s[0] * s[0] + s[1] * s[1]) / 12.0f;
}

// Identity moved to the model's centre.
static void CentreOffset(const Model *model, float offset[16])
{
    memset(offset, 0, 16 * sizeof(float));
    offset[0] = offset[5] = offset[10] = offset[15] = 1.0f;
    offset[12] = model->centre[0];
    offset[13] = model->centre[1];
    offset[14] = model->centre[2];
}

void qvx7_CreateObjectBody(Human *o)
{
    const Model *m = o->model;
    float offset[16];
    CentreOffset(m, offset);
    float inertia[3] = {1.0f, 1.0f, 1.0f};
    switch (o->bodyShape) {
    case kShapeCylinder:
        o->collision = NewtonCreateCylinder(nWorld, 0.5f * m->size[1], m->size[0], offset);
        break;
    case kShapeSphere:
        o->collision = NewtonCreateSphere(nWorld, m->halfSize[0], m->halfSize[1], m->halfSize[2], offset);
        break;
    default:
        o->collision = NewtonCreateBox(nWorld, m->size[0], m->size[1], m->size[2], offset);
        qvx7_BoxInertia(1.0f, m->size, inertia);
        break;
    }
    o->body = NewtonCreateBodyWithMass(nWorld, o->collision, 1.0f, inertia[0], inertia[1], inertia[2]);
    NewtonBodySetUserData(o->body, o);
    qvx7_SetEntityMatrixFromAnglesAndPos(o->entity);
    NewtonBodySetMaterialGroupID(o->body, gNewtonObjectMaterial);
    NewtonBodySetForceAndTorqueCallback(o->body, qvx7_PhysicsApplyForceAndTorque);
    NewtonBodySetDestructorCallback(o->body, qvx7_PhysicsBodyDestructor);
    NewtonBodySetTransformCallback(o->body, qvx7_PhysicsSetTransform);
    NewtonBodySetPlaceHeldCallback(o->body, qvx7_PhysicsPlaceHeld);
    NewtonBodySetAutoFreeze(o->body, 1);
    NewtonWorldUnfreezeBody(nWorld, o->body);
}

void qvx7_DestroyObjectBody(Human *o)
{
    if (o->upVectorJoint) NewtonDestroyJoint(nWorld, o->upVectorJoint);
    o->upVectorJoint = nullptr;
    NewtonBodySetForceAndTorqueCallback(o->body, nullptr);
    NewtonBodySetDestructorCallback(o->body, nullptr);
    NewtonBodySetTransformCallback(o->body, nullptr);
    NewtonBodySetPlaceHeldCallback(o->body, nullptr);
    NewtonDestroyBody(nWorld, o->body);
    o->body = nullptr;
    if (o->collision) NewtonReleaseCollision(nWorld, o->collision);
    o->collision = nullptr;
}

// A compound of one box per bone that takes part, each tagged with its bone index.
static NewtonCollision *PerBoneCompound(const Model *m)
{
    NewtonCollision *parts[kMaxModelBones];
    int count = 0;
    for (uint32_t b = 0; b <= m->numBones && count < kMaxModelBones; b++) {
        const Bone &bone = m->bones[b];
        if (!bone.ragdollBody) continue;
        float offset[16];
        memcpy(offset, bone.restMatrix, sizeof offset);
        offset[12] = bone.boxCentre[0];
        offset[13] = bone.boxCentre[1];
        offset[14] = bone.boxCentre[2];
        parts[count] = NewtonCreateBox(nWorld, bone.boxSize[0], bone.boxSize[1], bone.boxSize[2], offset);
        NewtonConvexCollisionSetUserID(parts[count], b);
        count++;
    }
    NewtonCollision *compound = NewtonCreateCompoundCollision(nWorld, count, parts);
    for (int i = 0; i < count; i++) NewtonReleaseCollision(nWorld, parts[i]);
    return compound;
}

bool qvx7_ObjectBodyHasOwnMass(const Human *o, float massMatrix[4])
{
    NewtonBodyGetMassMatrix(o->body, &massMatrix[0], &massMatrix[1], &massMatrix[2], &massMatrix[3]);
    if (massMatrix[0] != 1.0f || o->bodyShape != kShapeBox) return true;
    // A made body's box is the model's size; one remade by a size or collision scale other than make's
    // (as a level load gives them) is the model's size times the scale, at least 0.1 a side.
    const Model *m = o->model;
    const float *k = o->collisionScale;
    bool remade = false;
    for (int a = 0; a < 3; a++) remade = remade || m->scale[a] != 1.0f || k[a] != 1.0f;
    float box[3], inertia[3];
    for (int a = 0; a < 3; a++) {
        const float side = m->size[a] * k[a];
        box[a] = !remade ? m->size[a] : side > 0.1f ? side : 0.1f;
    }
    qvx7_BoxInertia(1.0f, box, inertia);
    return memcmp(inertia, &massMatrix[1], sizeof inertia) != 0;
}

void qvx7_RedoObjectCollision(Human *o)
{
    float mass = 1.0f, inertia[3] = {1.0f, 1.0f, 1.0f};
    NewtonBodyGetMassMatrix(o->body, &mass, &inertia[0], &inertia[1], &inertia[2]);
    float pin[3];
    const bool hadUpVector = o->upVectorJoint != nullptr;
    if (hadUpVector) {
        NewtonUpVectorGetPin(o->upVectorJoint, pin);
        NewtonDestroyJoint(nWorld, o->upVectorJoint);
        o->upVectorJoint = nullptr;
    }
    const Model *m = o->model;
    if (m->bonesFromPhysics) {
        qvx7_BuildRagdoll(o);
        return;
    }
    NewtonReleaseCollision(nWorld, o->collision);
    if (o->perBoneCollision) {
        o->collision = PerBoneCompound(m);
    } else {
        float offset[16];
        CentreOffset(m, offset);
        const float *k = o->collisionScale;
        switch (o->bodyShape) {
        case kShapeCylinder:
            o->collision = NewtonCreateCylinder(nWorld, 0.5f * m->size[1] * k[1], m->size[0] * k[0], offset);
            break;
        case kShapeSphere:
            o->collision = NewtonCreateSphere(nWorld, m->halfSize[0] * k[0], m->halfSize[1] * k[1],
                                              m->halfSize[2] * k[2], offset);
            break;
        default: {
            float s[3];
            for (int a = 0; a < 3; a++) s[a] = m->size[a] * k[a] > 0.1f ? m->size[a] * k[a] : 0.1f;
            o->collision = NewtonCreateBox(nWorld, s[0], s[1], s[2], offset);
            qvx7_BoxInertia(mass, s, inertia);
            break;
        }
        }
    }
    if (o->collides) {
        NewtonBodySetMassMatrix(o->body, mass, inertia[0], inertia[1], inertia[2]);
        NewtonBodySetCollision(o->body, o->collision);
    }
    qvx7_SetEntityMatrixFromAnglesAndPos(o->entity);
    if (hadUpVector) o->upVectorJoint = NewtonConstraintCreateUpVector(nWorld, pin, o->body);
}

static bool TreeRefused(void)
{
    qvx7_OutputToConsole(
        "-- An object keeps its place, turn and size: the ones given would carry a bone of it farther than 1000000 "
        "from the world's origin on an axis");
    return false;
}

bool qvx7_ObjectBodyTakesSize(const Human *o, const float modelSize[3], const float collisionScale[3])
{
    float size[3];
    for (int a = 0; a < 3; a++) {
        if (!(qvx7_ZeroOrNormal(collisionScale[a]) && collisionScale[a] > 0)) return false;
        size[a] = std::fabs(modelSize[a] * collisionScale[a]);
    }
    return NewtonBodyTakesSize(o->body, size) != 0;
}

// The model's size is measured anew at the new scale, from its extent (twice its half size): the size
// it has now may stand in for an extent shrunk to nothing, which the whole factor would blow up. A
// narrow model lying far from its origin is kept as near it as the loader keeps a model.
bool qvx7_ObjectBodyTakesScale(const Human *o, const float scale[3])
{
    const Model *m = o->model;
    float size[3], factor[3];
    for (int a = 0; a < 3; a++) {
        if (!std::isnormal(scale[a])) return false;
        factor[a] = scale[a] / m->scale[a];
        size[a] = qvx7_ModelSizeOfExtent(2 * m->halfSize[a] * factor[a]);
    }
    if (!qvx7_ModelVerticesNearItsOrigin(m, factor) || !qvx7_ObjectBodyTakesSize(o, size, o->collisionScale))
        return false;
    return qvx7_ObjectTreeHeldAt(o, o->worldMatrix, factor) || TreeRefused();
}

bool qvx7_ObjectBodyTakesPosition(const Human *o, const float position[3])
{
    const float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, position[0], position[1], position[2], 1};
    if (!NewtonBodyTakesMatrix(o->body, m)) return false;
    float moved[16];
    memcpy(moved, o->worldMatrix, sizeof moved);
    memcpy(&moved[12], position, 3 * sizeof *position);
    return qvx7_ObjectTreeTakesMatrix(o, moved);
}

// The force put on the body at each step: the object's own and its share of gravity by the factor.
static void AppliedForce(const Human *o, const float own[3], float gravityFactor, float applied[3])
{
    float mass, ixx, iyy, izz;
    NewtonBodyGetMassMatrix(o->body, &mass, &ixx, &iyy, &izz);
    applied[0] = own[0];
    applied[1] = own[1] + gravityFactor * (mass * kGravity);
    applied[2] = own[2];
}

bool qvx7_ObjectBodyTakesForce(const Human *o, const float force[3])
{
    float applied[3];
    AppliedForce(o, force, o->gravityFactor, applied);
    return NewtonBodyTakesForce(o->body, applied) != 0;
}

bool qvx7_ObjectBodyTakesTorque(const Human *o, const float torque[3])
{
    return NewtonBodyTakesTorque(o->body, torque) != 0;
}

// A pull taken on a fixed body (no mass, so any pull is taken) can pass the limit once a mass is
// given: the factor is dropped before the own force, which the pull alone would otherwise cost.
int qvx7_DropOwnForceAndTorquePastMass(Human *o)
{
    int dropped = 0;
    const float none[3] = {0, 0, 0};
    float pull[3];
    AppliedForce(o, none, o->gravityFactor, pull);
    if (!NewtonBodyTakesForce(o->body, pull)) {
        o->gravityFactor = 0;
        dropped++;
    }
    if (!qvx7_ObjectBodyTakesForce(o, o->force)) {
        memset(o->force, 0, sizeof o->force);
        dropped++;
    }
    if (!qvx7_ObjectBodyTakesTorque(o, o->torque)) {
        memset(o->torque, 0, sizeof o->torque);
        dropped++;
    }
    return dropped;
}

bool qvx7_ObjectBodyTakesGravityFactor(const Human *o, float factor)
{
    if (!qvx7_ZeroOrNormal(factor)) return false;
    float applied[3];
    AppliedForce(o, o->force, factor, applied);
    return NewtonBodyTakesForce(o->body, applied) != 0;
}

/*
==============================================================================
Callbacks
==============================================================================
*/

void qvx7_PhysicsApplyForceAndTorque(const NewtonBody *body)
{
    if (levelChanged) return;
    const Human *o = static_cast<const Human *>(NewtonBodyGetUserData(body));
    if (!o) return;
    float force[3];
    AppliedForce(o, o->force, o->gravityFactor, force);
    NewtonBodySetForce(body, force);
    NewtonBodySetTorque(body, o->torque);
}

void qvx7_PhysicsSetTransform(const NewtonBody *body)
{
    Human *o = static_cast<Human *>(NewtonBodyGetUserData(body));
    if (!o) return;
    qvx7_GetEntityPosAndAnglesFromMatrix(o->entity);
    qvx7_PoseVehicleTyres(o);
}

int qvx7_PhysicsPlaceHeld(const NewtonBody *body)
{
    const Human *o = static_cast<const Human *>(NewtonBodyGetUserData(body));
    if (!o) return 1;
    float now[16], owner[16];
    NewtonBodyGetMatrix(body, now);
    qvx7_ConvertNewtonToGlMatrix(now, owner);
    const float sizeAsItIs[3] = {1, 1, 1};
    return qvx7_ObjectTreeHeldAt(o, owner, sizeAsItIs);
}

void qvx7_PhysicsBodyDestructor(const NewtonBody *) {}

/*
==============================================================================
Placement
==============================================================================
*/

static Human *EntityObject(const Entity *e)
{
    if (!e || e->kind != kEntityObject || e->index >= gNumObjects) return nullptr;
    return &gObjects[e->index];
}

// The object's matrix and posed box as they were before a write, to tell its model's pose whether they
// changed: these writes come for still objects too (a script reading a position, a body at rest).
struct PlacementBefore {
    float matrix[16];
    float boxMin[3], boxMax[3];
    explicit PlacementBefore(const Human *o)
    {
        memcpy(matrix, o->worldMatrix, sizeof matrix);
        memcpy(boxMin, o->model->boxMin, sizeof boxMin);
        memcpy(boxMax, o->model->boxMax, sizeof boxMax);
    }
    void ForgetPoseWhenChanged(const Human *o) const
    {
        if (memcmp(matrix, o->worldMatrix, sizeof matrix) != 0 || memcmp(boxMin, o->model->boxMin, sizeof boxMin) != 0 ||
            memcmp(boxMax, o->model->boxMax, sizeof boxMax) != 0)
            qvx7_ForgetPoseInputs(o->model);
    }
};

// A place or turn just put on the object's body stays only where the object's tree keeps to the
// world's rule (qvx7_ObjectTreeHeldAt); otherwise the body goes back to the matrix it had and the
// object takes its place and turn from it again. Whether the new one stayed.
static bool KeepTreeWithinWorld(Human *o, const float bodyBefore[16])
{
    float now[16], owner[16];
    NewtonBodyGetMatrix(o->body, now);
    qvx7_ConvertNewtonToGlMatrix(now, owner);
    if (memcmp(now, bodyBefore, sizeof now) == 0 || qvx7_ObjectTreeTakesMatrix(o, owner)) return true;
    NewtonBodySetMatrix(o->body, bodyBefore);
    qvx7_GetEntityPosAndAnglesFromMatrix(o->entity);
    return false;
}

void qvx7_SetEntityMatrixFromAnglesAndPos(const Entity *entity)
{
    Human *o = EntityObject(entity);
    if (!o) return;
    const PlacementBefore before(o);
    float bodyBefore[16];
    NewtonBodyGetMatrix(o->body, bodyBefore);
    qvx7_SetBodyMatrixFromAnglesAndPos(o->body, Vector3{o->rotation[0], o->rotation[1], o->rotation[2]},
                                       Vector3{o->position[0], o->position[1], o->position[2]}, o->worldMatrix);
    if (KeepTreeWithinWorld(o, bodyBefore)) before.ForgetPoseWhenChanged(o);
}

bool qvx7_ObjectTreeTakesMatrix(const Human *o, const float matrix[16])
{
    const float sizeAsItIs[3] = {1, 1, 1};
    return qvx7_ObjectTreeHeldAt(o, matrix, sizeAsItIs) || TreeRefused();
}

bool qvx7_SetObjectBodyMatrix(Human *o, const float bodyMatrix[16])
{
    float bodyBefore[16];
    NewtonBodyGetMatrix(o->body, bodyBefore);
    NewtonBodySetMatrix(o->body, bodyMatrix);
    return KeepTreeWithinWorld(o, bodyBefore);
}

void qvx7_GetEntityPosAndAnglesFromMatrix(const Entity *entity)
{
    Human *o = EntityObject(entity);
    if (!o) return;
    qvx7_SettlePoses();
    Model *m = o->model;
    const bool ragdoll = m->bonesFromPhysics && m->bones && m->bones[0].body;
    const NewtonBody *body = ragdoll ? m->bones[0].body : o->body;
    Vector3 rotation = {o->rotation[0], o->rotation[1], o->rotation[2]};
    Vector3 position = {o->position[0], o->position[1], o->position[2]};
    Vector3 boxMin = {m->boxMin[0], m->boxMin[1], m->boxMin[2]};
    Vector3 boxMax = {m->boxMax[0], m->boxMax[1], m->boxMax[2]};
    const PlacementBefore before(o);
    qvx7_GetPosAndAnglesFromBodyMatrix(body, o->worldMatrix, &rotation, &position, &boxMin, &boxMax);
    // Turns read back as the setters take them: an angle the matrix gives as a subnormal is 0.
    const float angles[3] = {rotation.x, rotation.y, rotation.z};
    for (int a = 0; a < 3; a++) o->rotation[a] = qvx7_HeldAngle(angles[a]);
    memcpy(o->position, &position, sizeof o->position);
    memcpy(m->boxMin, &boxMin, sizeof m->boxMin);
    memcpy(m->boxMax, &boxMax, sizeof m->boxMax);
    before.ForgetPoseWhenChanged(o);
    // A ragdoll's box is around its bones where their bodies are: it does not move with the first
    // bone's body alone, nor with a place given to the object, which the bodies do not take.
    if (ragdoll) qvx7_PoseObjectModel(m);
}

ObjectBodyState qvx7_ObjectBodyStateOf(const Human *o)
{
    ObjectBodyState s;
    NewtonBodyGetMatrix(o->body, s.matrix);
    NewtonBodyGetMassMatrix(o->body, &s.mass[0], &s.mass[1], &s.mass[2], &s.mass[3]);
    s.collision = o->collision;
    s.ragdoll = o->model->bonesFromPhysics;
    return s;
}

void qvx7_WakeObjectBodyWhenChanged(const Human *o, const ObjectBodyState &before)
{
    const ObjectBodyState now = qvx7_ObjectBodyStateOf(o);
    if (before.ragdoll || now.ragdoll) return;
    if (memcmp(now.matrix, before.matrix, sizeof now.matrix) == 0 && memcmp(now.mass, before.mass, sizeof now.mass) == 0 &&
        now.collision == before.collision)
        return;
    NewtonWorldUnfreezeBody(nWorld, o->body);
}

// Every placed object has its one entry in the root group, so this is every object.
static void ForEachObject(void (*act)(NewtonWorld *, const NewtonBody *))
{
    for (uint32_t i = 0; i < gNumObjects; i++) act(nWorld, gObjects[i].body);
}

void qvx7_FreezeAllBodies(void) { ForEachObject(NewtonWorldFreezeBody); }
void qvx7_UnfreezeAllBodies(void) { ForEachObject(NewtonWorldUnfreezeBody); }

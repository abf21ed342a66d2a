// Posing a model with plain matrix arithmetic: world(bone) = world(parent) . T(position + offset) .
// R(axisZ, z) . R(axisY, y) . R(axisX, x) . T(-position), the root's parent being the owner matrix.
#include "model/bones/bone_posing.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "model/bones/model_bones.h"
#include "model/bones/pose_inputs.h"
#include "model/human.h"
#include "model/model_bounds.h"
#include "model/model_globals.h"
#include "model/particle_records.h"
#include "runtime/allocate.h"
#include "runtime/app_globals.h"
#include "runtime/lua/lua_output.h"
#include "runtime/math/math_angles.h"

// out = a . b, column order.
static void Multiply(const float a[16], const float b[16], float out[16])
{
    float r[16];
    for (int c = 0; c < 4; c++)
        for (int row = 0; row < 4; row++)
            r[4 * c + row] = a[row] * b[4 * c] + a[4 + row] * b[4 * c + 1] + a[8 + row] * b[4 * c + 2] +
                             a[12 + row] * b[4 * c + 3];
    memcpy(out, r, sizeof r);
}

static void Translate(float m[16], float x, float y, float z)
{
    for (int row = 0; row < 4; row++) m[12 + row] += m[row] * x + m[4 + row] * y + m[8 + row] * z;
}

// m = m . R(angle about axis), the axis normalised as GL does.
static void Rotate(float m[16], float degrees, const float axis[3])
{
    double len = std::sqrt(double(axis[0]) * axis[0] + double(axis[1]) * axis[1] + double(axis[2]) * axis[2]);
    if (len == 0) return;
    double x = axis[0] / len, y = axis[1] / len, z = axis[2] / len;
    double a = degrees * kRadiansPerDegree, c = std::cos(a), s = std::sin(a), k = 1 - c;
    float r[16];
    qvx7_IdentityMatrix(r);
    r[0] = float(x * x * k + c);
    r[1] = float(y * x * k + z * s);
    r[2] = float(x * z * k - y * s);
    r[4] = float(x * y * k - z * s);
    r[5] = float(y * y * k + c);
    r[6] = float(y * z * k + x * s);
    r[8] = float(x * z * k + y * s);
    r[9] = float(y * z * k - x * s);
    r[10] = float(z * z * k + c);
    Multiply(m, r, m);
}

static void TransformPoint(const float m[16], const float p[3], float out[3])
{
    for (int a = 0; a < 3; a++) out[a] = m[a] * p[0] + m[4 + a] * p[1] + m[8 + a] * p[2] + m[12 + a];
}

Human *qvx7_ModelOwnerObject(const Model *model)
{
    if (model->ownerObject < 0 || uint32_t(model->ownerObject) >= gNumObjects || !gObjects) return nullptr;
    return &gObjects[model->ownerObject];
}

// The owner's shadow and low-detail instances take this bone's flags and world matrix.
static void ShareWithOwnerInstances(const Model *model, uint32_t index, const Bone *bone)
{
    Human *owner = qvx7_ModelOwnerObject(model);
    if (!owner) return;
    Model *others[2] = {owner->shadowModel, owner->lowDetailModel};
    for (Model *other : others) {
        if (!other || other == owner->model || other->numBones < index) continue;
        Bone *twin = &other->bones[index];
        twin->flexible = bone->flexible;
        twin->visible = bone->visible;
        memcpy(twin->worldMatrix, bone->worldMatrix, sizeof twin->worldMatrix);
    }
}

// The bone's world matrix posed from its parent's, the bone's joint being at `position`.
static void BoneMatrix(const Bone *bone, const float position[3], const float parent[16], float m[16])
{
    memcpy(m, parent, 16 * sizeof *m);
    Translate(m, position[0] + bone->offset[0], position[1] + bone->offset[1], position[2] + bone->offset[2]);
    if (bone->rotation[2] != 0) Rotate(m, bone->rotation[2], bone->axisZ);
    if (bone->rotation[1] != 0) Rotate(m, bone->rotation[1], bone->axisY);
    if (bone->rotation[0] != 0) Rotate(m, bone->rotation[0], bone->axisX);
    Translate(m, -position[0], -position[1], -position[2]);
}

// The recursion goes no deeper than the number of bones, so a tree with a cycle ends.
static void PoseBone(Model *model, uint32_t index, const float parent[16], uint32_t depth)
{
    Bone *bone = &model->bones[index];
    float m[16];
    BoneMatrix(bone, bone->position, parent, m);
    // A ragdoll's bone with a body lies where the body does, and the bones below it hang from there;
    // one without a body follows its parent as any posed bone does.
    if (model->bonesFromPhysics && bone->body) memcpy(m, bone->worldMatrix, sizeof m);
    else memcpy(bone->worldMatrix, m, sizeof m);
    ShareWithOwnerInstances(model, index, bone);
    TransformPoint(bone->worldMatrix, bone->position, bone->worldPosition);
    for (int k = 0; k < 8; k++) TransformPoint(bone->worldMatrix, bone->boxCorners[k], bone->worldBoxCorners[k]);
    if (depth >= model->numBones) return;
    for (uint32_t c = 0; c < bone->numChildren; c++)
        if (bone->children[c] <= model->numBones) PoseBone(model, bone->children[c], m, depth + 1);
}

void qvx7_TransformBoneBordersFrom(Model *model, uint32_t bone, const float parent[16])
{
    if (!model || bone > model->numBones) return;
    qvx7_SettlePoses();
    qvx7_ForgetPoseInputs(model);
    PoseBone(model, bone, parent, 0);
}

void qvx7_TransformBoneBorders(Model *model, uint32_t bone)
{
    float modelview[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    qvx7_TransformBoneBordersFrom(model, bone, modelview);
}

// A tiled object follows the camera in whole steps of its model's size on x and z: once the camera
// is more than half a step away, the matrix jumps to the step nearest to the camera.
static void SnapTile(const Model *model, float o[16])
{
    const float camera[3] = {gPlayerPos[0].x, gPlayerPos[0].y, gPlayerPos[0].z};
    for (int a = 0; a < 3; a += 2) {
        double steps = std::round(double(camera[a]) / model->size[a]);
        float snapped = float(steps * model->size[a]);
        if (std::fabs(o[12 + a] - snapped) > 0.5f * model->size[a]) o[12 + a] = snapped;
    }
}

static bool TreeHeldAt(const Model *model, const float owner[16], const float factors[3]);
static const float kSizeAsItIs[3] = {1, 1, 1};

// The step after the camera is taken only where the object's tree keeps to the world's rule
// (qvx7_ObjectTreeHeldAt); otherwise the object stays on its last step.
static void StepTileAfterCamera(const Model *model, Human *object)
{
    float stepped[16];
    memcpy(stepped, object->worldMatrix, sizeof stepped);
    SnapTile(model, stepped);
    if (memcmp(stepped, object->worldMatrix, sizeof stepped) != 0 && TreeHeldAt(model, stepped, kSizeAsItIs))
        memcpy(object->worldMatrix, stepped, sizeof stepped);
}

static void NormalizeOrKeep(float v[3])
{
    double len = std::sqrt(double(v[0]) * v[0] + double(v[1]) * v[1] + double(v[2]) * v[2]);
    if (len == 0) len = 1;
    for (int a = 0; a < 3; a++) v[a] = float(v[a] / len);
}

static void Cross(const float a[3], const float b[3], float out[3])
{
    float r[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    memcpy(out, r, sizeof r);
}

// Below this sine of the angle between the line of sight and the kept axis, the axis across them is
// lost in the floats' rounding (and is nothing at all when the camera lies exactly on the axis).
constexpr double kLeastSightAngleSine = 1e-4;

// out = a x b made a unit vector, when a and b are far enough from parallel to give a direction;
// otherwise out is left as it is and the result is false.
static bool UnitCrossAcross(const float a[3], const float b[3], float out[3])
{
    float r[3];
    Cross(a, b, r);
    const double len = std::sqrt(double(r[0]) * r[0] + double(r[1]) * r[1] + double(r[2]) * r[2]);
    const double la = std::sqrt(double(a[0]) * a[0] + double(a[1]) * a[1] + double(a[2]) * a[2]);
    const double lb = std::sqrt(double(b[0]) * b[0] + double(b[1]) * b[1] + double(b[2]) * b[2]);
    if (!(len > kLeastSightAngleSine * la * lb)) return false;
    for (int k = 0; k < 3; k++) out[k] = float(r[k] / len);
    return true;
}

// Keeps one axis column and turns the model about it until its facing axis points at the camera:
// Z when X or Y is kept, X when Z is kept. d runs from the camera to the object. Each frame is built
// right-handed (X x Y = Z), so the model is turned, never mirrored: a mirror would wind its faces the
// other way, so culling would show its inside, and turn its hits' normals inward. A camera on the
// kept axis (or within a hair of it), or at the object's own place (no sight line at all), gives no
// direction to turn to: the object keeps its own turn, whole, rather than collapse onto a line that
// draws and picks as nothing.
static void FaceCamera(const Model *model, float l[16])
{
    float d[3] = {l[12] - gPlayerPos[0].x, l[13] - gPlayerPos[0].y, l[14] - gPlayerPos[0].z};
    NormalizeOrKeep(d);
    float *X = &l[0], *Y = &l[4], *Z = &l[8];
    if (model->faceCameraKeepX && UnitCrossAcross(X, d, Y)) UnitCrossAcross(X, Y, Z);
    if (model->faceCameraKeepY && UnitCrossAcross(d, Y, X)) UnitCrossAcross(X, Y, Z);
    if (model->faceCameraKeepZ && UnitCrossAcross(d, Z, Y)) UnitCrossAcross(Y, Z, X);
}

// An object's turn to the camera is taken only where its tree keeps to the world's rule
// (qvx7_ObjectTreeHeldAt); otherwise it keeps its own turn. A particle's model follows its particle.
static void FaceCameraWithinWorld(const Model *model, bool ofObject, float owner[16])
{
    float turned[16];
    memcpy(turned, owner, sizeof turned);
    FaceCamera(model, turned);
    if (!ofObject || TreeHeldAt(model, turned, kSizeAsItIs)) memcpy(owner, turned, sizeof turned);
}

// The box around every bone's posed box corners.
static void UpdatePosedBox(Model *model)
{
    float lo[3], hi[3];
    for (uint32_t b = 0; b <= model->numBones; b++)
        for (int k = 0; k < 8; k++)
            for (int a = 0; a < 3; a++) {
                float v = model->bones[b].worldBoxCorners[k][a];
                if ((b == 0 && k == 0) || v < lo[a]) lo[a] = v;
                if ((b == 0 && k == 0) || v > hi[a]) hi[a] = v;
            }
    qvx7_BoxCorners(lo, hi, model->poseCorners);
    memcpy(model->prevBoxMin, model->boxMin, sizeof lo);
    memcpy(model->prevBoxMax, model->boxMax, sizeof hi);
    memcpy(model->boxMin, lo, sizeof lo);
    memcpy(model->boxMax, hi, sizeof hi);
}

// A pose that only its own inputs make, which their writers announce: an object's main instance, not
// tiled or facing the camera (which move with the camera), not taken from physics, and not copied
// into other instances of the owner, which may have been posed anew themselves since.
static bool PoseIsOwn(const Model *model)
{
    if (model->bonesFromPhysics || model->faceCameraKeepX || model->faceCameraKeepY || model->faceCameraKeepZ)
        return false;
    const Human *owner = qvx7_ModelOwnerObject(model);
    if (!owner || owner->model != model || owner->tiled) return false;
    const Model *others[2] = {owner->shadowModel, owner->lowDetailModel};
    for (const Model *other : others)
        if (other && other != model) return false;
    return true;
}

void qvx7_NotePoseWritten(Model *model)
{
    if (model->writtenPoseSlot) return;
    const Human *owner = qvx7_ModelOwnerObject(model);
    if (!owner || owner->model != model) return;
    if (gNumWrittenPoses == gWrittenPosesRoom) {
        const uint32_t room = gWrittenPosesRoom ? 2 * gWrittenPosesRoom : 64;
        gWrittenPoses = static_cast<Model **>(
            qvx7_Reallocate(gWrittenPoses, room, sizeof *gWrittenPoses, "the models whose pose waits for a reader"));
        gWrittenPosesRoom = room;
    }
    gWrittenPoses[gNumWrittenPoses++] = model;
    model->writtenPoseSlot = gNumWrittenPoses;
}

void qvx7_DropWrittenPose(Model *model)
{
    if (!model->writtenPoseSlot) return;
    Model *last = gWrittenPoses[--gNumWrittenPoses];
    gWrittenPoses[model->writtenPoseSlot - 1] = last;
    last->writtenPoseSlot = model->writtenPoseSlot;
    model->writtenPoseSlot = 0;
}

// Posing again from unchanged inputs would write the same values, and move the posed box into the
// previous box: only the latter is done. Bones updated alone from unchanged inputs since (an
// animation step's reach check does so) hold what posing them again would write: only the posed box
// and centre are made.
static void PoseFromOwner(Model *model, const float owner[16])
{
    const bool own = PoseIsOwn(model);
    if (own && qvx7_PoseInputsUnchanged(model, owner)) {
        memcpy(model->prevBoxMin, model->boxMin, sizeof model->prevBoxMin);
        memcpy(model->prevBoxMax, model->boxMax, sizeof model->prevBoxMax);
        return;
    }
    if (!own || !qvx7_PoseBonesUnchanged(model, owner)) PoseBone(model, 0, owner, 0);
    memcpy(model->poseCentre, model->centre, sizeof model->centre);
    UpdatePosedBox(model);
    qvx7_DropWrittenPose(model);
    // A pose that is not its inputs' alone is made in full each time, but it is current for readers.
    if (own)
        qvx7_KeepPoseInputs(model, owner);
    else
        model->poseKept = 0;
}

static void DropStalePose(Model *model)
{
    model->poseStale = 0;
    for (uint32_t i = 0; i < gNumStalePoses; i++)
        if (gStalePoses[i] == model) {
            gStalePoses[i] = gStalePoses[--gNumStalePoses];
            return;
        }
}

void qvx7_SettleStalePoses(void)
{
    while (gNumStalePoses) {
        Model *model = gStalePoses[--gNumStalePoses];
        model->poseStale = 0;
        PoseFromOwner(model, model->staleOwner);
    }
}

// A tiled or camera-facing object's pose changes with the camera, which does not announce its moves.
static bool FollowsCamera(const Model *model)
{
    const Human *owner = qvx7_ModelOwnerObject(model);
    return model->faceCameraKeepX || model->faceCameraKeepY || model->faceCameraKeepZ ||
           (owner && owner->model == model && owner->tiled);
}

void qvx7_PoseModelForReading(Model *model)
{
    qvx7_SettlePoses();
    if (!model || (!model->writtenPoseSlot && !FollowsCamera(model))) return;
    qvx7_DropWrittenPose(model);
    qvx7_PoseObjectModel(model);
}

static bool FollowersPosedAtThisCamera(void)
{
    return gFollowersPosedAtCamera && gFollowersCamera[0] == gPlayerPos[0].x && gFollowersCamera[1] == gPlayerPos[0].y &&
           gFollowersCamera[2] == gPlayerPos[0].z;
}

void qvx7_PoseForReading(void)
{
    qvx7_SettlePoses();
    while (gNumWrittenPoses) qvx7_PoseModelForReading(gWrittenPoses[gNumWrittenPoses - 1]);
    if (FollowersPosedAtThisCamera()) return;
    for (uint32_t i = 0; i < gNumObjects; i++)
        if (gObjects[i].model && FollowsCamera(gObjects[i].model)) qvx7_PoseObjectModel(gObjects[i].model);
    gFollowersCamera[0] = gPlayerPos[0].x;
    gFollowersCamera[1] = gPlayerPos[0].y;
    gFollowersCamera[2] = gPlayerPos[0].z;
    gFollowersPosedAtCamera = 1;
}

void qvx7_PoseObjectModelLater(Model *model)
{
    if (!model) return;
    const Human *object = qvx7_ModelOwnerObject(model);
    // Tiling and camera facing depend on the camera of this moment, and a ragdoll's bones on its
    // bodies: those are posed at once.
    if (!object || object->model != model || object->tiled || model->faceCameraKeepX || model->faceCameraKeepY ||
        model->faceCameraKeepZ || model->bonesFromPhysics) {
        qvx7_PoseObjectModel(model);
        return;
    }
    memcpy(model->staleOwner, object->worldMatrix, sizeof model->staleOwner);
    if (model->poseStale) return;
    if (gNumStalePoses == kMaxStalePoses) qvx7_SettleStalePoses();
    model->poseStale = 1;
    gStalePoses[gNumStalePoses++] = model;
}

void qvx7_PoseObjectModel(Model *model)
{
    if (!model) return;
    if (model->poseStale) DropStalePose(model);
    float owner[16];
    qvx7_IdentityMatrix(owner);
    bool hasOwner = false;
    Human *object = qvx7_ModelOwnerObject(model);
    if (object) {
        if (object->tiled == 1) StepTileAfterCamera(model, object);
        memcpy(owner, object->worldMatrix, sizeof owner);
        hasOwner = true;
    } else if (model->ownerEmitter && model->ownerEmitter->drawnParticle) {
        // A particle system's model stands where the particle being drawn is.
        memcpy(owner, model->ownerEmitter->drawnParticle->bodyMatrix.m, sizeof owner);
        hasOwner = true;
    }
    if (hasOwner && (model->faceCameraKeepX || model->faceCameraKeepY || model->faceCameraKeepZ))
        FaceCameraWithinWorld(model, object != nullptr, owner);
    PoseFromOwner(model, owner);
    // An object posed for another camera than the others that follow it leaves them all to be posed
    // again by the next reader of them all.
    if (object && object->model == model && FollowsCamera(model) && !FollowersPosedAtThisCamera())
        gFollowersPosedAtCamera = 0;
}

void qvx7_UpdateModelBoneWCs(Human *object)
{
    if (!object) return;
    qvx7_SettlePoses();
    if (g_qvx7_LoadCameraModelview) g_qvx7_LoadCameraModelview();  // the camera modelview stays loaded, as callers expect
    Model *model = object->model;
    if (!model) return;
    qvx7_ForgetPoseInputs(model);
    PoseBone(model, 0, object->worldMatrix, 0);
    // The next posing of the object (the frame's) makes the same bone values: it takes these.
    if (qvx7_ModelOwnerObject(model) == object && PoseIsOwn(model)) qvx7_KeepPoseBoneInputs(model, object->worldMatrix);
}

// Measured from the object as a distance, not per axis: the object turned since swings its bones
// about it, and a bone within the reach on each axis could be carried sqrt(3) times as far along one.
// Measured from the world's origin on every axis, as every place in the scene is.
static bool HeldPoint(const float p[3], const float origin[3])
{
    double squared = 0;
    for (int a = 0; a < 3; a++) {
        if (!qvx7_CoordinateWithinReach(p[a])) return false;
        squared += (double(p[a]) - origin[a]) * (double(p[a]) - origin[a]);
    }
    return qvx7_CoordinateWithinReach(float(std::sqrt(squared)));
}

// A bone's joint and the origin of its frame (the place of the matrix a script reads, which lies off
// the joint by the bone's rest offset, scaled with the object).
static bool HeldJointAndFrame(const float joint[3], const float frame[16], const float origin[3])
{
    return HeldPoint(joint, origin) && HeldPoint(&frame[12], origin);
}

// The walk goes no deeper than the number of bones, as the posing does.
static bool TreeWithinReach(const Model *model, uint32_t index, const float origin[3], uint32_t depth)
{
    const Bone *bone = &model->bones[index];
    if (!HeldJointAndFrame(bone->worldPosition, bone->worldMatrix, origin)) return false;
    for (const float *corner : bone->worldBoxCorners)
        if (!HeldPoint(corner, origin)) return false;
    if (depth >= model->numBones) return true;
    for (uint32_t c = 0; c < bone->numChildren; c++)
        if (bone->children[c] <= model->numBones && !TreeWithinReach(model, bone->children[c], origin, depth + 1))
            return false;
    return true;
}

bool qvx7_ObjectBonesWithinReach(const Human *object, uint32_t bone)
{
    const Model *model = object->model;
    if (!model || !model->bones || bone > model->numBones) return true;
    // A tiled object's bones are posed where its matrix has stepped after the camera, which may be
    // far from its body's own place.
    const float *origin = object->tiled ? &object->worldMatrix[12] : object->position;
    return TreeWithinReach(model, bone, origin, 0);
}

// The posing's walk without its writes: whether the bone and those below it, posed from `parent`
// with the bones' joints scaled by the factors and their box corners those given, bone by bone (as a
// size write makes them; null for the bones' own), would keep to the rule.
static bool TreeWouldBeHeld(const Model *model, uint32_t index, const float parent[16], const float factors[3],
                            const float (*boxCorners)[8][3], const float origin[3], uint32_t depth)
{
    const Bone *bone = &model->bones[index];
    float position[3], m[16], p[3];
    for (int a = 0; a < 3; a++) position[a] = bone->position[a] * factors[a];
    BoneMatrix(bone, position, parent, m);
    if (model->bonesFromPhysics && bone->body) memcpy(m, bone->worldMatrix, sizeof m);
    TransformPoint(m, position, p);
    if (!HeldJointAndFrame(p, m, origin)) return false;
    for (const float *corner : boxCorners ? boxCorners[index] : bone->boxCorners) {
        TransformPoint(m, corner, p);
        if (!HeldPoint(p, origin)) return false;
    }
    if (depth >= model->numBones) return true;
    for (uint32_t c = 0; c < bone->numChildren; c++)
        if (bone->children[c] <= model->numBones &&
            !TreeWouldBeHeld(model, bone->children[c], m, factors, boxCorners, origin, depth + 1))
            return false;
    return true;
}

static bool TreeHeldAt(const Model *model, const float owner[16], const float factors[3])
{
    if (!model->bones) return true;
    if (memcmp(factors, kSizeAsItIs, sizeof kSizeAsItIs) == 0)
        return TreeWouldBeHeld(model, 0, owner, factors, nullptr, &owner[12], 0);
    std::unique_ptr<float[][8][3]> corners(new float[model->numBones + 1][8][3]);
    qvx7_BoneBoxCornersAtScale(model, factors, corners.get());
    return TreeWouldBeHeld(model, 0, owner, factors, corners.get(), &owner[12], 0);
}

bool qvx7_ObjectTreeHeldAt(const Human *object, const float owner[16], const float factors[3])
{
    return !object->model || TreeHeldAt(object->model, owner, factors);
}

static bool PoseRefused(void)
{
    qvx7_OutputToConsole(
        "-- A bone keeps its turn and offset: a number given for them is not finite, or it would carry a bone farther "
        "than 1000000 from the object or from the world's origin on an axis");
    return false;
}

bool qvx7_PoseBoneWithinReach(Human *object, Bone *bone, const float *offset, const float *rotation)
{
    // A turn is held as every turn is, whichever route gives it; one that is not finite is refused below.
    float held[3];
    if (rotation) {
        for (int a = 0; a < 3; a++) held[a] = std::isfinite(rotation[a]) ? qvx7_HeldAngle(rotation[a]) : rotation[a];
        rotation = held;
    }
    float keptOffset[3], keptRotation[3];
    memcpy(keptOffset, bone->offset, sizeof keptOffset);
    memcpy(keptRotation, bone->rotation, sizeof keptRotation);
    if ((offset && !qvx7_SetBoneOffset(bone, offset)) || (rotation && !qvx7_SetBoneRotation(bone, rotation))) {
        qvx7_SetBoneOffset(bone, keptOffset);  // the offset may be in when the turn is refused
        return PoseRefused();
    }
    qvx7_UpdateModelBoneWCs(object);
    if (qvx7_ObjectBonesWithinReach(object, uint32_t(bone - object->model->bones))) return true;
    qvx7_SetBoneOffset(bone, keptOffset);
    qvx7_SetBoneRotation(bone, keptRotation);
    qvx7_UpdateModelBoneWCs(object);
    return PoseRefused();
}

bool qvx7_RestBonesBeyondReach(Human *object)
{
    qvx7_UpdateModelBoneWCs(object);
    if (qvx7_ObjectBonesWithinReach(object, 0)) return true;
    qvx7_OutputToConsole(
        "-- The bones rest: the pose written would carry a bone farther than 1000000 from the object or from the "
        "world's origin on an axis");
    qvx7_RestModelBones(object->model);
    qvx7_UpdateModelBoneWCs(object);
    return false;
}

void qvx7_ResetModelSceleton(Model *model)
{
    if (!model) return;
    qvx7_SettlePoses();
    for (uint32_t b = 0; b <= model->numBones; b++) {
        BoneTimeline *timeline = &model->boneTimelines[b];
        free(timeline->instructions);
        timeline->instructions = nullptr;
        timeline->numInstructions = 0;
        timeline->animation = nullptr;
    }
    qvx7_RestModelBones(model);
}

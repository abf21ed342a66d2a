// Posing a model: bone world matrices, joint world positions, world box corners and the posed box.
#pragma once

#include "model/model_globals.h"
#include "model/model_records.h"

struct Human;

// Poses the bone and every bone below it, `parent` being the world transform of its parent.
void qvx7_TransformBoneBordersFrom(Model *model, uint32_t bone, const float parent[16]);

// The same, taking the current GL modelview matrix as the parent's transform.
void qvx7_TransformBoneBorders(Model *model, uint32_t bone);

// Poses a whole instance for its owner (object with tile following and camera facing, the
// particle being drawn, or none) and updates its posed box.
void qvx7_PoseObjectModel(Model *model);

// Poses an object's main model as qvx7_PoseObjectModel would now, but when qvx7_SettlePoses next
// runs, from the owner's matrix of this moment: scripts move objects many times between two
// looks at their bones. Tiled, camera-facing and ragdoll models are posed at once.
void qvx7_PoseObjectModelLater(Model *model);

// Makes the poses left for later. Whatever changes what a pose is made from (bones, scale, owner
// instances, the object array) calls it first, and so does a frame, which poses what it draws.
void qvx7_SettleStalePoses(void);
inline void qvx7_SettlePoses(void)
{
    if (gNumStalePoses) qvx7_SettleStalePoses();
}

// For qvx7_ForgetPoseInputs: an object's main model joins the poses its next reader makes.
void qvx7_NotePoseWritten(Model *model);

// Takes a model being freed out of the poses waiting for a reader.
void qvx7_DropWrittenPose(Model *model);

// Makes the poses left for later, then poses the model if it is an object's main model with a pose
// input written since its last posing, drawn or not. Whatever reads posed values of one object (bone
// world matrices, joint positions and boxes, the posed box and corners, hits against it) calls it
// first, so that a read follows the latest write within a script step and for an object no frame
// draws. A tiled or camera-facing object is posed at every read. A still object costs nothing here;
// a frame poses only what it draws.
void qvx7_PoseModelForReading(Model *model);

// The same for every object, for readers of them all (picks). Tiled and camera-facing objects are
// posed again only when the camera has moved since one of them was last posed.
void qvx7_PoseForReading(void);

// Recomputes the bone world values of an object's main model from the object's world matrix.
void qvx7_UpdateModelBoneWCs(Human *object);

// Where an object's posed tree may lie, one rule for every writer of it: each joint, frame origin (the
// place of the bone's matrix) and box corner of every bone lies within the world's reach (qvx7_CoordinateWithinReach) of the place the object is
// drawn at, as a distance, so that no turn of the object carries it past it (offsets and turns along a
// chain add up, so a pose each of whose offsets is in reach can still carry a child far past it), and
// within the world's reach of the origin on every axis, as every place in the scene is. A write that
// would carry a bone past is refused whole with a console line: a bone's offset or turn, an animation
// step, the object's place, turn, matrix or size by any route (setters, texts, groups), the physics
// moving its body (the body is put back where the sub-step began and stopped), a tiled object's
// step after the camera (it stays on its last step) and a camera-facing object's turn to the camera
// (it keeps its own turn).

// Whether the bone of the object's main model and every bone below it, as last posed, keep to the rule.
bool qvx7_ObjectBonesWithinReach(const Human *object, uint32_t bone);

// Whether the object's main model, posed from the owner matrix with its bones' joints and boxes
// scaled by the factors (1 for the size it has), would keep to the rule. Nothing is written.
bool qvx7_ObjectTreeHeldAt(const Human *object, const float owner[16], const float factors[3]);

// Every route that sets a bone's offset or turn (null keeps it) goes through here: each turn is held
// as an angle (qvx7_HeldAngle: wrapped, a subnormal one 0), and the write is kept only when both are
// finite and in range and, posed with them, the bone and every bone below it keep to the rule above
// (qvx7_ObjectBonesWithinReach); otherwise the bone keeps both and the console says so. Whether it
// was kept.
bool qvx7_PoseBoneWithinReach(Human *object, Bone *bone, const float *offset, const float *rotation);

// For a writer of a whole pose at once (a ragdoll switched off): poses the object's main model from
// its matrix and, when that carries a bone beyond the reach (qvx7_ObjectBonesWithinReach), puts every
// bone back into its rest pose with a console line. Whether the pose was kept.
bool qvx7_RestBonesBeyondReach(Human *object);

// Stops every animation of the model and puts every bone back into its rest pose.
void qvx7_ResetModelSceleton(Model *model);

// The object that owns an instance, or null when its owner index names none.
Human *qvx7_ModelOwnerObject(const Model *model);

// Ragdolls: an object's bones as box bodies of the physics world, joined by ball joints with cone
// limits, that move the bones until the ragdoll is switched off and written back into the pose.
#pragma once

#include <cstdint>

struct Human;
struct Model;
struct NewtonBody;

// Sets every bone's tightJoint flag: bones with at most one vertex, and of two overlapping bones
// that are not parent and child (nor a right and a left limb) the shallower one, when it has
// children. A tight joint gets narrow cone limits, and a tight bone that is jointed a null shape.
void qvx7_PrintBoneIntersections(Model *model);

// Turns the object into a ragdoll: its own body gets a null shape and no velocity, the old bone
// bodies go, and new ones, each of the body's mass, are built from bone 0 and placed by the pose;
// a ragdoll that had bodies (a new size or shape, a bone given a body) is placed where they left its
// bones, a bone without a body where it hangs from its parent's. A bone whose body the world does
// not take at its place is drawn where the body stays.
void qvx7_BuildRagdoll(Human *object);

// Places every bone body by the owner's current pose.
void qvx7_ApplySceletonToRagdoll(Model *model);

// Writes the bone bodies back into the bones' rotations and offsets, and stands the owner upright
// where the root bone's body lies, the root bone keeping the tilt and taking the offset that poses
// it there: the bones stay where they lay, so a ragdoll switched off and on again stays put. A pose
// that would carry a bone beyond the reach of the owner leaves every bone at rest
// (qvx7_RestBonesBeyondReach).
void qvx7_ApplyRagdollToSceleton(Model *model);

// Destroys every bone body (and with it its joint).
void qvx7_DestroyRagdoll(Model *model);

void qvx7_RagdollGravity(const NewtonBody *body);
void qvx7_RagdollTransform(const NewtonBody *body);

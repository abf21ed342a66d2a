// The list of joints that scripts made.
#include "scene/script_joints.h"

#include <cstdlib>

#include "physics/physics_globals.h"
#include "runtime/allocate.h"
#include "scene/scene_globals.h"
#include "runtime/free_chain.h"

// The Newton joint is made first, and then its node is linked directly after the sentinel, so the
// list runs newest first.
JointLink *qvx7_MakeScriptJoint(int type, const float pivot[3], const float pin1[3], const float pin2[3],
                                const NewtonBody *bodyA, const NewtonBody *bodyB)
{
    NewtonJoint *joint;
    // Only the universal joint uses pin2; the ball joint ignores both pins.
    switch (type) {
    case kJointHinge: joint = NewtonConstraintCreateHinge(nWorld, pivot, pin1, bodyA, bodyB); break;
    case kJointSlider: joint = NewtonConstraintCreateSlider(nWorld, pivot, pin1, bodyA, bodyB); break;
    case kJointCorkscrew: joint = NewtonConstraintCreateCorkscrew(nWorld, pivot, pin1, bodyA, bodyB); break;
    case kJointUniversal: joint = NewtonConstraintCreateUniversal(nWorld, pivot, pin1, pin2, bodyA, bodyB); break;
    default: joint = NewtonConstraintCreateBall(nWorld, pivot, bodyA, bodyB); break;
    }
    JointLink *node = qvx7_AllocateRecords<JointLink>(1, "a script joint");
    *node = JointLink{joint, bodyA, bodyB, gBaseJoint->next};
    gBaseJoint->next = node;
    return node;
}

// Unlinks and frees every node after the sentinel for which `drop` holds, destroying its joint.
template <class Drop>
static void DropNodes(Drop drop)
{
    // The walk starts at the sentinel, so the first real node is unlinked like any other.
    JointLink *before = gBaseJoint;
    while (before->next) {
        JointLink *node = before->next;
        if (!drop(node)) {
            // The walk advances only past a kept node; after an unlink it stays put, so the node
            // that moved up is tested next.
            before = node;
            continue;
        }
        before->next = node->next;
        // The joint is destroyed before its node is freed, because the node holds the only pointer
        // to it.
        NewtonDestroyJoint(nWorld, node->joint);
        free(node);
    }
}

void qvx7_DeleteScriptJoint(const void *handle)
{
    bool found = false;
    // Once the handle is matched, found stays true and the lambda returns false for every later
    // node, so at most one node is dropped.
    DropNodes([&](const JointLink *node) { return !found && (found = node == handle); });
}

void qvx7_DropScriptJointsOfBody(const NewtonBody *body)
{
    if (!body) return;
    DropNodes([body](const JointLink *node) { return node->bodyA == body || node->bodyB == body; });
}

void qvx7_FreeScriptJoints(void)
{
    qvx7_FreeChain(gBaseJoint->next);
}

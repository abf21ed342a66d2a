// Physics joints that scripts make between two objects, kept in a list for delete and the clear.
#pragma once

struct NewtonBody;
struct NewtonJoint;

struct JointLink {
    NewtonJoint *joint;
    const NewtonBody *bodyA;    // the child body
    const NewtonBody *bodyB;    // the parent body, or none for the world
    JointLink *next;
};

// Joint types of make; any other number makes a ball and socket.
enum { kJointHinge = 95, kJointSlider = 96, kJointCorkscrew = 97, kJointUniversal = 98 };

// Makes the joint between the two bodies (B none ties A to the world) and puts its node first.
JointLink *qvx7_MakeScriptJoint(int type, const float pivot[3], const float pin1[3], const float pin2[3],
                                const NewtonBody *bodyA, const NewtonBody *bodyB);
// Destroys the joint of that node and frees the node when it is in the list; other handles do
// nothing.
void qvx7_DeleteScriptJoint(const void *handle);
// Drops every node naming the body, which is about to be destroyed and takes its joints along.
void qvx7_DropScriptJointsOfBody(const NewtonBody *body);
// Frees every node; the joints go with the world that the scene clear replaces.
void qvx7_FreeScriptJoints(void);

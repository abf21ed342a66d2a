// The rigid body of a placed object: its shape, mass, callbacks, rebuilds and placement.
#pragma once

struct Human;
struct Entity;
struct NewtonCollision;

// Creates the object's collision and body from its main model: the shape by bodyShape at the
// model's centre, mass 1, the object group, the object callbacks, auto-freeze on, awake.
void qvx7_CreateObjectBody(Human *object);
// Destroys the up-vector joint, then the body, then releases the collision (a body takes its
// joints along, so the joint goes first while it still exists).
void qvx7_DestroyObjectBody(Human *object);
// Rebuilds the collision after the model, size, collision scale, shape kind or per-bone switch
// changed; keeps the mass and the up-vector pin and sets the matrix again. A ragdoll's model gets
// its bone bodies built anew instead, and the up-vector joint goes.
void qvx7_RedoObjectCollision(Human *object);

// Whether the object's body, at its spin now, takes the collision of a model of that size (full
// extents) times that collision scale, a place at that position, and that force of its own with its
// share of gravity at its mass now: what the world integrates (the kit's limits). Setters ask
// before they change the model or the object's record. A collision scale is a positive normal float
// on each axis: a negative one would name a sphere or cylinder of negative radius, a subnormal one a
// size the physics flushes to nothing.
bool qvx7_ObjectBodyTakesSize(const Human *object, const float modelSize[3], const float collisionScale[3]);
// A position is refused too where, at the object's turn now, it would carry a bone of the object
// past the world's rule for its tree (qvx7_ObjectTreeHeldAt), which the console says.
bool qvx7_ObjectBodyTakesPosition(const Human *object, const float position[3]);
bool qvx7_ObjectBodyTakesForce(const Human *object, const float force[3]);
// A torque of the object's own: finite, and one the body takes at its inertia in any turn.
bool qvx7_ObjectBodyTakesTorque(const Human *object, const float torque[3]);
// After a change of mass: the object's gravity factor, own force and torque that the body no
// longer takes are set to 0, so the ones kept (the force and factor read back) are the ones that
// act. How many were.
int qvx7_DropOwnForceAndTorquePastMass(Human *object);
// A gravity factor: 0 or a normal float (a subnormal one pulls as 0 does) whose gravity, with the
// object's own force, the body takes at its mass now. A massless body feels no gravity, so its
// factor is held to that first rule only.
bool qvx7_ObjectBodyTakesGravityFactor(const Human *object, float factor);
// The same for the main model scaled to these factors (each > 0) with the object's collision scale:
// every setter of an object's size asks this. A factor that is not a normal float is refused: the
// model's vertices would be scaled into subnormal numbers or to nothing. So is one that carries a
// vertex farther from the model's origin than a loaded model may lie (qvx7_ModelVerticesNearItsOrigin),
// and one that would carry a bone of the object past the world's rule for its tree
// (qvx7_ObjectTreeHeldAt), which the console says.
bool qvx7_ObjectBodyTakesScale(const Human *object, const float scale[3]);

// The inertia of a box of the given sizes: mass x 0.7 x (the other two sizes squared) / 12 per axis.
void qvx7_BoxInertia(float mass, const float size[3], float inertia[3]);

// The body's mass and inertia (mass, Ixx, Iyy, Izz) into massMatrix; true when a script gave them:
// they are not those a box body gets at mass 1 from make, or, for an object whose size or collision
// scale is not make's, from those set again as a level load sets them.
bool qvx7_ObjectBodyHasOwnMass(const Human *object, float massMatrix[4]);

void qvx7_PhysicsApplyForceAndTorque(const struct NewtonBody *body);
void qvx7_PhysicsSetTransform(const struct NewtonBody *body);
// Whether the object's tree keeps to the world's rule (qvx7_ObjectTreeHeldAt) where the physics has
// just moved its body: the pass after each sub-step puts back and stops a body for which it does not.
int qvx7_PhysicsPlaceHeld(const struct NewtonBody *body);
void qvx7_PhysicsBodyDestructor(const struct NewtonBody *body);

// For an object entry: the body and worldMatrix from rotation and position; other kinds nothing. A
// place or turn that would carry a bone of the object past the world's rule for its tree
// (qvx7_ObjectTreeHeldAt) is refused with a console line: the object takes its place and turn from
// its body again.
void qvx7_SetEntityMatrixFromAnglesAndPos(const Entity *entity);
// Whether the object's tree keeps to that rule with the object at that matrix (GL order); the console
// says so when it does not. For writers that ask before they move several things together.
bool qvx7_ObjectTreeTakesMatrix(const Human *object, const float matrix[16]);
// Puts the matrix on the object's body, held by the same rule. Whether it was taken.
bool qvx7_SetObjectBodyMatrix(Human *object, const float bodyMatrix[16]);
// For an object entry: worldMatrix, rotation and position from the body (a ragdoll's from its
// root bone's body), the posed box moved along; other kinds nothing.
void qvx7_GetEntityPosAndAnglesFromMatrix(const Entity *entity);

// What the world acts on in an object's own body: its matrix, mass and inertia, and shape. A body
// the world put to sleep takes no step until it is woken, so a write to the object that changed any
// of these must wake it, or the object hangs where the write left it; one that changed none leaves
// a resting body asleep. Every writer of an object's place, turn, size, shape or mass takes the state
// before and hands it to qvx7_WakeObjectBodyWhenChanged after.
struct ObjectBodyState {
    float matrix[16];
    float mass[4];  // mass, then inertia about x, y, z
    const NewtonCollision *collision;
    bool ragdoll;  // the bones' bodies move the object
};
ObjectBodyState qvx7_ObjectBodyStateOf(const Human *object);
// A ragdoll's own body, before or after the write, is left as the ragdoll left it: frozen under its
// bones, which move the object.
void qvx7_WakeObjectBodyWhenChanged(const Human *object, const ObjectBodyState &before);

// Freezes or wakes the body of every object entry of the root group.
void qvx7_FreezeAllBodies(void);
void qvx7_UnfreezeAllBodies(void);

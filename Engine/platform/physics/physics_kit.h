/* The rigid-body kit the engine calls: opaque handles, callback types and the kit functions. */
#ifndef QVX_PHYSICS_KIT_H
#define QVX_PHYSICS_KIT_H

/*
 * Conventions: vectors are three floats; a matrix is sixteen floats in OpenGL memory order
 * (rotation columns in elements 0-2, 4-6, 8-10, translation in 12-14); angles are radians and
 * times are seconds. Every pointer the kit receives may be NULL, and a body, joint or collision
 * handle whose record was destroyed is recognised as stale: the call then does nothing and answers
 * 0, NULL or -1 (group id). No function allocates memory that the caller must free.
 */

#ifdef __cplusplus
extern "C" {
#endif

typedef struct NewtonWorld NewtonWorld;
typedef struct NewtonBody NewtonBody;
typedef struct NewtonCollision NewtonCollision;
typedef struct NewtonJoint NewtonJoint;
typedef struct NewtonMaterial NewtonMaterial;
typedef struct NewtonContact NewtonContact;

typedef void *(*NewtonAllocMemory)(int sizeInBytes);
typedef void (*NewtonFreeMemory)(void *ptr, int sizeInBytes);
typedef void (*NewtonApplyForceAndTorque)(const NewtonBody *body);
typedef void (*NewtonSetTransform)(const NewtonBody *body);
// Whether the body, where the sub-step just made has put it, is where its owner can hold what it
// carries (non-zero when it is).
typedef int (*NewtonBodyPlaceHeld)(const NewtonBody *body);
typedef void (*NewtonBodyDestructor)(const NewtonBody *body);
typedef int (*NewtonContactBegin)(const NewtonMaterial *material, const NewtonBody *body0,
                                  const NewtonBody *body1);
typedef int (*NewtonContactProcess)(const NewtonMaterial *material, const NewtonContact *contact);
typedef void (*NewtonContactEnd)(const NewtonMaterial *material);
typedef void (*NewtonTreeCollisionCallback)(const NewtonBody *body, const NewtonBody *treeBody,
                                            int faceId, int vertexCount, const float *vertices,
                                            int strideInBytes);
typedef void (*NewtonVehicleTireUpdate)(const NewtonJoint *vehicle);
/* a moving body whose state left what the world integrates was put back and stopped */
typedef void (*NewtonBodyStopped)(const NewtonBody *body);

/* The widest a collision is on an axis in any world, and the farthest a collision's offset or a
 * centre of mass lies from its body's origin: a world's reach is the diagonal of its box, at most
 * this. */
#define NEWTON_LONGEST_REACH 2.5e5f

/* ---- world */
NewtonWorld *NewtonCreate(NewtonAllocMemory allocator, NewtonFreeMemory deallocator);
void NewtonDestroy(NewtonWorld *world);
void NewtonSetWorldSize(NewtonWorld *world, const float *minPoint, const float *maxPoint);
void NewtonSetSolverModel(NewtonWorld *world, int model);
void NewtonSetFrictionModel(NewtonWorld *world, int model);
void NewtonSetMinimumFrameRate(NewtonWorld *world, float frameRate);
void NewtonUpdate(NewtonWorld *world, float timestep);
void NewtonDestroyAllBodies(NewtonWorld *world);
/* called once after an update for each body that update put back and stopped */
void NewtonSetBodyStoppedCallback(NewtonWorld *world, NewtonBodyStopped callback);

/* ---- material groups and contacts (material and contact handles live only inside callbacks) */
int NewtonMaterialGetDefaultGroupID(NewtonWorld *world);
int NewtonMaterialCreateGroupID(NewtonWorld *world);
void NewtonMaterialDestroyAllGroupID(NewtonWorld *world);
void NewtonMaterialSetDefaultFriction(NewtonWorld *world, int id0, int id1, float staticFriction,
                                      float kineticFriction);
void NewtonMaterialSetCollisionCallback(NewtonWorld *world, int id0, int id1, void *userData,
                                        NewtonContactBegin begin, NewtonContactProcess process,
                                        NewtonContactEnd end);
void NewtonMaterialGetContactPositionAndNormal(const NewtonMaterial *material, float *position,
                                               float *normal);
unsigned NewtonMaterialGetBodyCollisionID(const NewtonMaterial *material, const NewtonBody *body);
void NewtonBodySetMaterialGroupID(const NewtonBody *body, int id);
int NewtonBodyGetMaterialGroupID(const NewtonBody *body);

/* ---- collisions (reference-counted: creating gives one reference, released once; a body or
 * compound holds its own. A collision serves bodies and compounds of its own world only.) */
NewtonCollision *NewtonCreateNull(NewtonWorld *world);
NewtonCollision *NewtonCreateBox(NewtonWorld *world, float dx, float dy, float dz,
                                 const float *offsetMatrix);
NewtonCollision *NewtonCreateSphere(NewtonWorld *world, float radiusX, float radiusY, float radiusZ,
                                    const float *offsetMatrix);
NewtonCollision *NewtonCreateCylinder(NewtonWorld *world, float radius, float height,
                                      const float *offsetMatrix);
NewtonCollision *NewtonCreateCompoundCollision(NewtonWorld *world, int count,
                                               NewtonCollision *const *parts);
void NewtonConvexCollisionSetUserID(NewtonCollision *collision, unsigned id);
void NewtonConvexCollisionCalculateInertialMatrix(const NewtonCollision *collision, float *inertia,
                                                  float *origin);
NewtonCollision *NewtonCreateTreeCollision(NewtonWorld *world, NewtonTreeCollisionCallback callback);
void NewtonTreeCollisionBeginBuild(NewtonCollision *tree);
void NewtonTreeCollisionAddFace(NewtonCollision *tree, int vertexCount, const float *vertices,
                                int strideInBytes, int faceAttribute);
void NewtonTreeCollisionEndBuild(NewtonCollision *tree, int optimize);
void NewtonReleaseCollision(NewtonWorld *world, NewtonCollision *collision);
int NewtonCollisionClosestPoint(NewtonWorld *world, const NewtonCollision *collisionA,
                                const float *matrixA, const NewtonCollision *collisionB,
                                const float *matrixB, float *contactA, float *contactB,
                                float *normalAB);

/* ---- bodies */
NewtonBody *NewtonCreateBody(NewtonWorld *world, NewtonCollision *collision);
/* NewtonCreateBody and NewtonBodySetMassMatrix in one, leaving the world as they do */
NewtonBody *NewtonCreateBodyWithMass(NewtonWorld *world, NewtonCollision *collision, float mass, float Ixx,
                                     float Iyy, float Izz);
void NewtonDestroyBody(NewtonWorld *world, const NewtonBody *body);
void NewtonBodySetUserData(const NewtonBody *body, void *userData);
void *NewtonBodyGetUserData(const NewtonBody *body);
void NewtonBodySetMatrix(const NewtonBody *body, const float *matrix);
void NewtonBodyGetMatrix(const NewtonBody *body, float *matrix);
void NewtonBodySetMassMatrix(const NewtonBody *body, float mass, float Ixx, float Iyy, float Izz);
void NewtonBodyGetMassMatrix(const NewtonBody *body, float *mass, float *Ixx, float *Iyy,
                             float *Izz);
void NewtonBodySetCollision(const NewtonBody *body, NewtonCollision *collision);
/* 1 when the body, at its spin now, may take a collision of these full extents; 1 when the matrix
 * is a rotation placed within the world's reach; 1 when NewtonBodySetForce would take the force at
 * the body's mass now, and when NewtonBodySetTorque would take the torque at its inertia and turn
 * now; 0 otherwise (such a matrix, force or torque is refused) */
int NewtonBodyTakesSize(const NewtonBody *body, const float *size);
int NewtonBodyTakesMatrix(const NewtonBody *body, const float *matrix);
int NewtonBodyTakesForce(const NewtonBody *body, const float *force);
int NewtonBodyTakesTorque(const NewtonBody *body, const float *torque);
void NewtonBodySetVelocity(const NewtonBody *body, const float *velocity);
void NewtonBodyGetVelocity(const NewtonBody *body, float *velocity);
void NewtonBodySetOmega(const NewtonBody *body, const float *omega);
void NewtonBodyGetOmega(const NewtonBody *body, float *omega);
void NewtonBodySetCentreOfMass(const NewtonBody *body, const float *com);
void NewtonBodySetLinearDamping(const NewtonBody *body, float damping);
void NewtonBodySetAutoFreeze(const NewtonBody *body, int state);
void NewtonWorldFreezeBody(NewtonWorld *world, const NewtonBody *body);
void NewtonWorldUnfreezeBody(NewtonWorld *world, const NewtonBody *body);
void NewtonBodySetForceAndTorqueCallback(const NewtonBody *body, NewtonApplyForceAndTorque callback);
void NewtonBodySetTransformCallback(const NewtonBody *body, NewtonSetTransform callback);
// A place the check refuses after a sub-step counts as beyond the world's limits: the body is put
// back where the sub-step began and stopped (kit_limits.cpp).
void NewtonBodySetPlaceHeldCallback(const NewtonBody *body, NewtonBodyPlaceHeld callback);
void NewtonBodySetDestructorCallback(const NewtonBody *body, NewtonBodyDestructor callback);
void NewtonBodySetForce(const NewtonBody *body, const float *force);
void NewtonBodySetTorque(const NewtonBody *body, const float *torque);
// Changes the velocity of the world point by deltaVelocity; false, and nothing changes, when the
// body does not take it (not moving, the point beyond the reach, the motion beyond the limits).
bool NewtonAddBodyImpulse(const NewtonBody *body, const float *deltaVelocity, const float *point);

/* ---- joints (a NULL parent ties the child to the world; pivots and pins are world values) */
NewtonJoint *NewtonConstraintCreateBall(NewtonWorld *world, const float *pivot,
                                        const NewtonBody *child, const NewtonBody *parent);
void NewtonBallSetConeLimits(const NewtonJoint *ball, const float *pin, float maxConeAngle,
                             float maxTwistAngle);
NewtonJoint *NewtonConstraintCreateHinge(NewtonWorld *world, const float *pivot, const float *pin,
                                         const NewtonBody *child, const NewtonBody *parent);
NewtonJoint *NewtonConstraintCreateSlider(NewtonWorld *world, const float *pivot, const float *pin,
                                          const NewtonBody *child, const NewtonBody *parent);
NewtonJoint *NewtonConstraintCreateCorkscrew(NewtonWorld *world, const float *pivot,
                                             const float *pin, const NewtonBody *child,
                                             const NewtonBody *parent);
NewtonJoint *NewtonConstraintCreateUniversal(NewtonWorld *world, const float *pivot,
                                             const float *pin0, const float *pin1,
                                             const NewtonBody *child, const NewtonBody *parent);
NewtonJoint *NewtonConstraintCreateUpVector(NewtonWorld *world, const float *pin,
                                            const NewtonBody *body);
void NewtonUpVectorGetPin(const NewtonJoint *upVector, float *pin);
void NewtonDestroyJoint(NewtonWorld *world, const NewtonJoint *joint);

/* ---- vehicles: a raycast chassis with tyres; tyre handles are valid while their vehicle is */
NewtonJoint *NewtonConstraintCreateVehicle(NewtonWorld *world, const float *upDir,
                                           const NewtonBody *chassis);
void NewtonVehicleSetTireCallback(const NewtonJoint *vehicle, NewtonVehicleTireUpdate callback);
void *NewtonVehicleAddTire(const NewtonJoint *vehicle, const float *localMatrix, const float *pin,
                           float mass, float width, float radius, float suspensionShock,
                           float suspensionSpring, float suspensionLength, void *userData,
                           int collisionID);
void NewtonVehicleRemoveTire(const NewtonJoint *vehicle, void *tyre);
void NewtonVehicleReset(const NewtonJoint *vehicle);
void *NewtonVehicleGetFirstTireID(const NewtonJoint *vehicle);
void *NewtonVehicleGetNextTireID(const NewtonJoint *vehicle, void *tyre);
void *NewtonVehicleGetTireUserData(const NewtonJoint *vehicle, void *tyre);
void NewtonVehicleGetTireMatrix(const NewtonJoint *vehicle, void *tyre, float *matrix);
void NewtonVehicleSetTireSteerAngle(const NewtonJoint *vehicle, void *tyre, float angle);
/* 1 when the torque, given to every tyre at once, leaves the chassis within the world's limits;
 * the tyre drives with no torque for a sub-step where it is given one that does not */
int NewtonVehicleTireTakesTorque(const NewtonJoint *vehicle, void *tyre, float torque);
void NewtonVehicleSetTireTorque(const NewtonJoint *vehicle, void *tyre, float torque);
float NewtonVehicleTireCalculateMaxBrakeAcceleration(const NewtonJoint *vehicle, void *tyre);
void NewtonVehicleTireSetBrakeAcceleration(const NewtonJoint *vehicle, void *tyre,
                                           float acceleration, float torqueLimit);
void NewtonVehicleSetTireMaxLongitudinalSlideSpeed(const NewtonJoint *vehicle, void *tyre,
                                                   float speed);

/* ---- angles: the matrix of (x, y, z) is Rz(z) Ry(y) Rx(x) for column vectors */
void NewtonSetEulerAngle(const float *angles, float *matrix);
void NewtonGetEulerAngle(const float *matrix, float *angles);
/* 1 when the 16 elements are finite and elements 0-2, 4-6 and 8-10 are a rotation within the
 * tolerance a body's matrix is held to (NewtonBodyTakesMatrix); 0 otherwise */
int NewtonMatrixIsRotation(const float *matrix);

/* ---- inspection for tests: 1 frozen, 0 awake, -1 stale handle; bodies alive in a world */
int NewtonBodyGetSleepingState(const NewtonBody *body);
int NewtonWorldGetBodyCount(const NewtonWorld *world);

#ifdef __cplusplus
}
#endif

#endif

// Vehicles: an object's body as the chassis of four tyres hung on the model's wheel bones, driven by
// the bones' torque, steer and brake values and showing the tyres' turning on those bones.
#pragma once

#include "model/bones/tyre_numbers.h"  // the brake and steer a tyre takes

struct Bone;
struct Human;
struct NewtonJoint;

// Makes the object a vehicle unless it is one: the chassis takes the box of bone 0, its centre of
// mass goes low, it falls with gravity factor 1 and never freezes, and the tyres of the bones named
// "RightFrontWheel", "LeftFrontWheel", "RightRearWheel" and "LeftRearWheel" are added.
void qvx7_TurnObjectIntoVehicle(Human *object);

// Adds the tyre of the first bone of that name; nothing without one, or when the bone's box gives
// the tyre no radius above 0 (its spring would be infinite).
void qvx7_VehicleTireSetup(Human *object, const char *boneName);

// The tyre callback: each tyre's bone gives its brake (a fraction of the largest brake), steer
// angle in radians and torque.
void qvx7_VehicleTireUpdate(const NewtonJoint *vehicle);

// Whether the bone's tyre may drive with this torque (every tyre with it at once keeps the car within
// the world's limits). Before the object is a vehicle, a bone that will bear a tyre is held to the same
// bound on the object's body; true for a bone that bears no tyre and will bear none.
bool qvx7_VehicleTyreTakesTorque(const Human *object, const Bone *bone, float torque);

// Sets to 0 each tyre torque the object's mass no longer takes (the bound above depends on the mass):
// called after the mass changes, so a torque read back is one that drives. Returns how many were set.
int qvx7_DropVehicleTorquesPastMass(Human *object);

// Turns each tyre bone by its tyre's turning relative to the chassis; for the transform callback.
void qvx7_PoseVehicleTyres(Human *object);

// Removes the tyres and the vehicle and rebuilds the object's own shape; nothing for no vehicle.
void qvx7_UnvehicleObject(Human *object);

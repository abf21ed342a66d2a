// Positions, centroids, moves, turns and boxes of the entries of a group. Every
// operation with a `selectedOnly` flag acts on all members when it is false, and on the members whose
// selected flag is set when it is true; nested groups test the flag against their own members.
#pragma once

#include "physics/entity_records.h"
#include "runtime/qvx_types.h"

// The entry's position: the camera's, an object's, a light's (x, y, z), a particle system's, a sound
// emitter's, a group's centroid of all its members; (0, 0, 0) for other kinds.
Vector3 qvx7_GetEntityPosition(const Entity &entry);
// Places the entry's thing at the point (a group: its members' centroid lands there). A light or a
// sound emitter refuses a point beyond the world's reach (qvx7_CameraTakesPlace) and stays.
void qvx7_SetEntityPosition(Entity &entry, float x, float y, float z);

// The mean position of the taking-part objects, lights, particle systems and sound emitters, nested groups' members included; the
// camera counts for nothing; (0, 0, 0) when nothing counts.
Vector3 qvx7_GetEntitiesCentroid(const Group *group, bool selectedOnly);
// Moves the taking-part members and their boxes by the delta. A move that takes any member where it
// cannot be (past the largest float, out of its body's or the camera's reach) is refused whole:
// nothing moves, and false. Turns are refused the same way.
bool qvx7_MoveGroupEntities(Group *group, double dx, double dy, double dz, bool selectedOnly);
// Moves the taking-part members so that their centroid lands on the point.
void qvx7_SetGroupPosition(Group *group, float x, float y, float z, bool selectedOnly);
// Turns the taking-part members about their centroid by Euler angles in degrees: positions turn,
// and each object turns its own orientation by the same angles. All angles 0: nothing changes.
void qvx7_RotateEntities(Group *group, float ax, float ay, float az, bool selectedOnly);
// The mean rotation of the taking-part objects (negative components counted from 360), held as a
// turn: wrapped into -180 to 180, a subnormal mean 0; (0, 0, 0) without objects.
Vector3 qvx7_GetGroupAngles(const Group *group, bool selectedOnly);
// Turns the taking-part members so that their mean angles become the given ones.
void qvx7_SetGroupAngles(Group *group, float x, float y, float z, bool selectedOnly);

// Refreshes the members' boxes and makes the group's box their union ((0, 0, 0) for none); when an
// entry is given, it takes the group's box too.
void qvx7_UpdateGroupBounds(Group *group, Entity *entry);
// The root entry of light 0 to 7 gets the box of edge 0.2 around the light's position.
void qvx7_UpdateLightEntryBox(int light);
// Gives light 0 to 7 the position x, y, z, w (w 0: a directional light shining from x, y, z towards
// the origin) and its entry the box around it. Refused (false, nothing changes) when x, y, z are not
// within the world's reach, or w is neither 0 nor a normal float that keeps the place GL lights from
// (x, y, z divided by w) within that reach: the level save writes them back as they are.
bool qvx7_PlaceLight(int light, const float position[4]);
// The box of edge `size` centred on the point, as min x, y, z into boxMin and max into boxMax.
void qvx7_GetAABBAroundPoint(float x, float y, float z, float size, float boxMin[3], float boxMax[3]);

// Moving the camera or an object in the horizontal plane, the camera's drop point for new entities,
// and the editor's orbit of the camera about the selected mesh.
#pragma once

#include "runtime/qvx_types.h"

struct Human;

// The camera's rotation as the physics kit builds it from pitch, heading (180 - viewangle, wrapped)
// and roll (-zangle); no translation. Its x axis is elements 0 to 2, its z axis 8 to 10.
void qvx7_CameraRotationMatrix(float matrix[16]);

// Moves the object, or the camera when there is none, by dx along x and by -dz along z (dy is not
// used); the camera's player box follows it. An object's matrix and body are left as they were; an
// object stays where it is when its body would not take the place moved to. Returns 1.
int qvx7_GoDirection(Human *object, float dx, float dy, float dz);
// Moves forward by the distance in the horizontal plane: the object along its heading (180 minus
// its y angle), the camera along viewangle.
int qvx7_GoForward(Human *object, float distance);

// The point in front of the camera along its z axis at the object's model radius (1 without an
// object), where new entities are placed while camera drop is on; held within the world's reach.
Vector3 computeCameraDropPosition(const Human *object);

// Editor command: the camera moves on the orbit about the centre of the selected mesh vertices (the
// origin without a selection) by the angles, looking from where it was towards that centre. Angles
// that are not all finite move nothing.
void qvx7_RotateCameraAroundMesh_3f(float ax, float ay, float az);

// Moving the camera or an object in its own frame.
#include "physics/space_go.h"

#include <cstring>

#include "model/bones/bone_posing.h"
#include "model/human.h"
#include "model/model_records.h"
#include "physics/ellipsoid_sweep.h"
#include "runtime/app_globals.h"
#include "runtime/math/math_rotate.h"
#include "runtime/math/math_scalar.h"

int qvx7_SpaceGo(Human *object, float dx, float dy, float dz, bool collide)
{
    // Poses are settled first, before either path reads a rotation or a position.
    qvx7_SettlePoses();
    const Vector3 origin = {0, 0, 0}, delta = {dx, dy, dz};
    if (!object) {
        // The camera turns by the global pitch, heading and roll angles; the object path below
        // uses its own rotation, with the heading taken as 180 minus rotation y.
        const Vector3 v = qvx7_RotateVector(delta, origin, updownangle, viewangle, zangle);
        const Vector3 &p = gPlayerPos[0];
        const Vector3 to = {p.x + v.x, p.y + v.y, p.z - v.z};
        qvx7_PlaceCamera(to.x, to.y, to.z);
        return 1;
    }
    const Vector3 v = qvx7_RotateVector(delta, origin, object->rotation[0], 180.0f - object->rotation[1],
                                        object->rotation[2]);
    // The start is kept so that a non-finite end can be undone, and so that the box moves by the
    // real displacement, which with collide may be shorter than v.
    const float before[3] = {object->position[0], object->position[1], object->position[2]};
    if (collide) {
        CollisionPacket packet;
        qvx7_CollideAndSlide(object, Vector3{v.x, v.y, -v.z}, Vector3{0, 0, 0}, &packet);
    } else {
        object->position[0] += v.x;
        object->position[1] += v.y;
        object->position[2] -= v.z;
    }
    if (!qvx7_AllFinite({object->position[0], object->position[1], object->position[2]}))
        memcpy(object->position, before, sizeof before);
    if (object->model)
        for (int axis = 0; axis < 3; axis++) {
            // After a slide that stops after 3 of 5 units, moved is 3 and the box shifts 3; after
            // a restore it is 0 and the box stays where it was.
            const float moved = object->position[axis] - before[axis];
            object->model->boxMin[axis] += moved;
            object->model->boxMax[axis] += moved;
        }
    return 1;
}

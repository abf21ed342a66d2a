// Camera moves: horizontal steps of the camera or an object, the drop point and the mesh orbit.
#include "scene/camera_moves.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "mesh/mesh_transforms.h"
#include "model/human.h"
#include "model/model_records.h"
#include "physics/object_body.h"
#include "physics/player_box.h"
#include "platform/physics/physics_kit.h"
#include "runtime/app_globals.h"
#include "runtime/math/math_angles.h"
#include "runtime/math/math_rotate.h"
#include "runtime/math/math_scalar.h"
#include "runtime/math/math_vector.h"

void qvx7_CameraRotationMatrix(float matrix[16])
{
    const float angles[3] = {(float)(updownangle / kDegreesPerRadian),
                             (float)(qvx7_GetCorrectDegree(180 - viewangle) / kDegreesPerRadian),
                             (float)(-zangle / kDegreesPerRadian)};
    NewtonSetEulerAngle(angles, matrix);
}

int qvx7_GoDirection(Human *object, float dx, float dy, float dz)
{
    (void)dy;
    if (object) {
        // The object stops at the farthest place its body takes, as the position setters stop it.
        const float to[3] = {object->position[0] + dx, object->position[1], object->position[2] - dz};
        if (qvx7_ObjectBodyTakesPosition(object, to)) memcpy(object->position, to, sizeof to);
        return 1;
    }
    gPlayerPos[0].x += dx;
    gPlayerPos[0].z -= dz;
    qvx7_GeneratePlayerBox();
    return 1;
}

int qvx7_GoForward(Human *object, float distance)
{
    const float heading = object ? 180 - object->rotation[1] : viewangle;
    const Vector3 v = qvx7_RotateVector({0, 0, distance}, {0, 0, 0}, 0, heading, 0);
    return qvx7_GoDirection(object, v.x, v.y, v.z);
}

Vector3 computeCameraDropPosition(const Human *object)
{
    const float f = object ? object->model->radius : 1.0f;
    float m[16];
    qvx7_CameraRotationMatrix(m);
    const Vector3 &p = gPlayerPos[0];
    // With the camera at the edge of the world's reach the point ahead may lie past it: it is held
    // to the edge, where the camera's own place is.
    const auto held = [](float c) { return std::clamp(c, -kCameraFarthestPlace, kCameraFarthestPlace); };
    return {held(p.x + f * m[8]), held(p.y + f * m[9]), held(p.z + f * m[10])};
}

// The angle in degrees whose cosine or sine is c, with c held within -1 to 1 against rounding.
static float AcosDegrees(float c) { return (float)(std::acos(std::clamp(c, -1.0f, 1.0f)) * kDegreesPerRadian); }
static float AsinDegrees(float s) { return (float)(std::asin(std::clamp(s, -1.0f, 1.0f)) * kDegreesPerRadian); }

void qvx7_RotateCameraAroundMesh_3f(float ax, float ay, float az)
{
    if (!qvx7_AllFinite({ax, ay, az})) return;
    const Vector3 eye = {gPlayerPos[0].x, gPlayerPos[0].y + 1, gPlayerPos[0].z};
    const Vector3 c = qvx7_GetMeshCentroid();
    const Vector3 d = {c.x - eye.x, c.y - eye.y, c.z - eye.z};
    const Vector3 orbit = qvx7_RotateVector(eye, c, ax, ay, az);

    Vector3 flat = {d.x, 0, d.z};
    qvx7_Normalize(&flat);
    float yaw = AcosDegrees(flat.z);
    if (d.x < 0) yaw = -yaw;
    Vector3 up = {0, d.y, std::sqrt(d.x * d.x + d.z * d.z)};
    qvx7_Normalize(&up);
    const float updown = qvx7_GetCorrectDegree(-AsinDegrees(up.y));
    // A mesh far out (its centre is where the user moved it) can take the camera past where it may
    // be, or make the look toward it overflow: then the camera stays as it was.
    if (!qvx7_AllFinite({yaw, updown}) || !qvx7_PlaceCamera(orbit.x, orbit.y - 1, orbit.z)) return;
    viewangle = 180 - yaw;
    updownangle = updown;
    zangle = 0;
}

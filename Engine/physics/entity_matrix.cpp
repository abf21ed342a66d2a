// Conversions between an object's position and rotation in degrees and its body matrix.
#include "physics/entity_matrix.h"

#include "physics/physics_globals.h"
#include "runtime/math/math_angles.h"

void qvx7_ConvertNewtonToGlMatrix(const float *in, float *out)
{
    for (int i = 0; i < 16; i++)
        out[i] = in[i];
}

void qvx7_ConvertGlToNewtonMatrix(const float *in, float *out)
{
    for (int i = 0; i < 16; i++)
        out[i] = in[i];
}

void qvx7_SetBodyMatrixFromAnglesAndPos(const NewtonBody *body, const Vector3 &rotation, const Vector3 &position,
                                        float *worldMatrix)
{
    const float angles[3] = {(float)(rotation.x / kDegreesPerRadian), (float)(rotation.y / kDegreesPerRadian),
                             (float)(rotation.z / kDegreesPerRadian)};
    NewtonSetEulerAngle(angles, matrix);
    matrix[12] = position.x;
    matrix[13] = position.y;
    matrix[14] = position.z;
    NewtonBodySetMatrix(body, matrix);
    qvx7_ConvertNewtonToGlMatrix(matrix, worldMatrix);
}

void qvx7_GetPosAndAnglesFromBodyMatrix(const NewtonBody *body, float *worldMatrix, Vector3 *rotation,
                                        Vector3 *position, Vector3 *boxMin, Vector3 *boxMax)
{
    NewtonBodyGetMatrix(body, matrix);
    float angles[3];
    NewtonGetEulerAngle(matrix, angles);
    rotation->x = (float)(angles[0] * kDegreesPerRadian);
    rotation->y = (float)(angles[1] * kDegreesPerRadian);
    rotation->z = (float)(angles[2] * kDegreesPerRadian);
    qvx7_ConvertNewtonToGlMatrix(matrix, worldMatrix);
    const Vector3 move = {matrix[12] - position->x, matrix[13] - position->y, matrix[14] - position->z};
    boxMin->x += move.x, boxMin->y += move.y, boxMin->z += move.z;
    boxMax->x += move.x, boxMax->y += move.y, boxMax->z += move.z;
    *position = Vector3{matrix[12], matrix[13], matrix[14]};
}

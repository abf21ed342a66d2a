// Conversions between an object's position and rotation in degrees and its body matrix.
#pragma once

#include "platform/physics/physics_kit.h"
#include "runtime/qvx_types.h"

void qvx7_ConvertNewtonToGlMatrix(const float *in, float *out);
void qvx7_ConvertGlToNewtonMatrix(const float *in, float *out);

// The object's placement onto its body: matrix of rotation (degrees) and position, given to the
// body; worldMatrix takes the matrix the body then holds.
void qvx7_SetBodyMatrixFromAnglesAndPos(const NewtonBody *body, const Vector3 &rotation, const Vector3 &position,
                                        float *worldMatrix);
// The reverse: the body matrix into worldMatrix, rotation and position; the model's posed box
// moves by the change of position. While the body keeps the turn that worldMatrix holds, rotation
// keeps the angles it comes in with: those made that turn or were read from it, and reading them
// again from the matrix could change a last digit (45 comes back as 45.000004).
// Whatever puts a turn on the body leaves worldMatrix as it was for this to find.
void qvx7_GetPosAndAnglesFromBodyMatrix(const NewtonBody *body, float *worldMatrix, Vector3 *rotation,
                                        Vector3 *position, Vector3 *boxMin, Vector3 *boxMax);

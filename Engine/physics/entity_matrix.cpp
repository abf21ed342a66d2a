// Conversions between an object's position and rotation in degrees and its body matrix.
#include "physics/entity_matrix.h"

#include <cstdint>
#include <cstring>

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

// The angle conversions are pure functions of the matrix elements and angles they read, and
// scripts read and place resting objects again and again: each body's last conversion each way is
// kept in a small table (a slot per body address), so that a repeat costs a comparison. A slot's
// value depends only on its key, so a slot shared by two bodies merely misses.
namespace {

enum { kMemoSlots = 256 };

// The key holds elements 0-7 and 10 of the matrix: NewtonGetEulerAngle reads 0, 1, 2, 4, 5, 6 and
// 10, and 3 and 7 (0 in a body matrix) come along so that the key is read straight from the matrix.
struct AnglesFromMatrix {
    float key[9];
    float angles[3];
    bool used;
};

struct MatrixFromAngles {
    float key[3];  // the rotation in degrees
    float matrix[16];
    bool used;
};

AnglesFromMatrix gAnglesMemo[kMemoSlots];
MatrixFromAngles gMatrixMemo[kMemoSlots];

unsigned MemoSlot(const NewtonBody *body) { return (unsigned)(((uintptr_t)body >> 4) % kMemoSlots); }

// Bit for bit, one float at a time: a wider compare of a key just stored would stall on it.
bool SameBits(const float *a, const float *b, int n)
{
    for (int i = 0; i < n; i++) {
        uint32_t x, y;
        memcpy(&x, &a[i], sizeof x);
        memcpy(&y, &b[i], sizeof y);
        if (x != y) return false;
    }
    return true;
}

void EulerAnglesOf(const NewtonBody *body, const float *m, float angles[3])
{
    AnglesFromMatrix &slot = gAnglesMemo[MemoSlot(body)];
    if (!slot.used || !SameBits(slot.key, m, 8) || !SameBits(slot.key + 8, m + 10, 1)) {
        NewtonGetEulerAngle(m, slot.angles);
        memcpy(slot.key, m, 8 * sizeof *m);
        slot.key[8] = m[10];
        slot.used = true;
    }
    memcpy(angles, slot.angles, sizeof slot.angles);
}

void MatrixOfEulerAngles(const NewtonBody *body, const Vector3 &rotation, float *m)
{
    MatrixFromAngles &slot = gMatrixMemo[MemoSlot(body)];
    const float degrees[3] = {rotation.x, rotation.y, rotation.z};
    if (!slot.used || !SameBits(slot.key, degrees, 3)) {
        const float angles[3] = {(float)(rotation.x / kDegreesPerRadian), (float)(rotation.y / kDegreesPerRadian),
                                 (float)(rotation.z / kDegreesPerRadian)};
        NewtonSetEulerAngle(angles, slot.matrix);
        memcpy(slot.key, degrees, sizeof slot.key);
        slot.used = true;
    }
    memcpy(m, slot.matrix, sizeof slot.matrix);
}

}  // namespace

void qvx7_SetBodyMatrixFromAnglesAndPos(const NewtonBody *body, const Vector3 &rotation, const Vector3 &position,
                                        float *worldMatrix)
{
    MatrixOfEulerAngles(body, rotation, matrix);
    // The last column goes in as one 16-byte piece: the kit and the copy below read the matrix 16
    // bytes at a time, and such a read of floats written one by one a moment before waits for them.
    typedef float Lanes __attribute__((vector_size(16)));
    const Lanes column = {position.x, position.y, position.z, matrix[15]};
    memcpy(&matrix[12], &column, sizeof column);
    NewtonBodySetMatrix(body, matrix);
    // The body keeps its centre of mass rather than this matrix, so the turn it gives back can differ
    // in a last bit: worldMatrix takes that one, which the reverse below recognises as this rotation's.
    NewtonBodyGetMatrix(body, matrix);
    qvx7_ConvertNewtonToGlMatrix(matrix, worldMatrix);
}

void qvx7_GetPosAndAnglesFromBodyMatrix(const NewtonBody *body, float *worldMatrix, Vector3 *rotation,
                                        Vector3 *position, Vector3 *boxMin, Vector3 *boxMax)
{
    NewtonBodyGetMatrix(body, matrix);
    float placed[16];
    qvx7_ConvertNewtonToGlMatrix(matrix, placed);
    if (!SameBits(placed, worldMatrix, 3) || !SameBits(placed + 4, worldMatrix + 4, 3) ||
        !SameBits(placed + 8, worldMatrix + 8, 3)) {
        float angles[3];
        EulerAnglesOf(body, matrix, angles);
        // The results are written whole, as the caller copies them whole: read back in other pieces
        // than they were written in, they would wait to be written first.
        *rotation = Vector3{(float)(angles[0] * kDegreesPerRadian), (float)(angles[1] * kDegreesPerRadian),
                            (float)(angles[2] * kDegreesPerRadian)};
    }
    memcpy(worldMatrix, placed, sizeof placed);
    const Vector3 move = {matrix[12] - position->x, matrix[13] - position->y, matrix[14] - position->z};
    *boxMin = Vector3{boxMin->x + move.x, boxMin->y + move.y, boxMin->z + move.z};
    *boxMax = Vector3{boxMax->x + move.x, boxMax->y + move.y, boxMax->z + move.z};
    *position = Vector3{matrix[12], matrix[13], matrix[14]};
}

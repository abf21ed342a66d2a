// The exact hit of a segment on a posed model or on the level mesh: point, texture coordinates, normal
// and material of the nearest triangle it crosses.
#pragma once

#include <cstdint>

#include "runtime/qvx_types.h"

struct Model;

struct ExactHit {
    Vector3 point;
    float u, v;
    uint32_t material;  // index into the model's material list, or the level's
    Vector3 normal;     // unit normal of the hit triangle
};

// The triangle (of the model at its current pose, or of the level mesh for none) whose plane the
// segment crosses nearest to its start, inside the triangle. True with the hit filled in; false sets
// only hit->material, to 0. A triangle naming a missing vertex or bone is never hit.
bool qvx7_CalculateExactCollisionPointAndUVCoords(const Model *model, Vector3 start, Vector3 end, ExactHit *hit);

// The posed position of a model vertex: its rest position through its bone's world matrix.
Vector3 qvx7_TransformModelVertex(const Model *model, uint32_t vertex);

// A triangle tree's Bullet shape in parts (kit_collisions.cpp). Declared apart from the kit's records,
// without Bullet, so that the tests can end a build with small parts and see faces on both sides of
// a part's end behave as the faces of one part.
#pragma once

#include "platform/physics/physics_kit.h"

namespace kitcore {

// The most triangles Bullet numbers within one part of a triangle tree (21 bits).
const int kTreePartTriangles = 1 << 21;

// NewtonTreeCollisionEndBuild with parts of at most trianglesPerPart triangles.
void endTreeBuildInParts(NewtonCollision *tree, int trianglesPerPart);

}  // namespace kitcore

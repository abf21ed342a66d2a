// A flat level for physics tests and benchmarks: cells x cells unit squares at y = 0.
#pragma once

#include "platform/physics/kit_tree_parts.h"
#include "platform/physics/physics_kit.h"

// Two triangles per square of edge `cell`, centred on the origin; the static body in group 0. A
// roof height above 0 adds one triangle over the floor at that height, as a room's roof does: the
// space above the floor then lies inside the level's box. The tree is made of parts of at most
// trianglesPerPart triangles.
inline NewtonBody *makeGridLevel(NewtonWorld *world, int cells, float cell, float roofHeight = 0,
                                 int trianglesPerPart = kitcore::kTreePartTriangles)
{
    NewtonCollision *tree = NewtonCreateTreeCollision(world, nullptr);
    NewtonTreeCollisionBeginBuild(tree);
    const float half = cells * cell * 0.5f;
    for (int i = 0; i < cells; i++) {
        for (int k = 0; k < cells; k++) {
            const float x0 = i * cell - half, z0 = k * cell - half, x1 = x0 + cell, z1 = z0 + cell;
            const float a[9] = {x0, 0, z0, x0, 0, z1, x1, 0, z1};
            const float b[9] = {x0, 0, z0, x1, 0, z1, x1, 0, z0};
            NewtonTreeCollisionAddFace(tree, 3, a, 12, 1);
            NewtonTreeCollisionAddFace(tree, 3, b, 12, 1);
        }
    }
    if (roofHeight > 0) {
        const float roof[9] = {-half, roofHeight, -half, half, roofHeight, -half, 0, roofHeight, half};
        NewtonTreeCollisionAddFace(tree, 3, roof, 12, 1);
    }
    kitcore::endTreeBuildInParts(tree, trianglesPerPart);
    NewtonBody *body = NewtonCreateBody(world, tree);
    NewtonReleaseCollision(world, tree);
    return body;
}

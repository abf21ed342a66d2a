// Level meshes for the collision tests: single triangles by their corners, random triangle soups, and a
// walk over the box tree's chain of nodes.
#pragma once

#include <random>
#include <vector>

#include "mesh/mesh_fixtures.h"
#include "physics/box_tree.h"
#include "physics/physics_globals.h"
#include "runtime/app_globals.h"

// Appends a triangle with three new corner vertices.
inline uint32_t AddTriangleAt(float ax, float ay, float az, float bx, float by, float bz, float cx, float cy, float cz)
{
    uint32_t a = qvx7_NewVertex(ax, ay, az), b = qvx7_NewVertex(bx, by, bz), c = qvx7_NewVertex(cx, cy, cz);
    return qvx7_NewTriangle(a, b, c);
}

// A triangle collapsed onto the point.
inline uint32_t AddPointTriangle(float x, float y, float z)
{
    uint32_t p = qvx7_NewVertex(x, y, z);
    return qvx7_NewTriangle(p, p, p);
}

// count triangles with corners scattered in the cube of the given half size; each triangle has sides of
// at most 2 * spread.
inline void AddRandomTriangles(std::mt19937 &random, int count, float half, float spread)
{
    std::uniform_real_distribution<float> place(-half, half), jitter(-spread, spread);
    for (int i = 0; i < count; i++) {
        float x = place(random), y = place(random), z = place(random);
        AddTriangleAt(x, y, z, x + jitter(random), y + jitter(random), z + jitter(random), x + jitter(random),
                      y + jitter(random), z + jitter(random));
    }
}

// The nodes of the chain of all nodes, root first.
inline std::vector<AABBNode *> ChainOfNodes()
{
    std::vector<AABBNode *> nodes;
    for (AABBNode *n = &boxTree; n; n = n->next) nodes.push_back(n);
    return nodes;
}

// The touched nodes below the root in the order a walk from the root meets them, lower child first.
inline void TouchedBelow(const AABBNode *node, std::vector<AABBNode *> *out)
{
    for (AABBNode *child : node->children) {
        if (!child || !child->touched) continue;
        out->push_back(child);
        TouchedBelow(child, out);
    }
}

// Empties the mesh, the tree and the rest of the physics state, and leaves the editor mode set.
inline void ResetLevel()
{
    ResetMesh();
    qvx7_ResetPhysicsGlobals();
    editMode = kEditLevel;
}

// Level meshes for the collision tests: single triangles by their corners, random triangle soups, and a
// walk over the box tree's chain of nodes.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "mesh/mesh_fixtures.h"
#include "physics/box_tree.h"
#include "physics/physics_globals.h"
#include "runtime/app_globals.h"
#include "runtime/qvx_types.h"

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

// A closed box whose six faces are grids of cells x cells quads, two triangles each, sharing every
// vertex along the box's edges and corners. place gives the position of the lattice point (i, j, k) / cells.
// Returns the sides of the triangles, each once, as pairs of vertex indices.
inline std::vector<std::pair<uint32_t, uint32_t>> MakeClosedBox(int cells, const std::function<Vector3(float, float, float)> &place)
{
    std::map<std::array<int, 3>, uint32_t> lattice;
    auto vertex = [&](std::array<int, 3> p) {
        const auto found = lattice.find(p);
        if (found != lattice.end()) return found->second;
        const Vector3 at = place((float)p[0] / cells, (float)p[1] / cells, (float)p[2] / cells);
        return lattice[p] = qvx7_NewVertex(at.x, at.y, at.z);
    };
    std::set<std::pair<uint32_t, uint32_t>> sides;
    for (int axis = 0; axis < 3; axis++)
        for (int level : {0, cells})
            for (int u = 0; u < cells; u++)
                for (int v = 0; v < cells; v++) {
                    uint32_t q[4];
                    for (int k = 0; k < 4; k++) {
                        std::array<int, 3> p;
                        p[axis] = level;
                        p[(axis + 1) % 3] = u + (k == 1 || k == 2);
                        p[(axis + 2) % 3] = v + (k >= 2);
                        q[k] = vertex(p);
                    }
                    // The diagonal alternates, so that corners meet four or eight triangles.
                    const uint32_t tris[2][3] = {{q[0], q[1], q[2]}, {q[0], q[2], q[3]}},
                                   other[2][3] = {{q[0], q[1], q[3]}, {q[1], q[2], q[3]}};
                    for (const auto &t : (u + v) % 2 ? other : tris) {
                        qvx7_NewTriangle(t[0], t[1], t[2]);
                        for (int k = 0; k < 3; k++) sides.insert(std::minmax(t[k], t[(k + 1) % 3]));
                    }
                }
    return std::vector<std::pair<uint32_t, uint32_t>>(sides.begin(), sides.end());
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

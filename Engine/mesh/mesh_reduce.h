// Reducing the selected part of the level mesh by edge collapse.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "runtime/qvx_types.h"

// Collapses the selected vertices one at a time, always the cheapest (the lowest index among equal
// costs) onto its cheapest neighbour, until `target` selected vertices are left; a collapse drops the
// triangles on both ends, moves the others onto the neighbour with their texture coordinates
// interpolated so the texture stays in place, and re-points the edges. Costs are those of the start
// except for the neighbours of each collapsed vertex. A selected vertex without a neighbour, or whose
// every edge costs 1000000 or more, is deleted with its triangles when its turn comes. No undo
// snapshot is taken and the mesh-changed flag is not raised.
void qvx7_PolyReduce(int32_t target);
void qvx7_PolyReductionDownToVertexCount_i(int32_t target);

// The cost of collapsing vertex u onto vertex v, where faces (count of them) are the triangles that use
// u: the squared length of uv times 0.1 plus the bend around u, the largest over u's triangles of the
// smallest (1 - n_f . n_s) / 2 against the triangles s on both u and v (1 without any).
float qvx7_ComputeEdgeCollapseCost(uint32_t u, uint32_t v, const uint32_t *faces, uint32_t count);

// The parts of that cost: the squared length of uv, how much two of u's triangles bend against each
// other (from their unit normals: 0 flat, 1 folded back), and the cost from the bend around u and the
// length. Every path that computes a cost goes through these, so that equal inputs give equal bits.
inline float qvx7_SquaredDistance(Vector3 u, Vector3 v)
{
    const float dx = u.x - v.x, dy = u.y - v.y, dz = u.z - v.z;
    return dx * dx + dy * dy + dz * dz;
}
inline float qvx7_BendBetween(const float *a, const float *b)
{
    return (1.0f - (a[0] * b[0] + a[1] * b[1] + a[2] * b[2])) / 2.0f;
}
inline float qvx7_CostOfBend(float curvature, float length) { return (float)((0.1 + (double)curvature) * (double)length); }

// The same cost from the two positions and u's `count` triangles, triangle i given by its face normal
// (normalOf(i), three floats) and whether v is one of its corners (hasV(i)).
template <typename NormalOf, typename HasV>
float qvx7_CollapseCostOf(Vector3 u, Vector3 v, uint32_t count, NormalOf normalOf, HasV hasV)
{
    // The sides: u's triangles on v. Most edges have one or two; the list grows for more.
    uint32_t fewSides[8];
    std::vector<uint32_t> manySides;
    uint32_t numSides = 0;
    for (uint32_t i = 0; i < count; i++) {
        if (!hasV(i)) continue;
        if (numSides < 8) fewSides[numSides] = i;
        else {
            if (manySides.empty()) manySides.assign(fewSides, fewSides + 8);
            manySides.push_back(i);
        }
        numSides++;
    }
    const uint32_t *sides = numSides > 8 ? manySides.data() : fewSides;
    float curvature = 0.0f;
    for (uint32_t i = 0; i < count; i++) {
        const float *nf = normalOf(i);
        float m = 1.0f;
        for (uint32_t j = 0; j < numSides; j++) m = std::min(m, qvx7_BendBetween(nf, normalOf(sides[j])));
        curvature = std::max(curvature, m);
    }
    return qvx7_CostOfBend(curvature, qvx7_SquaredDistance(u, v));
}

// The coordinates (s, t) of q in the frame of the triangle p0, p1, p2, q ~ p0 + s (p1 - p0) + t (p2 - p0),
// by least squares. For a triangle too thin to have a plane, q's place along its longer edge (t or s 0);
// for one that is a single point, (0, 0).
void qvx7_ComputeBilinearWeightsOfVertexWithRespectToTriangle(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 q, float *s,
                                                              float *t);

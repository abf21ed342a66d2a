// Subdivision of the fully selected triangles of the level mesh, with the repair of the T-junctions.
#include "mesh/mesh_subdivide.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "mesh/mesh_globals.h"
#include "mesh/mesh_pair_index.h"
#include "mesh/mesh_primitives.h"

// ---------------------------------------------------------------- phase 1: splitting

// The first edge joining each pair of vertices, as qvx7_GetEdgeFromVertexIndices finds it, and the
// midpoint vertex each edge of before the pass carries (-1 for none). Edges appended while splitting join
// new midpoints only, which no later split side has, so the map stays exact and they carry none. The
// midpoints live here, not in the edge records: only this pass has them.
struct FirstEdgeMap {
    PairIndex first;
    std::vector<int32_t> midpoint;

    FirstEdgeMap() : first(gNumEdges), midpoint(gNumEdges, -1)
    {
        for (uint32_t e = 0; e < gNumEdges; e++) first.Insert(qvx7_VertexPairKey(gEdges[e].a, gEdges[e].b), e);
    }
};

// The midpoint vertex of side p-q: the one its edge already carries, else a new unselected vertex at the
// mean of the two corners, recorded for the edge when there is one.
static uint32_t SideMidpoint(FirstEdgeMap &edges, uint32_t p, uint32_t q)
{
    const uint32_t *found = edges.first.Find(qvx7_VertexPairKey(p, q));
    if (found && edges.midpoint[*found] != -1) return (uint32_t)edges.midpoint[*found];
    const MeshVertex &a = gVertices[p], &b = gVertices[q];
    uint32_t m = qvx7_NewVertex((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f);
    gVertices[m].selected = 0;
    if (found) edges.midpoint[*found] = (int32_t)m;
    return m;
}

static void SetCorner(MeshTriangle &t, int k, uint32_t vertex, float u, float v)
{
    t.vertices[k] = vertex;
    t.u[k] = u;
    t.v[k] = v;
}

// Appends a copy of `like` with the three corners and their texture coordinates.
// The corners are set in the appended record: a copy changed in part on the stack and then read whole
// stalls the copy.
static void AppendPiece(const MeshTriangle &like, const uint32_t corner[3], const float u[3], const float v[3])
{
    const uint32_t n = qvx7_AppendTriangleCopy(like);
    for (int k = 0; k < 3; k++) SetCorner(gTriangles[n], k, corner[k], u[k], v[k]);
}

// Splits triangle ti into four by the midpoints of its sides; ti keeps corner a's quarter. The pieces lie
// in ti's plane, so they keep its face normal.
static void SplitTriangle(FirstEdgeMap &first, uint32_t ti)
{
    const uint32_t a = gTriangles[ti].vertices[0], b = gTriangles[ti].vertices[1], c = gTriangles[ti].vertices[2];
    const uint32_t mab = SideMidpoint(first, a, b), mbc = SideMidpoint(first, b, c), mca = SideMidpoint(first, c, a);
    qvx7_NewEdge(mab, mbc);
    qvx7_NewEdge(mbc, mca);
    qvx7_NewEdge(mca, mab);

    MeshTriangle &t = gTriangles[ti];
    const float u0 = t.u[0], u1 = t.u[1], u2 = t.u[2], v0 = t.v[0], v1 = t.v[1], v2 = t.v[2];
    const float u01 = (u0 + u1) * 0.5f, u12 = (u1 + u2) * 0.5f, u20 = (u2 + u0) * 0.5f;
    const float v01 = (v0 + v1) * 0.5f, v12 = (v1 + v2) * 0.5f, v20 = (v2 + v0) * 0.5f;
    SetCorner(t, 1, mab, u01, v01);
    SetCorner(t, 2, mca, u20, v20);
    const MeshTriangle corner = t;  // by value: the appends below may move the array

    const uint32_t atB[3] = {mab, b, mbc}, atC[3] = {mca, mbc, c}, middle[3] = {mab, mbc, mca};
    const float uB[3] = {u01, u1, u12}, vB[3] = {v01, v1, v12};
    const float uC[3] = {u20, u12, u2}, vC[3] = {v20, v12, v2};
    const float uM[3] = {u01, u12, u20}, vM[3] = {v01, v12, v20};
    AppendPiece(corner, atB, uB, vB);
    AppendPiece(corner, atC, uC, vC);
    AppendPiece(corner, middle, uM, vM);
}

// ---------------------------------------------------------------- phase 2: repairing T-junctions

// Triangles by each pair of their corners that is the side of an edge carrying a midpoint: the only
// pairs the repair asks about. A cut triangle keeps its entries (read entries are checked against the
// triangle's corners) and gains those of its new pairs; a new half is appended with the highest index,
// so every list stays in index order.
struct SideMap {
    uint32_t firstNew;    // the first vertex made by this pass
    PairIndex split;      // sides of the edges with a midpoint
    PairLists triangles;  // triangles by such a side
};

static const uint64_t kNone[3] = {~0ull, ~0ull, ~0ull};  // no pairs

static void PairsOf(const MeshTriangle &t, uint64_t keys[3])
{
    const uint32_t *c = t.vertices;
    keys[0] = qvx7_VertexPairKey(c[0], c[1]);
    keys[1] = qvx7_VertexPairKey(c[1], c[2]);
    keys[2] = qvx7_VertexPairKey(c[2], c[0]);
}

static bool HasPair(const uint64_t keys[3], uint64_t key)
{
    return keys[0] == key || keys[1] == key || keys[2] == key;
}

// Enters triangle t under each of its pairs that `before` does not hold (each pair once). Only edges
// that were there before the pass carry midpoints, so a pair with a vertex made by the pass (numbered
// from firstNew on) is never a split side and needs no look-up; a triangle with two such corners has none.
static void MapNewSides(SideMap &sides, uint32_t t, const uint64_t before[3])
{
    const uint32_t *c = gTriangles[t].vertices;
    if ((c[0] >= sides.firstNew) + (c[1] >= sides.firstNew) + (c[2] >= sides.firstNew) >= 2) return;
    uint64_t keys[3];
    PairsOf(gTriangles[t], keys);
    for (int k = 0; k < 3; k++) {
        // The low half of a pair key is the larger vertex.
        if ((uint32_t)keys[k] < sides.firstNew && !HasPair(before, keys[k]) && (k < 1 || keys[k] != keys[0]) &&
            (k < 2 || keys[k] != keys[1]) && sides.split.Contains(keys[k]))
            sides.triangles.Append(keys[k], t);
    }
}

static int CornerOf(const MeshTriangle &t, uint32_t vertex)
{
    for (int k = 0; k < 3; k++) {
        if (t.vertices[k] == vertex) return k;
    }
    return -1;
}

// Cuts triangle t, which still has the whole side p-q, in two at m; both halves take at m the mean of t's
// texture coordinates at p and q, and an edge joins m to the third corner.
static void CutAtMidpoint(SideMap &sides, uint32_t t, uint32_t p, uint32_t q, uint32_t m)
{
    MeshTriangle &whole = gTriangles[t];
    const int i0 = CornerOf(whole, p), i1 = CornerOf(whole, q), i2 = 3 - i0 - i1;
    const float u = (whole.u[i0] + whole.u[i1]) * 0.5f, v = (whole.v[i0] + whole.v[i1]) * 0.5f;
    uint64_t before[3];
    PairsOf(whole, before);
    MeshTriangle half = whole;  // by value: the append below may move the array
    SetCorner(half, i0, m, u, v);
    SetCorner(whole, i1, m, u, v);
    const uint32_t third = whole.vertices[i2];
    MapNewSides(sides, t, before);
    uint32_t n = qvx7_AppendTriangleCopy(half);
    MapNewSides(sides, n, kNone);
    qvx7_NewEdge(m, third);
}

// Cuts every triangle that still has edge e's whole side at e's midpoint m, in index order, then splits
// e itself into p-m and a new edge m-q.
static void RepairEdge(SideMap &sides, uint32_t e, uint32_t m)
{
    const uint32_t p = gEdges[e].a, q = gEdges[e].b;
    const uint64_t key = qvx7_VertexPairKey(p, q);
    int64_t last = -1;
    // Walked by node number: cutting appends to the lists as it goes.
    for (uint32_t node = p != q ? sides.triangles.First(key) : PairLists::End(); node != PairLists::End();
         node = sides.triangles.Next(node)) {
        uint32_t t = sides.triangles.Value(node);
        if ((int64_t)t <= last) continue;
        last = t;
        if (CornerOf(gTriangles[t], p) >= 0 && CornerOf(gTriangles[t], q) >= 0) CutAtMidpoint(sides, t, p, q, m);
    }
    qvx7_NewEdge(m, q);
    gEdges[e].b = m;
}

// ---------------------------------------------------------------- the pass

void qvx7_SubdividePolys(void)
{
    const uint32_t v0 = gNumVertices, t0 = gNumTriangles, e0 = gNumEdges;
    FirstEdgeMap first;
    // Each split adds at most three midpoints, three inner edges and three triangles, and each of its
    // sides, once split, a second half edge.
    uint32_t numSelected = 0;
    for (uint32_t t = 0; t < t0; t++) numSelected += qvx7_TriangleFullySelected(gTriangles[t]);
    qvx7_ReserveMeshRecords(numSelected * 3, numSelected * 6, numSelected * 3);
    for (uint32_t t = 0; t < t0; t++) {
        if (qvx7_TriangleFullySelected(gTriangles[t])) SplitTriangle(first, t);
    }

    uint32_t numSplit = 0;
    for (uint32_t e = 0; e < e0; e++) numSplit += first.midpoint[e] != -1;
    // Every split side is listed by the triangles on it and gains two more halves' worth while cutting.
    SideMap sides{v0, PairIndex(numSplit), PairLists(numSplit, (size_t)numSplit * 4)};
    for (uint32_t e = 0; e < e0; e++) {
        if (first.midpoint[e] != -1) sides.split.Insert(qvx7_VertexPairKey(gEdges[e].a, gEdges[e].b), 0);
    }
    for (uint32_t t = 0; t < gNumTriangles; t++) MapNewSides(sides, t, kNone);
    for (uint32_t e = 0; e < e0; e++) {
        if (first.midpoint[e] != -1) RepairEdge(sides, e, (uint32_t)first.midpoint[e]);
    }

    for (uint32_t i = v0; i < gNumVertices; i++) gVertices[i].selected = 1;
}

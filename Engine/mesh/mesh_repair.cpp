// Editor commands that clean up the level mesh.
#include "mesh/mesh_repair.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <queue>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "mesh/mesh_globals.h"
#include "mesh/mesh_pair_key.h"
#include "mesh/mesh_primitives.h"
#include "runtime/math/geometry_tests.h"
#include "runtime/math/math_vector.h"

namespace {

Vector3 Corner(const MeshTriangle &t, int k)
{
    const MeshVertex &p = gVertices[t.vertices[k]];
    return Vector3{p.x, p.y, p.z};
}

Vector3 Normal(const MeshTriangle &t) { return Vector3{t.faceNormal[0], t.faceNormal[1], t.faceNormal[2]}; }

// The corners as a set: sorted, a two-vertex set written {small, big, big}, so two triangles on the same
// vertices get the same key whatever their order or repeats.
struct CornerSetKey {
    uint32_t c[3];
    bool operator==(const CornerSetKey &o) const { return c[0] == o.c[0] && c[1] == o.c[1] && c[2] == o.c[2]; }
};

struct CornerSetHash {
    size_t operator()(const CornerSetKey &k) const
    {
        return std::hash<uint64_t>()(qvx7_VertexPairKey(k.c[0], k.c[1]) * 0x9e3779b97f4a7c15ull ^ k.c[2]);
    }
};

CornerSetKey CornerSet(const MeshTriangle &t)
{
    CornerSetKey key = {{t.vertices[0], t.vertices[1], t.vertices[2]}};
    std::sort(key.c, key.c + 3);
    if (key.c[0] == key.c[1]) key.c[1] = key.c[2];
    return key;
}

// Every triangle on the same corner set as an earlier one: the first of each set stays.
std::vector<uint8_t> DoubledTriangles()
{
    std::vector<uint8_t> doomed(gNumTriangles, 0);
    std::unordered_map<CornerSetKey, uint32_t, CornerSetHash> first;
    first.reserve(gNumTriangles);
    for (uint32_t t = 0; t < gNumTriangles; t++) doomed[t] = !first.emplace(CornerSet(gTriangles[t]), t).second;
    return doomed;
}

// Corner pairs (one of a, one of b) on the same vertex, a repeated vertex counting each time.
int SharedCorners(const MeshTriangle &a, const MeshTriangle &b)
{
    int count = 0;
    for (int i = 0; i < 3; i++)
        for (int k = 0; k < 3; k++) count += a.vertices[i] == b.vertices[k];
    return count;
}

// For each triangle that is no double, the others that can share two corner pairs with it, in index
// order: those across an edge of two distinct vertices, and, at a vertex some triangle holds twice, that
// triangle and every other on the vertex. start[t] .. start[t + 1] index `list`.
struct Neighbours {
    std::vector<uint32_t> start, list;
};

Neighbours FindNeighbours(const std::vector<uint8_t> &doomed)
{
    struct Entry {
        uint64_t key;  // an edge's vertex pair, or (v, v) for vertex v
        uint32_t triangle;
        bool twice;  // vertex v is two corners of the triangle
    };
    std::vector<Entry> entries;
    entries.reserve((size_t)gNumTriangles * 6);
    for (uint32_t t = 0; t < gNumTriangles; t++) {
        if (doomed[t]) continue;
        const uint32_t *c = gTriangles[t].vertices;
        const size_t first = entries.size();
        for (int i = 0; i < 3; i++) {
            const uint32_t p = c[i], q = c[(i + 1) % 3];
            if (p != q) entries.push_back({qvx7_VertexPairKey(p, q), t, false});
            const bool twice = std::count(c, c + 3, p) > 1;
            entries.push_back({qvx7_VertexPairKey(p, p), t, twice});
        }
        // A degenerate triangle names an edge or a vertex more than once.
        std::sort(entries.begin() + (std::ptrdiff_t)first, entries.end(),
                  [](const Entry &x, const Entry &y) { return x.key < y.key; });
        entries.erase(std::unique(entries.begin() + (std::ptrdiff_t)first, entries.end(),
                                  [](const Entry &x, const Entry &y) { return x.key == y.key; }),
                      entries.end());
    }
    std::sort(entries.begin(), entries.end(), [](const Entry &x, const Entry &y) {
        return x.key != y.key ? x.key < y.key : x.triangle < y.triangle;
    });

    std::vector<std::pair<uint32_t, uint32_t>> pairs;
    for (size_t g = 0, end; g < entries.size(); g = end) {
        const uint64_t key = entries[g].key;
        bool anyTwice = false;
        for (end = g; end < entries.size() && entries[end].key == key; end++) anyTwice |= entries[end].twice;
        const bool vertex = (uint32_t)key == (uint32_t)(key >> 32);
        if (vertex && !anyTwice) continue;  // one corner pair each: not enough on its own
        for (size_t i = g; i < end; i++)
            for (size_t k = i + 1; k < end; k++) {
                if (vertex && !entries[i].twice && !entries[k].twice) continue;
                pairs.push_back({entries[i].triangle, entries[k].triangle});
                pairs.push_back({entries[k].triangle, entries[i].triangle});
            }
    }
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());

    Neighbours n;
    n.start.assign((size_t)gNumTriangles + 1, 0);
    for (const auto &p : pairs) n.start[p.first + 1]++;
    for (uint32_t t = 0; t < gNumTriangles; t++) n.start[t + 1] += n.start[t];
    n.list.reserve(pairs.size());
    for (const auto &p : pairs) n.list.push_back(p.second);
    return n;
}

// Spreads the facing from the triangles already marked: each marked triangle marks and turns to agree
// with it every unmarked one sharing exactly two corner pairs (an edge). The order is that of repeated
// sweeps over the triangles in index order, one triangle marking the next in the same sweep when it
// comes later and in the next sweep when earlier; a triangle marked by two gets the facing of the
// first. Each marked triangle spreads once, so the order is kept in a queue by (sweep, index).
void SpreadFacing(const std::vector<uint8_t> &doomed)
{
    const Neighbours neighbours = FindNeighbours(doomed);
    std::priority_queue<uint64_t, std::vector<uint64_t>, std::greater<uint64_t>> queue;
    for (uint32_t t = 0; t < gNumTriangles; t++)
        if (!doomed[t] && gTriangles[t].drawn) queue.push(t);
    while (!queue.empty()) {
        const uint64_t sweep = queue.top() >> 32;
        const uint32_t a = (uint32_t)queue.top();
        queue.pop();
        const MeshTriangle &ta = gTriangles[a];
        for (uint32_t k = neighbours.start[a]; k < neighbours.start[a + 1]; k++) {
            const uint32_t b = neighbours.list[k];
            MeshTriangle &tb = gTriangles[b];
            if (tb.drawn || SharedCorners(ta, tb) != 2) continue;
            tb.drawn = 1;
            qvx7_TurnToAgreeFacing(ta, &tb);
            queue.push((sweep + (b < a)) << 32 | b);
        }
    }
}

// Deletes the doomed triangles, keeping the order of the others.
void DeleteTriangles(const std::vector<uint8_t> &doomed)
{
    uint32_t kept = 0;
    for (uint32_t t = 0; t < gNumTriangles; t++)
        if (!doomed[t]) gTriangles[kept++] = gTriangles[t];
    if (kept == gNumTriangles) return;
    gNumTriangles = kept;
    qvx7_MeshChanged();
}

// Vertex j's edges and triangles go to i (those on both are deleted), then j is deleted.
void Weld(uint32_t i, uint32_t j)
{
    for (uint32_t e = gNumEdges; e-- > 0;) {
        MeshEdge &edge = gEdges[e];
        if ((edge.a == j && edge.b == i) || (edge.a == i && edge.b == j)) {
            qvx7_DeleteEdge((int32_t)e);
            continue;
        }
        if (edge.a == j) edge.a = i;
        if (edge.b == j) edge.b = i;
    }
    for (uint32_t t = gNumTriangles; t-- > 0;) {
        MeshTriangle &tri = gTriangles[t];
        const bool hasI = std::count(tri.vertices, tri.vertices + 3, i) > 0;
        const bool hasJ = std::count(tri.vertices, tri.vertices + 3, j) > 0;
        if (hasI && hasJ) {
            qvx7_DeleteTriangle((int32_t)t);
            continue;
        }
        std::replace(tri.vertices, tri.vertices + 3, j, i);
    }
    qvx7_DeleteVertex((int32_t)j);
}

}  // namespace

void qvx7_TurnToAgreeFacing(const MeshTriangle &a, MeshTriangle *b)
{
    const float d = qvx7_DotProduct(Normal(a), Normal(*b));
    const Vector3 m = {(a.centroid[0] + b->centroid[0]) / 2, (a.centroid[1] + b->centroid[1]) / 2,
                       (a.centroid[2] + b->centroid[2]) / 2};
    const bool aFront = qvx7_TriangleFrontFacing(Corner(a, 0), Corner(a, 1), Corner(a, 2), m, Normal(a));
    const bool bFront = qvx7_TriangleFrontFacing(Corner(*b, 0), Corner(*b, 1), Corner(*b, 2), m, Normal(*b));
    if (d >= -0.99f && aFront == bFront) return;
    std::swap(b->vertices[1], b->vertices[2]);
    std::swap(b->u[1], b->u[2]);
    std::swap(b->v[1], b->v[2]);
    for (float &n : b->faceNormal) n = -n;
}

void qvx7_RemoveDuplicateEdges(void)
{
    std::unordered_set<uint64_t> seen;
    uint32_t kept = 0;
    for (uint32_t e = 0; e < gNumEdges; e++)
        if (seen.insert(qvx7_VertexPairKey(gEdges[e].a, gEdges[e].b)).second) gEdges[kept++] = gEdges[e];
    const uint32_t deleted = gNumEdges - kept;
    gNumEdges = kept;
    fprintf(stderr, "Deleted %d duplicate edges.\n", (int)deleted);
}

void qvx7_RemoveDoubleSidedFacesAndFixFacings(void)
{
    for (uint32_t t = 0; t < gNumTriangles; t++) gTriangles[t].drawn = qvx7_TriangleFullySelected(gTriangles[t]);
    const std::vector<uint8_t> doomed = DoubledTriangles();
    SpreadFacing(doomed);
    DeleteTriangles(doomed);
}

void qvx7_SelectUnclosedEdges(void)
{
    for (uint32_t t = 0; t < gNumTriangles; t++) gTriangles[t].drawn = 0;
    for (uint32_t e = 0; e < gNumEdges; e++) gEdges[e].edgeMark = 0;
    for (uint32_t e = 0; e < gNumEdges; e++) {
        const MeshEdge &edge = gEdges[e];
        int count = 0;
        for (uint32_t t = 0; t < gNumTriangles && count <= 2; t++) {
            const uint32_t *c = gTriangles[t].vertices;
            count += std::count(c, c + 3, edge.a) > 0 && std::count(c, c + 3, edge.b) > 0;
        }
        if (count <= 2) continue;
        if (edge.a < gNumVertices) gVertices[edge.a].selected = 1;
        if (edge.b < gNumVertices) gVertices[edge.b].selected = 1;
        return;
    }
}

void qvx7_IsolatedTriangles(void)
{
    gNumEdges = 0;
    for (uint32_t t = 0; t < gNumTriangles; t++) {
        if (!qvx7_TriangleCornersExist(gTriangles[t])) continue;
        for (int k = 0; k < 3; k++) {
            const MeshVertex old = gVertices[gTriangles[t].vertices[k]];  // appending may move the array
            const uint32_t v = qvx7_NewVertex(old.x, old.y, old.z);
            memcpy(gVertices[v].boneCode, old.boneCode, sizeof old.boneCode);
            gVertices[v].selected = old.selected;
            gTriangles[t].vertices[k] = v;
        }
        const uint32_t *c = gTriangles[t].vertices;
        qvx7_NewEdge(c[0], c[1]);
        qvx7_NewEdge(c[1], c[2]);
        qvx7_NewEdge(c[2], c[0]);
    }
}

void qvx7_CombineOverlapsInSelection(float distance)
{
    // A signed index: when the partner was below i, i's own number drops by one, so the next index
    // examined is the same vertex again.
    for (int64_t i = (int64_t)gNumVertices - 1; i >= 0; i--) {
        if (i >= (int64_t)gNumVertices || !gVertices[i].selected) continue;
        MeshVertex &p = gVertices[i];
        int64_t partner = -1;
        for (int64_t j = (int64_t)gNumVertices - 1; j >= 0 && partner < 0; j--) {
            const MeshVertex &q = gVertices[j];
            if (j != i && q.selected && qvx7_VectorDistance(p.x, p.y, p.z, q.x, q.y, q.z) <= distance) partner = j;
        }
        if (partner < 0) continue;
        const MeshVertex &q = gVertices[partner];
        // Halves summed, not a halved sum: two far places must not overflow on the way to their midpoint.
        p.x = p.x / 2 + q.x / 2, p.y = p.y / 2 + q.y / 2, p.z = p.z / 2 + q.z / 2;
        Weld((uint32_t)i, (uint32_t)partner);
    }
}

void qvx7_CombineSelectedMeshOverlaps_f(float distance) { qvx7_CombineOverlapsInSelection(distance); }

// Reducing the selected part of the level mesh by edge collapse.
//
// The vertices and triangles keep their array positions while the reduction runs: a collapsed vertex or
// dropped triangle is only flagged, and the records are compacted once at the end. The cheapest vertex
// comes from a priority queue ordered by cost and then position, which is the order of one deletion at a
// time too, since deleting keeps the others in order. Each vertex's neighbour list follows the same
// rules as if it were kept in the records: built without repeats at the start, rebuilt with repeats from
// its triangles in array order when one of its triangles moves, and otherwise left as it is (so it may
// name vertices it no longer shares a triangle with).
#include "mesh/mesh_reduce.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <queue>
#include <vector>

#include "mesh/mesh_globals.h"
#include "mesh/mesh_primitives.h"

namespace {

const float kNoCollapse = 1000000.0f;    // the cost of an unselected vertex, and the ceiling of a target
const float kNoNeighbour = -0.01f;       // a selected vertex without neighbours goes first

struct QueueEntry {
    float cost;
    uint32_t vertex, version;
};

// The queue's top is the lowest cost, then the lowest position; a cost that is not a number sorts last.
struct LaterEntry {
    static float Key(float cost) { return std::isnan(cost) ? INFINITY : cost; }
    bool operator()(const QueueEntry &a, const QueueEntry &b) const
    {
        const float ka = Key(a.cost), kb = Key(b.cost);
        return ka != kb ? ka > kb : a.vertex > b.vertex;
    }
};

class Reduction {
public:
    Reduction()
        : n_(gNumVertices), neighbours_(n_), faces_(n_), alive_(n_, 1), gone_(n_, 0), nextAlive_(n_ + 1),
          collapsedOnto_(n_, kNoIndex), version_(n_, 0), triangleAlive_(gNumTriangles, 1), cost_(n_, 0.0f),
          target_(n_, -1)
    {
        for (uint32_t v = 0; v <= n_; v++) nextAlive_[v] = v;
        for (uint32_t t = 0; t < gNumTriangles; t++)
            if (qvx7_TriangleCornersExist(gTriangles[t])) AddAdjacency(t);
        for (uint32_t v = 0; v < n_; v++) ComputeCost(v);
    }

    // Collapses `steps` times; stops early when no vertex is left or the pick would change nothing.
    void Run(int64_t steps)
    {
        for (int64_t i = 0; i < steps; i++) {
            uint32_t u;
            if (!Pick(&u) || !Collapse(u)) break;
        }
    }

    // Writes the result into the records: flagged triangles and vertices go, edges follow their ends.
    void Finish()
    {
        for (uint32_t v = 0; v < n_; v++) {
            MeshVertex &p = gVertices[v];
            free(p.neighbours);
            free(p.faces);
            p.neighbours = p.faces = nullptr;
            p.numNeighbours = p.numFaces = 0;
            p.collapseCost = cost_[v];
            p.collapseTarget = (int32_t)target_[v];  // renumbered with the vertices below
        }
        FinishEdges();
        uint32_t kept = 0;
        for (uint32_t t = 0; t < gNumTriangles; t++)
            if (triangleAlive_[t]) gTriangles[kept++] = gTriangles[t];
        gNumTriangles = kept;
        qvx7_DeleteFlaggedVertices(gone_);
    }

private:
    static uint32_t Corner(const MeshTriangle &t, int k) { return t.vertices[k % 3]; }

    void AddAdjacency(uint32_t t)
    {
        const MeshTriangle &tri = gTriangles[t];
        for (int k = 0; k < 3; k++) {
            const uint32_t p = tri.vertices[k];
            for (int j = 1; j <= 2; j++) {
                std::vector<uint32_t> &list = neighbours_[p];
                if (std::find(list.begin(), list.end(), Corner(tri, k + j)) == list.end()) list.push_back(Corner(tri, k + j));
            }
            if (faces_[p].empty() || faces_[p].back() != t) faces_[p].push_back(t);
        }
    }

    // p's lists from its triangles in array order, a neighbour for each time it follows p (repeats kept).
    void RebuildNeighbours(uint32_t p)
    {
        std::vector<uint32_t> &list = neighbours_[p];
        list.clear();
        for (uint32_t t : faces_[p]) {
            const MeshTriangle &tri = gTriangles[t];
            for (int k = 0; k < 3; k++)
                if (tri.vertices[k] == p) {
                    list.push_back(Corner(tri, k + 1));
                    list.push_back(Corner(tri, k + 2));
                }
        }
    }

    void ComputeCost(uint32_t p)
    {
        float cost = kNoCollapse;
        int64_t target = -1;
        if (gVertices[p].selected) {
            bool anyNeighbour = false;
            for (uint32_t w : neighbours_[p]) {
                if (!alive_[w]) continue;
                anyNeighbour = true;
                const float c = qvx7_ComputeEdgeCollapseCost(p, w, faces_[p].data(), (uint32_t)faces_[p].size());
                if (c < cost) cost = c, target = w;
            }
            if (!anyNeighbour) cost = kNoNeighbour;
        }
        cost_[p] = cost;
        target_[p] = target;
        queue_.push({cost, p, ++version_[p]});
    }

    bool Pick(uint32_t *u)
    {
        while (!queue_.empty()) {
            const QueueEntry top = queue_.top();
            if (alive_[top.vertex] && top.version == version_[top.vertex]) {
                *u = top.vertex;
                return true;
            }
            queue_.pop();
        }
        return false;
    }

    // The first living vertex at or after v: the one that now stands at v's position; n_ for none.
    uint32_t NextAlive(uint32_t v)
    {
        uint32_t root = v;
        while (nextAlive_[root] != root) root = nextAlive_[root];
        while (nextAlive_[v] != root) {
            const uint32_t next = nextAlive_[v];
            nextAlive_[v] = root;
            v = next;
        }
        return root;
    }

    void DropTriangle(uint32_t t)
    {
        triangleAlive_[t] = 0;
        for (uint32_t corner : gTriangles[t].vertices) {
            std::vector<uint32_t> &list = faces_[corner];
            list.erase(std::remove(list.begin(), list.end(), t), list.end());
        }
    }

    // u leaves the mesh with the triangles still on it; with its edges too when it was not collapsed.
    void Remove(uint32_t u, bool withEdges)
    {
        const std::vector<uint32_t> left = faces_[u];
        for (uint32_t t : left) DropTriangle(t);
        alive_[u] = 0;
        gone_[u] = 1;
        nextAlive_[u] = u + 1;
        if (withEdges) collapsedOnto_[u] = u;  // marks an end whose edges are deleted
    }

    // Collapses u onto its target; false when nothing changes (u is not selected and has no target).
    bool Collapse(uint32_t u)
    {
        // A target that has been deleted since it was chosen stands for the vertex now at its position.
        const int64_t chosen = target_[u];
        const uint32_t v = chosen < 0 ? n_ : NextAlive((uint32_t)chosen);
        if (v >= n_ || v == u) {
            if (!gVertices[u].selected) return false;
            std::vector<uint32_t> affected;
            if (v == u) {  // onto itself: its triangles all have the target as a corner and go
                affected = LivingNeighbours(u, u);
                edgesWalked_ = true;
            }
            Remove(u, true);
            for (uint32_t w : affected) ComputeCost(w);
            return true;
        }
        const std::vector<uint32_t> affected = LivingNeighbours(u, v);
        std::vector<uint32_t> moved;
        const std::vector<uint32_t> faces = faces_[u];
        for (uint32_t t : faces) {
            const uint32_t *c = gTriangles[t].vertices;
            if (c[0] == v || c[1] == v || c[2] == v) DropTriangle(t);
            else moved.push_back(t);
        }
        std::vector<uint32_t> rebuild;
        for (uint32_t t : moved) {
            MoveCorner(t, u, v);
            for (uint32_t corner : gTriangles[t].vertices) rebuild.push_back(corner);
        }
        std::sort(rebuild.begin(), rebuild.end());
        rebuild.erase(std::unique(rebuild.begin(), rebuild.end()), rebuild.end());
        for (uint32_t p : rebuild)
            if (p != u) RebuildNeighbours(p);
        collapsedOnto_[u] = v;
        edgesWalked_ = true;
        Remove(u, false);
        for (uint32_t w : affected) ComputeCost(w);
        return true;
    }

    // u's living neighbours in list order, u itself standing for v.
    std::vector<uint32_t> LivingNeighbours(uint32_t u, uint32_t v) const
    {
        std::vector<uint32_t> list;
        for (uint32_t w : neighbours_[u]) {
            if (w == u) w = v;
            if (alive_[w]) list.push_back(w);
        }
        return list;
    }

    // Triangle t's first corner on u becomes v, with coordinates that keep the texture in place.
    void MoveCorner(uint32_t t, uint32_t u, uint32_t v)
    {
        MeshTriangle &tri = gTriangles[t];
        int k = 0;
        while (tri.vertices[k] != u) k++;
        const int k1 = (k + 1) % 3, k2 = (k + 2) % 3;
        auto at = [](uint32_t p) { return Vector3{gVertices[p].x, gVertices[p].y, gVertices[p].z}; };
        float s, w;
        qvx7_ComputeBilinearWeightsOfVertexWithRespectToTriangle(at(u), at(tri.vertices[k1]), at(tri.vertices[k2]), at(v),
                                                                 &s, &w);
        const float cu = tri.u[k] + s * (tri.u[k1] - tri.u[k]) + w * (tri.u[k2] - tri.u[k]);
        const float cv = tri.v[k] + s * (tri.v[k1] - tri.v[k]) + w * (tri.v[k2] - tri.v[k]);
        tri.vertices[k] = v;
        tri.u[k] = cu;
        tri.v[k] = cv;
        qvx7_RecomputeFaceNormal(&tri);
        std::vector<uint32_t> &list = faces_[v];
        list.insert(std::lower_bound(list.begin(), list.end(), t), t);
        if (std::find(tri.vertices, tri.vertices + 3, u) == tri.vertices + 3) {
            std::vector<uint32_t> &old = faces_[u];
            old.erase(std::remove(old.begin(), old.end(), t), old.end());
        }
    }

    // The vertex a collapsed vertex's edges now end on; false when they were deleted with a vertex.
    bool FinalEnd(uint32_t v, uint32_t *end) const
    {
        while (v < n_ && collapsedOnto_[v] != kNoIndex) {
            if (collapsedOnto_[v] == v) return false;
            v = collapsedOnto_[v];
        }
        *end = v;
        return true;
    }

    void FinishEdges()
    {
        uint32_t kept = 0;
        for (uint32_t e = 0; e < gNumEdges; e++) {
            MeshEdge edge = gEdges[e];
            uint32_t a = edge.a, b = edge.b;
            if ((a != kNoIndex && !FinalEnd(edge.a, &a)) || (b != kNoIndex && !FinalEnd(edge.b, &b))) continue;
            // Every collapse onto a target walks the edges and drops those left without two ends.
            if (edgesWalked_ && (a == b || a == kNoIndex || b == kNoIndex)) continue;
            edge.a = a;
            edge.b = b;
            gEdges[kept++] = edge;
        }
        gNumEdges = kept;
    }

    const uint32_t n_;
    std::vector<std::vector<uint32_t>> neighbours_, faces_;  // faces_: the living triangles on each vertex, in order
    std::vector<uint8_t> alive_, gone_;
    std::vector<uint32_t> nextAlive_, collapsedOnto_, version_;
    std::vector<uint8_t> triangleAlive_;
    std::vector<float> cost_;
    std::vector<int64_t> target_;
    std::priority_queue<QueueEntry, std::vector<QueueEntry>, LaterEntry> queue_;
    bool edgesWalked_ = false;
};

}  // namespace

float qvx7_ComputeEdgeCollapseCost(uint32_t u, uint32_t v, const uint32_t *faces, uint32_t count)
{
    const MeshVertex &p = gVertices[u], &q = gVertices[v];
    const float dx = p.x - q.x, dy = p.y - q.y, dz = p.z - q.z;
    const float length = dx * dx + dy * dy + dz * dz;
    auto hasV = [v](const MeshTriangle &t) { return t.vertices[0] == v || t.vertices[1] == v || t.vertices[2] == v; };
    float curvature = 0.0f;
    for (uint32_t i = 0; i < count; i++) {
        const float *nf = gTriangles[faces[i]].faceNormal;
        float m = 1.0f;
        for (uint32_t j = 0; j < count; j++) {
            const MeshTriangle &side = gTriangles[faces[j]];
            if (!hasV(side)) continue;
            const float *ns = side.faceNormal;
            m = std::min(m, (1.0f - (nf[0] * ns[0] + nf[1] * ns[1] + nf[2] * ns[2])) / 2.0f);
        }
        curvature = std::max(curvature, m);
    }
    return (float)((0.1 + (double)curvature) * (double)length);
}

void qvx7_ComputeBilinearWeightsOfVertexWithRespectToTriangle(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 q, float *s,
                                                              float *t)
{
    const Vector3 e1 = {p1.x - p0.x, p1.y - p0.y, p1.z - p0.z}, e2 = {p2.x - p0.x, p2.y - p0.y, p2.z - p0.z};
    const Vector3 d = {q.x - p0.x, q.y - p0.y, q.z - p0.z};
    const float a = e1.x * e1.x + e1.y * e1.y + e1.z * e1.z;
    const float b = e1.x * e2.x + e1.y * e2.y + e1.z * e2.z;
    const float c = e2.x * e2.x + e2.y * e2.y + e2.z * e2.z;
    const float dd = d.x * e1.x + d.y * e1.y + d.z * e1.z;
    const float e = d.x * e2.x + d.y * e2.y + d.z * e2.z;
    const float r = 1.0f / (b * b - a * c);
    *s = (b * e - c * dd) * r;
    *t = (b * dd - a * e) * r;
}

void qvx7_PolyReduce(int32_t target)
{
    int64_t selected = 0;
    for (uint32_t v = 0; v < gNumVertices; v++) {
        gVertices[v].vertexMark = 0;
        selected += gVertices[v].selected != 0;
    }
    for (uint32_t t = 0; t < gNumTriangles; t++) gTriangles[t].drawn = 0;
    Reduction reduction;
    reduction.Run(selected - target);
    reduction.Finish();
}

void qvx7_PolyReductionDownToVertexCount_i(int32_t target) { qvx7_PolyReduce(target); }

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
#include <vector>

#include "mesh/mesh_globals.h"
#include "mesh/mesh_primitives.h"

namespace {

const float kNoCollapse = 1000000.0f;    // the cost of an unselected vertex, and the ceiling of a target
const float kNoNeighbour = -0.01f;       // a selected vertex without neighbours goes first

// What the costs read of a triangle, kept close together: its corners and face normal.
struct Facet {
    uint32_t corners[3];
    float normal[3];

    bool Has(uint32_t v) const { return corners[0] == v || corners[1] == v || corners[2] == v; }
};

// The living vertices in a four-way heap by cost and then position (a cost that is not a number sorts
// last), each entry carrying its cost, and each vertex knowing its place, so that a new cost moves it.
class CostQueue {
public:
    explicit CostQueue(uint32_t vertices) : place_(vertices, kNoIndex) { heap_.reserve(vertices); }

    // v enters the heap with its cost, or moves to the place of its new cost.
    void Update(uint32_t v, float cost)
    {
        const Entry e = {std::isnan(cost) ? INFINITY : cost, v};
        if (place_[v] == kNoIndex) {
            place_[v] = (uint32_t)heap_.size();
            heap_.push_back(e);
        }
        const uint32_t i = place_[v];
        if (i > 0 && Before(e, heap_[(i - 1) / 4])) Up(i, e);
        else Down(i, e);
    }

    void Remove(uint32_t v)
    {
        const uint32_t i = place_[v];
        const Entry last = heap_.back();
        heap_.pop_back();
        place_[v] = kNoIndex;
        if (last.vertex == v) return;
        if (i > 0 && Before(last, heap_[(i - 1) / 4])) Up(i, last);
        else Down(i, last);
    }

    // The cheapest vertex; false when the heap is empty.
    bool Top(uint32_t *v) const
    {
        if (heap_.empty()) return false;
        *v = heap_[0].vertex;
        return true;
    }

private:
    struct Entry {
        float key;
        uint32_t vertex;
    };
    static bool Before(const Entry &a, const Entry &b) { return a.key != b.key ? a.key < b.key : a.vertex < b.vertex; }
    void Put(uint32_t i, const Entry &e)
    {
        heap_[i] = e;
        place_[e.vertex] = i;
    }
    void Up(uint32_t i, const Entry &e)
    {
        while (i > 0 && Before(e, heap_[(i - 1) / 4])) {
            Put(i, heap_[(i - 1) / 4]);
            i = (i - 1) / 4;
        }
        Put(i, e);
    }
    void Down(uint32_t i, const Entry &e)
    {
        const uint32_t n = (uint32_t)heap_.size();
        for (;;) {
            const uint32_t first = 4 * i + 1;
            if (first >= n) break;
            uint32_t best = first;
            for (uint32_t c = first + 1; c < first + 4 && c < n; c++)
                if (Before(heap_[c], heap_[best])) best = c;
            if (!Before(heap_[best], e)) break;
            Put(i, heap_[best]);
            i = best;
        }
        Put(i, e);
    }

    std::vector<uint32_t> place_;
    std::vector<Entry> heap_;
};

// What the costs read of a vertex, kept in one place: a collapse reaches its neighbours in no order.
struct VertexState {
    Vector3 position;
    float cost = 0.0f;
    uint32_t seen = 0;  // the round that last met it
    uint8_t alive = 1, selected = 0;
};

class Reduction {
public:
    Reduction()
        : n_(gNumVertices), neighbours_(n_), faces_(n_), gone_(n_, 0), nextAlive_(n_ + 1), collapsedOnto_(n_, kNoIndex),
          vertex_(n_), triangleAlive_(gNumTriangles, 1), target_(n_, -1), queue_(n_)
    {
        for (uint32_t v = 0; v <= n_; v++) nextAlive_[v] = v;
        for (uint32_t v = 0; v < n_; v++) {
            vertex_[v].position = Vector3{gVertices[v].x, gVertices[v].y, gVertices[v].z};
            vertex_[v].selected = gVertices[v].selected;
            neighbours_[v].reserve(8);  // the room most vertices of a closed surface need
            faces_[v].reserve(8);
        }
        facets_.resize(gNumTriangles);
        for (uint32_t t = 0; t < gNumTriangles; t++) {
            const MeshTriangle &tri = gTriangles[t];
            facets_[t] = Facet{{tri.vertices[0], tri.vertices[1], tri.vertices[2]},
                               {tri.faceNormal[0], tri.faceNormal[1], tri.faceNormal[2]}};
            if (qvx7_TriangleCornersExist(tri)) AddAdjacency(t);
        }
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
            p.collapseCost = vertex_[v].cost;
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
    static uint32_t Corner(const Facet &t, int k) { return t.corners[k % 3]; }

    void AddAdjacency(uint32_t t)
    {
        const Facet &tri = facets_[t];
        for (int k = 0; k < 3; k++) {
            const uint32_t p = tri.corners[k];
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
            const Facet &tri = facets_[t];
            for (int k = 0; k < 3; k++)
                if (tri.corners[k] == p) {
                    list.push_back(Corner(tri, k + 1));
                    list.push_back(Corner(tri, k + 2));
                }
        }
    }

    void ComputeCost(uint32_t p)
    {
        if (!vertex_[p].alive) return;  // a vertex that listed itself, collapsed onto itself
        float cost = kNoCollapse;
        int64_t target = -1;
        if (vertex_[p].selected) {
            bool anyNeighbour = false;
            // A neighbour listed again costs the same and so never becomes the target the second time.
            stamp_++;
            around_.clear();
            for (uint32_t t : faces_[p]) around_.push_back(facets_[t]);
            for (uint32_t w : neighbours_[p]) {
                VertexState &other = vertex_[w];
                if (!other.alive || other.seen == stamp_) continue;
                other.seen = stamp_;
                anyNeighbour = true;
                const float c = qvx7_CollapseCostOf(
                    vertex_[p].position, other.position, (uint32_t)around_.size(), [this](uint32_t i) { return around_[i].normal; },
                    [this, w](uint32_t i) { return around_[i].Has(w); });
                if (c < cost) cost = c, target = w;
            }
            if (!anyNeighbour) cost = kNoNeighbour;
        }
        vertex_[p].cost = cost;
        target_[p] = target;
        queue_.Update(p, cost);
    }

    bool Pick(uint32_t *u) const { return queue_.Top(u); }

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
        for (uint32_t corner : facets_[t].corners) {
            std::vector<uint32_t> &list = faces_[corner];
            list.erase(std::remove(list.begin(), list.end(), t), list.end());
        }
    }

    // u leaves the mesh with the triangles still on it; with its edges too when it was not collapsed.
    void Remove(uint32_t u, bool withEdges)
    {
        dropped_.assign(faces_[u].begin(), faces_[u].end());
        for (uint32_t t : dropped_) DropTriangle(t);
        dropped_.clear();
        std::vector<uint32_t>().swap(faces_[u]);
        std::vector<uint32_t>().swap(neighbours_[u]);
        vertex_[u].alive = 0;
        gone_[u] = 1;
        queue_.Remove(u);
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
            if (!vertex_[u].selected) return false;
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
        moved_.clear();
        for (uint32_t t : faces_[u])
            if (!facets_[t].Has(v)) moved_.push_back(t);
        for (uint32_t t : faces_[u])
            if (facets_[t].Has(v)) dropped_.push_back(t);
        for (uint32_t t : dropped_) DropTriangle(t);
        dropped_.clear();
        rebuild_.clear();
        for (uint32_t t : moved_) {
            MoveCorner(t, u, v);
            for (uint32_t corner : facets_[t].corners) rebuild_.push_back(corner);
        }
        std::sort(rebuild_.begin(), rebuild_.end());
        rebuild_.erase(std::unique(rebuild_.begin(), rebuild_.end()), rebuild_.end());
        for (uint32_t p : rebuild_)
            if (p != u) RebuildNeighbours(p);
        collapsedOnto_[u] = v;
        edgesWalked_ = true;
        Remove(u, false);
        for (uint32_t w : affected) ComputeCost(w);
        return true;
    }

    // u's living neighbours, u itself standing for v, each once (a cost computed again comes out the same).
    std::vector<uint32_t> LivingNeighbours(uint32_t u, uint32_t v)
    {
        std::vector<uint32_t> list;
        stamp_++;
        for (uint32_t w : neighbours_[u]) {
            if (w == u) w = v;
            if (vertex_[w].alive && vertex_[w].seen != stamp_) list.push_back(w), vertex_[w].seen = stamp_;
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
        float s, w;
        qvx7_ComputeBilinearWeightsOfVertexWithRespectToTriangle(vertex_[u].position, vertex_[tri.vertices[k1]].position,
                                                                 vertex_[tri.vertices[k2]].position, vertex_[v].position, &s, &w);
        const float cu = tri.u[k] + s * (tri.u[k1] - tri.u[k]) + w * (tri.u[k2] - tri.u[k]);
        const float cv = tri.v[k] + s * (tri.v[k1] - tri.v[k]) + w * (tri.v[k2] - tri.v[k]);
        tri.vertices[k] = v;
        tri.u[k] = cu;
        tri.v[k] = cv;
        qvx7_RecomputeFaceNormal(&tri);
        facets_[t] = Facet{{tri.vertices[0], tri.vertices[1], tri.vertices[2]},
                           {tri.faceNormal[0], tri.faceNormal[1], tri.faceNormal[2]}};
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
    std::vector<uint8_t> gone_;
    std::vector<uint32_t> nextAlive_, collapsedOnto_;
    std::vector<VertexState> vertex_;
    std::vector<uint8_t> triangleAlive_;
    std::vector<Facet> facets_;
    std::vector<Facet> around_;  // copies of the facets of the vertex being costed
    std::vector<uint32_t> moved_, dropped_, rebuild_;  // work lists of one collapse
    std::vector<int64_t> target_;
    CostQueue queue_;
    bool edgesWalked_ = false;
    uint32_t stamp_ = 0;  // VertexState::seen of the neighbours already met in this round
};

}  // namespace

float qvx7_ComputeEdgeCollapseCost(uint32_t u, uint32_t v, const uint32_t *faces, uint32_t count)
{
    auto at = [](uint32_t p) { return Vector3{gVertices[p].x, gVertices[p].y, gVertices[p].z}; };
    return qvx7_CollapseCostOf(
        at(u), at(v), count, [faces](uint32_t i) { return gTriangles[faces[i]].faceNormal; },
        [faces, v](uint32_t i) {
            const uint32_t *c = gTriangles[faces[i]].vertices;
            return c[0] == v || c[1] == v || c[2] == v;
        });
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

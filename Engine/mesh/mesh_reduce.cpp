// Reducing the selected part of the level mesh by edge collapse.
//
// The vertices and triangles keep their array positions while the reduction runs: a collapsed vertex or
// dropped triangle is only flagged, and the records are compacted once at the end. The cheapest vertex
// comes from a priority queue ordered by cost and then position, which is the order of one deletion at a
// time too, since deleting keeps the others in order. Each vertex's neighbour list follows the same
// rules as if it were kept in the records: built at the start, rebuilt from its triangles in array order
// when one of its triangles moves, and otherwise left as it is (so it may name vertices it no longer
// shares a triangle with). A list holds each neighbour once, where it first appears: a repeat costs the
// same and so never becomes the target, and the first of equal costs wins.
#include "mesh/mesh_reduce.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include <emmintrin.h>

#include "mesh/mesh_globals.h"
#include "mesh/mesh_primitives.h"
#include "mesh/mesh_reduce_lists.h"
#include "mesh/mesh_reduce_queue.h"
#include "mesh/mesh_work_allocator.h"
#include "runtime/math/math_vector.h"

// A function that only fetches looks to the compiler like one without effects, and a call to it is
// dropped unless it is inlined.
#define QVX7_FETCH_STEP __attribute__((always_inline)) inline

namespace {

template <class T>
using WorkArray = std::vector<T, MeshWorkAllocator<T>>;

const float kNoCollapse = 1000000.0f;    // the cost of an unselected vertex, and the ceiling of a target
const float kNoNeighbour = -0.01f;       // a selected vertex without neighbours goes first

// What the costs read of a triangle, kept close together: its corners and face normal.
struct Facet {
    uint32_t corners[3];
    float normal[3];

    bool Has(uint32_t v) const { return corners[0] == v || corners[1] == v || corners[2] == v; }
};

// A triangle's texture coordinates, worked on apart from its record (where they share a cache line with
// fields the reduction never reads).
struct CornerCoordinates {
    float u[3], v[3];
};

class Reduction {
public:
    Reduction()
        : n_(gNumVertices), lists_(16 * (size_t)gNumVertices + 1024), vertex_(n_), nextAlive_(n_ + 1),
          collapsedOnto_(n_, kNoIndex), facets_(gNumTriangles), coordinates_(gNumTriangles), queue_(n_)
    {
        for (uint32_t v = 0; v <= n_; v++) nextAlive_[v] = v;
        for (uint32_t v = 0; v < n_; v++) {
            vertex_[v] = Vertex{{gVertices[v].x, gVertices[v].y, gVertices[v].z}, 0, 0.0f, kNoIndex, 0, 0, 0, 0};
            selected_ += gVertices[v].selected != 0;
        }
        for (uint32_t t = 0; t < gNumTriangles; t++) {
            const MeshTriangle &tri = gTriangles[t];
            facets_[t] = Facet{{tri.vertices[0], tri.vertices[1], tri.vertices[2]},
                               {tri.faceNormal[0], tri.faceNormal[1], tri.faceNormal[2]}};
            coordinates_[t] = CornerCoordinates{{tri.u[0], tri.u[1], tri.u[2]}, {tri.v[0], tri.v[1], tri.v[2]}};
            if (!qvx7_TriangleCornersExist(tri)) facets_[t].corners[0] = kNoIndex;  // in no list, never touched
        }
        BuildLists();
        queue_.Build([this](uint32_t v) { return vertex_[v].cost; });
        building_ = false;
    }

    int64_t Selected() const { return selected_; }

    // Collapses `steps` times; stops early when no vertex is left or the pick would change nothing.
    void Run(int64_t steps)
    {
        for (int64_t i = 0; i < steps; i++) {
            uint32_t u;
            if (!queue_.Top(&u)) break;
            FetchAhead();
            if (!Collapse(u)) break;
        }
    }

    // Writes the result into the records: dropped triangles and vertices go, edges follow their ends.
    // The work marks the reduction starts by clearing (each vertex's mark, each triangle's drawn flag)
    // are cleared here instead, on the records that stay: nothing reads them in between.
    void Finish()
    {
        // A vertex that goes is left as it is: the deletion drops it.
        std::vector<uint8_t> gone(n_);
        for (uint32_t v = 0; v < n_; v++) {
            gone[v] = !Alive(v);
            if (gone[v]) continue;
            gVertices[v].vertexMark = 0;
        }
        FinishEdges();
        uint32_t kept = 0;
        for (uint32_t t = 0; t < gNumTriangles; t++) {
            const Facet &f = facets_[t];
            if (f.corners[0] == kDropped) continue;
            MeshTriangle &tri = gTriangles[kept++];
            if (kept - 1 != t) tri = gTriangles[t];
            tri.drawn = 0;
            if (f.corners[0] == kNoIndex) continue;  // corners outside the mesh: as it was
            const CornerCoordinates &c = coordinates_[t];
            for (int k = 0; k < 3; k++)
                tri.vertices[k] = f.corners[k], tri.faceNormal[k] = f.normal[k], tri.u[k] = c.u[k], tri.v[k] = c.v[k];
        }
        gNumTriangles = kept;
        qvx7_DeleteFlaggedVertices(gone);
    }

private:
    // What the reduction keeps of a vertex, together, since a collapse reads and writes most of it for
    // each vertex around: its position; its region in the lists (a collapsed vertex has none); its cost
    // and target; the collapse (counted in collapses_) that last put it in affected_ and that last
    // rebuilt its neighbour list; and where it went in collected_, valid in the collection numbered
    // stamp_.
    struct Vertex {
        Vector3 position;
        uint32_t lists;
        float cost;
        uint32_t target;
        uint32_t affectedAt, rebuiltAt;
        uint32_t slotStamp, slotIndex;
    };
    static const uint32_t kDropped = kNoIndex - 1;  // first corner of a dropped triangle

    bool Alive(uint32_t v) const { return vertex_[v].lists != kNoIndex; }

    // The records a collapse reads lie scattered over arrays far larger than the cache, and each is found
    // through the one before (vertex, its lists, its neighbours, their lists, their triangles). The
    // vertices that come up next get one more step of that walk fetched at each collapse while they
    // wait, so that by its turn a vertex's surroundings are in the cache. Only fetching: nothing here
    // changes a result (but for dropping entries that would be dropped at the top anyway).
    void FetchAhead()
    {
        for (uint32_t i = 0; i < queue_.Ahead();) {
            const uint32_t c = queue_.Upcoming(i);
            const uint32_t step = queue_.NextStep(i);
            // An entry whose vertex has a new cost by now is dropped (its key was fetched at step 0).
            if (step == 1 && queue_.DropIfStale(i)) continue;
            switch (step) {
            case 0:
                Fetch(&vertex_[c]);
                Fetch(queue_.KeyOf(c));
                break;
            case 1: FetchLists(c); break;
            case 2: FetchAround(c, false); break;
            case 3: FetchAround(c, true); break;
            case 4: FetchSecondRing(c); break;
            default: break;
            }
            i++;
        }
    }

    // Past kFew, the rest of a long list is left to be read when needed.
    static uint32_t AtMostFew(uint32_t count) { return count < kFew ? count : kFew; }

    template <class T>
    static void Fetch(const T *at)
    {
        _mm_prefetch(reinterpret_cast<const char *>(at), _MM_HINT_T0);
        _mm_prefetch(reinterpret_cast<const char *>(at + 1) - 1, _MM_HINT_T0);
    }

    // The first two lines of a vertex's lists: all of them in most cases, since a region of one line
    // holds them all and the neighbours of a region of two end in its second line.
    QVX7_FETCH_STEP void FetchListsAt(uint32_t region)
    {
        Fetch(lists_.Faces(region) - 1);
        Fetch(lists_.Faces(region) + 15);
    }

    // c's lists, and its target with what finding the vertex standing for it reads.
    QVX7_FETCH_STEP void FetchLists(uint32_t c)
    {
        const Vertex &vertex = vertex_[c];
        if (vertex.lists == kNoIndex) return;
        FetchListsAt(vertex.lists);
        if (vertex.target < n_) {
            Fetch(&nextAlive_[vertex.target]);
            Fetch(&vertex_[vertex.target]);
        }
    }

    // c's triangles and neighbours, or (neighbourLists) the neighbours' lists.
    QVX7_FETCH_STEP void FetchAround(uint32_t c, bool neighbourLists)
    {
        const uint32_t region = vertex_[c].lists;
        if (region == kNoIndex) return;
        const uint32_t *neighbours = lists_.Neighbours(region);
        const uint32_t numNeighbours = AtMostFew(lists_.NeighbourCount(region));
        if (!neighbourLists) {
            const uint32_t *faces = lists_.Faces(region);
            for (uint32_t i = 0, count = AtMostFew(lists_.FaceCount(region)); i < count; i++) {
                Fetch(&facets_[faces[i]]);
                Fetch(&coordinates_[faces[i]]);
            }
            for (uint32_t i = 0; i < numNeighbours; i++) Fetch(&vertex_[neighbours[i]]);
        } else
            for (uint32_t i = 0; i < numNeighbours; i++) {
                const uint32_t at = vertex_[neighbours[i]].lists;
                if (at != kNoIndex) FetchListsAt(at);
            }
    }

    // The triangles of c's neighbours, and the vertices around them.
    QVX7_FETCH_STEP void FetchSecondRing(uint32_t c)
    {
        const uint32_t region = vertex_[c].lists;
        if (region == kNoIndex) return;
        const uint32_t *neighbours = lists_.Neighbours(region);
        for (uint32_t i = 0, count = AtMostFew(lists_.NeighbourCount(region)); i < count; i++) {
            const uint32_t at = vertex_[neighbours[i]].lists;
            if (at == kNoIndex) continue;
            const uint32_t *faces = lists_.Faces(at);
            for (uint32_t j = 0, numFaces = AtMostFew(lists_.FaceCount(at)); j < numFaces; j++) Fetch(&facets_[faces[j]]);
            const uint32_t *around = lists_.Neighbours(at);
            for (uint32_t j = 0, numAround = AtMostFew(lists_.NeighbourCount(at)); j < numAround; j++) Fetch(&vertex_[around[j]]);
        }
    }

    // The lists of the start: each vertex's triangles in array order, and its neighbours in the order
    // they first follow it in those triangles, each once.
    void BuildLists()
    {
        std::vector<uint32_t> start(n_ + 1, 0);
        for (uint32_t t = 0; t < facets_.size(); t++) {
            const Facet &f = facets_[t];
            if (f.corners[0] == kNoIndex) continue;
            for (int k = 0; k < 3; k++)
                if (FirstCornerOn(f, k)) start[f.corners[k] + 1]++;
        }
        for (uint32_t v = 0; v < n_; v++) start[v + 1] += start[v];
        std::vector<uint32_t> faces(start[n_]), fill(start.begin(), start.end() - 1);
        for (uint32_t t = 0; t < facets_.size(); t++) {
            const Facet &f = facets_[t];
            if (f.corners[0] == kNoIndex) continue;
            for (int k = 0; k < 3; k++)
                if (FirstCornerOn(f, k)) faces[fill[f.corners[k]]++] = t;
        }
        for (uint32_t v = 0; v < n_; v++) {
            const uint32_t count = start[v + 1] - start[v];
            CollectNeighbours(v, faces.data() + start[v], count);
            const uint32_t region = lists_.Allocate(count + numCollected_, gVertices[v].selected);
            vertex_[v].lists = region;
            if (count)  // with no triangle at all the list of faces has no storage to copy from
                memcpy(lists_.Faces(region), faces.data() + start[v], count * sizeof(uint32_t));
            lists_.SetFaceCount(region, count);
            StoreNeighbours(v);
            ComputeCost(v, sidesKnown_ ? sides_.data() : nullptr);
        }
    }

    // Whether corner k of f is the first of f's corners on that vertex (a triangle is listed once).
    static bool FirstCornerOn(const Facet &f, int k)
    {
        for (int j = 0; j < k; j++)
            if (f.corners[j] == f.corners[k]) return false;
        return true;
    }

    // p's neighbours from its triangles in order, each corner that follows p in them, each once, into
    // collected_ (numCollected_ of them); a vertex met before in this collection is known by its slot.
    // For each, sides_ notes which of p's triangles it is a corner of (as bits, for a vertex of at most
    // kFew triangles: sidesKnown_), which p's cost needs next.
    void CollectNeighbours(uint32_t p, const uint32_t *faces, uint32_t count)
    {
        static const int kNext[3] = {1, 2, 0}, kAfter[3] = {2, 0, 1};
        if (collected_.size() < 6 * (size_t)count) collected_.resize(6 * (size_t)count), sides_.resize(6 * (size_t)count);
        uint32_t *out = collected_.data(), found = 0;
        uint8_t *sides = sides_.data();
        if (++stamp_ == 0) {  // the stamps wrapped: forget every slot
            for (Vertex &vertex : vertex_) vertex.slotStamp = 0;
            stamp_ = 1;
        }
        auto add = [&](uint32_t w, uint8_t side) {
            Vertex &slot = vertex_[w];
            if (slot.slotStamp != stamp_) {
                slot.slotStamp = stamp_;
                slot.slotIndex = found;
                sides[found] = 0;
                out[found++] = w;
            }
            sides[slot.slotIndex] |= side;
        };
        const bool few = count <= kFew;
        for (uint32_t i = 0; i < count; i++) {
            const Facet &tri = facets_[faces[i]];
            const uint8_t side = (uint8_t)(1u << (i & 7));
            if (few)
                for (int k = 0; k < 3; k++) normals_[k][i] = tri.normal[k];
            for (int k = 0; k < 3; k++)
                if (tri.corners[k] == p) {
                    add(tri.corners[kNext[k]], side);
                    add(tri.corners[kAfter[k]], side);
                }
        }
        numCollected_ = found;
        sidesKnown_ = few;
        if (few)
            for (uint32_t i = count; i < kFew; i++) normals_[0][i] = normals_[1][i] = normals_[2][i] = 0.0f;
    }

    // collected_ becomes p's neighbour list.
    void StoreNeighbours(uint32_t p)
    {
        uint32_t region = vertex_[p].lists;
        const uint32_t count = numCollected_;
        if (lists_.FaceCount(region) + count > lists_.Room(region))
            vertex_[p].lists = region = lists_.Grow(region, lists_.FaceCount(region) + count);
        lists_.SetNeighbourCount(region, count);
        // One entry at a time: collected_ was just written an entry at a time, and a wider read of such
        // entries (as a vectorised copy makes) must wait until they have all reached the cache.
        uint32_t *neighbours = lists_.Neighbours(region);
        for (uint32_t i = 0; i < count; i++) {
            neighbours[i] = collected_[i];
            asm("" ::: "memory");  // keeps the loop from being vectorised
        }
    }

    // p's neighbour list from its triangles as they are now (when one of them moved).
    void RebuildNeighbours(uint32_t p)
    {
        const uint32_t region = vertex_[p].lists;
        CollectNeighbours(p, lists_.Faces(region), lists_.FaceCount(region));
        StoreNeighbours(p);
    }

    // p's cost and target, into the queue. With sides (from the collection of p's neighbour list just
    // made), the triangles each neighbour is a corner of need not be looked for.
    void ComputeCost(uint32_t p, const uint8_t *sides = nullptr)
    {
        if (!Alive(p)) return;  // a vertex that listed itself, collapsed onto itself
        const uint32_t region = vertex_[p].lists;
        float cost = kNoCollapse;
        uint32_t target = kNoIndex;
        if (lists_.Selected(region)) {
            bool anyNeighbour = false;
            const uint32_t count = lists_.FaceCount(region);
            const bool few = count <= kFew;
            if (few) TakeFew(lists_.Faces(region), count, sides == nullptr);
            else {
                around_.resize(count);
                const uint32_t *faces = lists_.Faces(region);
                for (uint32_t i = 0; i < count; i++) around_[i] = facets_[faces[i]];
            }
            const uint32_t *neighbours = lists_.Neighbours(region);
            for (uint32_t i = 0, numNeighbours = lists_.NeighbourCount(region); i < numNeighbours; i++) {
                const uint32_t w = neighbours[i];
                if (!Alive(w)) continue;
                anyNeighbour = true;
                // No bend makes an edge cheaper than its length alone does (every rounding step keeps
                // the order), so an edge whose length alone is not cheaper cannot win.
                if (qvx7_CostOfBend(0.0f, qvx7_SquaredDistance(vertex_[p].position, vertex_[w].position)) >= cost) continue;
                // p as its own neighbour (on a triangle with p twice) costs 0 whatever its sides.
                const float c = !few ? CostOf(p, w, count) : CostAmongFew(p, w, sides ? sides[i] : SidesAmongFew(w));
                if (c < cost) cost = c, target = w;
            }
            if (!anyNeighbour) cost = kNoNeighbour;
        }
        vertex_[p].cost = cost;
        vertex_[p].target = target;
        if (building_) return;
        queue_.Update(p, cost);
    }

    // The costs of a vertex of at most kFew triangles (almost every vertex) work on rows of eight lanes,
    // two SSE registers: the triangles' corners, and the bend of each triangle against each. The lanes
    // past the triangles hold no corner and start at 0, below every bend that counts.
    static const uint32_t kFew = 8;
    struct Few {
        __m128i corners[3][2];
        __m128 bends[kFew][2];  // symmetric: row j is also column j
        __m128 start[2];        // 1 for a triangle, 0 past them
    };

    // p's triangles into few_. Their corners are taken only when the sides of each neighbour are to be
    // looked for; otherwise (p's neighbours just collected) normals_ holds their normals already.
    void TakeFew(const uint32_t *faces, uint32_t count, bool withCorners)
    {
        float (*normals)[kFew] = normals_;
        if (withCorners) {
            for (uint32_t i = 0; i < kFew; i++)
                for (int k = 0; k < 3; k++) normals[k][i] = i < count ? facets_[faces[i]].normal[k] : 0.0f;
            alignas(16) uint32_t corners[3][kFew];
            for (uint32_t i = 0; i < kFew; i++)
                for (int k = 0; k < 3; k++) corners[k][i] = i < count ? facets_[faces[i]].corners[k] : kNoIndex;
            for (int h = 0; h < 2; h++)
                for (int k = 0; k < 3; k++)
                    few_.corners[k][h] = _mm_load_si128(reinterpret_cast<const __m128i *>(corners[k] + 4 * h));
        }
        static const float kStart[2 * kFew] = {1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
        __m128 n[3][2];
        for (int h = 0; h < 2; h++) {
            for (int k = 0; k < 3; k++) n[k][h] = _mm_load_ps(normals[k] + 4 * h);
            few_.start[h] = _mm_loadu_ps(kStart + kFew - count + 4 * h);
        }
        // The same operations in the same order as qvx7_BendBetween, four bends at a time. Halving by a
        // product with 0.5 rounds exactly as the division by 2 does, and is much quicker.
        const __m128 one = _mm_set1_ps(1.0f), half = _mm_set1_ps(0.5f);
        for (uint32_t j = 0; j < count; j++) {
            const __m128 a0 = _mm_set1_ps(normals[0][j]), a1 = _mm_set1_ps(normals[1][j]), a2 = _mm_set1_ps(normals[2][j]);
            for (int h = 0; h < 2; h++) {
                const __m128 dot = _mm_add_ps(_mm_add_ps(_mm_mul_ps(a0, n[0][h]), _mm_mul_ps(a1, n[1][h])), _mm_mul_ps(a2, n[2][h]));
                few_.bends[j][h] = _mm_mul_ps(_mm_sub_ps(one, dot), half);
            }
        }
    }

    // The triangles of p (in few_, with their corners) that w is a corner of, as bits.
    uint32_t SidesAmongFew(uint32_t w) const
    {
        const __m128i at = _mm_set1_epi32((int32_t)w);
        uint32_t sides = 0;
        for (int h = 0; h < 2; h++) {
            const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi32(few_.corners[0][h], at), _mm_cmpeq_epi32(few_.corners[1][h], at)),
                                             _mm_cmpeq_epi32(few_.corners[2][h], at));
            sides |= (uint32_t)_mm_movemask_ps(_mm_castsi128_ps(hit)) << (4 * h);
        }
        return sides;
    }

    // The cost of collapsing p onto w (p's triangles in few_; sides, those on w too): for each triangle
    // the least bend against a side, and the most of those.
    float CostAmongFew(uint32_t p, uint32_t w, uint32_t sides) const
    {
        // min(bend, least) keeps least when the bend is not a number, as std::min(least, bend) does.
        __m128 least0 = few_.start[0], least1 = few_.start[1];
        for (; sides; sides &= sides - 1) {
            const __m128 *bends = few_.bends[__builtin_ctz(sides)];
            least0 = _mm_min_ps(bends[0], least0);
            least1 = _mm_min_ps(bends[1], least1);
        }
        // No least bend is a negative zero or not a number, so the most comes out the same in any order.
        __m128 most = _mm_max_ps(least0, least1);
        most = _mm_max_ps(most, _mm_shuffle_ps(most, most, _MM_SHUFFLE(2, 3, 0, 1)));
        most = _mm_max_ps(most, _mm_shuffle_ps(most, most, _MM_SHUFFLE(1, 0, 3, 2)));
        const float curvature = std::max(0.0f, _mm_cvtss_f32(most));
        return qvx7_CostOfBend(curvature, qvx7_SquaredDistance(vertex_[p].position, vertex_[w].position));
    }

    float CostOf(uint32_t p, uint32_t w, uint32_t count) const
    {
        return qvx7_CollapseCostOf(
            vertex_[p].position, vertex_[w].position, count, [this](uint32_t f) { return around_[f].normal; },
            [this, w](uint32_t f) { return around_[f].Has(w); });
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

    // A vertex lists a triangle once, while the triangle has it as a corner. The lists are short, so
    // they are searched and shifted in place.
    void EraseFace(uint32_t p, uint32_t t)
    {
        const uint32_t region = vertex_[p].lists;
        uint32_t *faces = lists_.Faces(region);
        const uint32_t count = lists_.FaceCount(region);
        uint32_t i = 0;
        while (i < count && faces[i] != t) i++;
        if (i == count) return;  // a corner met twice: gone already
        for (; i + 1 < count; i++) faces[i] = faces[i + 1];
        lists_.SetFaceCount(region, count - 1);
    }

    void InsertFace(uint32_t p, uint32_t t)
    {
        uint32_t region = vertex_[p].lists;
        const uint32_t count = lists_.FaceCount(region);
        if (count + lists_.NeighbourCount(region) + 1 > lists_.Room(region))
            vertex_[p].lists = region = lists_.Grow(region, count + lists_.NeighbourCount(region) + 1);
        uint32_t *faces = lists_.Faces(region);
        uint32_t i = count;
        for (; i > 0 && faces[i - 1] > t; i--) faces[i] = faces[i - 1];
        faces[i] = t;
        lists_.SetFaceCount(region, count + 1);
    }

    // t leaves the lists of its corners, but for `leaving` (a vertex whose list is let go next).
    void DropTriangle(uint32_t t, uint32_t leaving = kNoIndex)
    {
        Facet &f = facets_[t];
        for (uint32_t corner : f.corners)
            if (corner != leaving) EraseFace(corner, t);
        f.corners[0] = kDropped;
    }

    // u leaves the mesh with the triangles still on it; with its edges too when it was not collapsed.
    void Remove(uint32_t u, bool withEdges)
    {
        const uint32_t region = vertex_[u].lists;
        dropped_.assign(lists_.Faces(region), lists_.Faces(region) + lists_.FaceCount(region));
        for (uint32_t t : dropped_) DropTriangle(t);
        dropped_.clear();
        lists_.Release(vertex_[u].lists);
        vertex_[u].lists = kNoIndex;
        queue_.Remove(u);
        nextAlive_[u] = u + 1;
        if (withEdges) collapsedOnto_[u] = u;  // marks an end whose edges are deleted
    }

    // Collapses u onto its target; false when nothing changes (u is not selected and has no target).
    bool Collapse(uint32_t u)
    {
        // A target that has been deleted since it was chosen stands for the vertex now at its position.
        const uint32_t chosen = vertex_[u].target;
        const uint32_t v = chosen == kNoIndex ? n_ : NextAlive(chosen);
        if (v >= n_ || v == u) {
            if (!lists_.Selected(vertex_[u].lists)) return false;
            affected_.clear();
            if (v == u) {  // onto itself: its triangles all have the target as a corner and go
                collapses_++;
                LivingNeighbours(u, u);
                edgesWalked_ = true;
            }
            Remove(u, true);
            for (uint32_t w : affected_) ComputeCost(w);
            return true;
        }
        collapses_++;
        LivingNeighbours(u, v);
        moved_.clear();
        // u is left on no triangle unless a moved one has u twice (its first u moves). Then u's own list
        // is emptied at once rather than triangle by triangle.
        bool together = true;
        {
            const uint32_t region = vertex_[u].lists;
            const uint32_t *faces = lists_.Faces(region);
            for (uint32_t i = 0, count = lists_.FaceCount(region); i < count; i++) {
                const Facet &f = facets_[faces[i]];
                if (f.Has(v)) dropped_.push_back(faces[i]);
                else {
                    moved_.push_back(faces[i]);
                    together &= (f.corners[0] == u) + (f.corners[1] == u) + (f.corners[2] == u) == 1;
                }
            }
        }
        const uint32_t leaving = together ? u : kNoIndex;
        for (uint32_t t : dropped_) DropTriangle(t, leaving);
        dropped_.clear();
        for (uint32_t t : moved_) MoveCorner(t, u, v, leaving);
        if (together) lists_.SetFaceCount(vertex_[u].lists, 0);
        collapsedOnto_[u] = v;
        edgesWalked_ = true;
        // Every corner of a moved triangle gets its neighbour list again. When u is left on no triangle,
        // u goes first, and the cost of each such corner that the rule computes again is worked out from
        // the same walk of its triangles, right after its list.
        if (together) Remove(u, false);
        for (uint32_t t : moved_)
            for (uint32_t p : facets_[t].corners) {
                if (p == u || vertex_[p].rebuiltAt == collapses_) continue;
                vertex_[p].rebuiltAt = collapses_;
                RebuildNeighbours(p);
                if (together && vertex_[p].affectedAt == collapses_) ComputeCost(p, sidesKnown_ ? sides_.data() : nullptr);
            }
        if (!together) Remove(u, false);
        for (uint32_t w : affected_)
            if (!together || vertex_[w].rebuiltAt != collapses_) ComputeCost(w);
        return true;
    }

    // u's living neighbours into affected_, u itself standing for v, each once (a cost computed again
    // comes out the same).
    void LivingNeighbours(uint32_t u, uint32_t v)
    {
        affected_.clear();
        const uint32_t region = vertex_[u].lists;
        const uint32_t *neighbours = lists_.Neighbours(region);
        for (uint32_t i = 0, count = lists_.NeighbourCount(region); i < count; i++) {
            const uint32_t w = neighbours[i] == u ? v : neighbours[i];
            if (Alive(w) && vertex_[w].affectedAt != collapses_) {
                vertex_[w].affectedAt = collapses_;
                affected_.push_back(w);
            }
        }
    }

    // Triangle t's first corner on u becomes v, with coordinates that keep the texture in place. t
    // leaves u's list when u is no longer a corner, unless u is `leaving`.
    void MoveCorner(uint32_t t, uint32_t u, uint32_t v, uint32_t leaving)
    {
        Facet &f = facets_[t];
        int k = 0;
        while (f.corners[k] != u) k++;
        const int k1 = (k + 1) % 3, k2 = (k + 2) % 3;
        float s, w;
        qvx7_ComputeBilinearWeightsOfVertexWithRespectToTriangle(vertex_[u].position, vertex_[f.corners[k1]].position,
                                                                 vertex_[f.corners[k2]].position, vertex_[v].position, &s, &w);
        CornerCoordinates &tri = coordinates_[t];
        const float cu = tri.u[k] + s * (tri.u[k1] - tri.u[k]) + w * (tri.u[k2] - tri.u[k]);
        const float cv = tri.v[k] + s * (tri.v[k1] - tri.v[k]) + w * (tri.v[k2] - tri.v[k]);
        tri.u[k] = cu;
        tri.v[k] = cv;
        f.corners[k] = v;
        const Vector3 normal = qvx7_GetNormalOfTrig(vertex_[f.corners[0]].position, vertex_[f.corners[1]].position,
                                                    vertex_[f.corners[2]].position);
        f.normal[0] = normal.x, f.normal[1] = normal.y, f.normal[2] = normal.z;
        qvx7_MeshChanged();
        InsertFace(v, t);
        if (u != leaving && !f.Has(u)) EraseFace(u, t);
    }

    // The vertex a collapsed vertex's edges now end on; false when they were deleted with a vertex.
    // Every vertex on the way is pointed straight at the last one, so each way is walked once.
    bool FinalEnd(uint32_t v, uint32_t *end)
    {
        uint32_t last = v;
        while (last < n_ && collapsedOnto_[last] != kNoIndex && collapsedOnto_[last] != last) last = collapsedOnto_[last];
        while (v != last) {
            const uint32_t next = collapsedOnto_[v];
            collapsedOnto_[v] = last;
            v = next;
        }
        if (last < n_ && collapsedOnto_[last] == last) return false;
        *end = last;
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
    ReductionLists lists_;
    WorkArray<Vertex> vertex_;
    WorkArray<uint32_t> nextAlive_, collapsedOnto_;
    WorkArray<Facet> facets_;
    WorkArray<CornerCoordinates> coordinates_;
    std::vector<Facet> around_;  // copies of the facets of the vertex being costed
    Few few_;                    // or the same of a vertex of few triangles
    std::vector<uint32_t> moved_, dropped_, affected_;  // work lists of one collapse
    uint32_t collapses_ = 0;
    std::vector<uint32_t> collected_;  // CollectNeighbours' answer, numCollected_ of them
    uint32_t numCollected_ = 0;
    std::vector<uint8_t> sides_;  // with sidesKnown_, the triangles (as bits) each collected neighbour is on
    bool sidesKnown_ = false;
    alignas(16) float normals_[3][kFew];  // and then the normals of the vertex's triangles, x, y and z rows
    ReductionQueue queue_;
    bool edgesWalked_ = false, building_ = true;
    uint32_t stamp_ = 0;
    int64_t selected_ = 0;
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
    // Below this share of a * c the difference a * c - b * b is mostly rounding: the edges lie along one
    // line (or one has no length), the plane of the triangle is not known, and dividing by it gives
    // infinities or NaN. q is then placed along the longer edge; a triangle that is one point keeps p0's.
    const float kFlat = 1e-5f;
    if (a * c - b * b > kFlat * (a * c)) {
        const float r = 1.0f / (b * b - a * c);
        *s = (b * e - c * dd) * r;
        *t = (b * dd - a * e) * r;
    } else if (a >= c && a > 0.0f) {
        *s = dd / a;
        *t = 0.0f;
    } else if (c > 0.0f) {
        *s = 0.0f;
        *t = e / c;
    } else {
        *s = 0.0f;
        *t = 0.0f;
    }
}

void qvx7_PolyReduce(int32_t target)
{
    Reduction reduction;
    reduction.Run(reduction.Selected() - target);
    reduction.Finish();
}

void qvx7_PolyReductionDownToVertexCount_i(int32_t target) { qvx7_PolyReduce(target); }

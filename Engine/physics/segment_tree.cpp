// A finer tree over the level triangles that the box tree holds, for the running game's segment queries.
//
// Each slot of a leaf keeps the key of its triangle, the triangle's box and box-tree node, as it was
// when the tree was made, and the index where that triangle lies now. Triangles with a node only move
// or go (new and copied records get none), so when every slot the walk reads still finds its key at its
// index, the slots near the segment name every triangle there: slots of one key share a box, so they
// are read together, and a key has as many slots as triangles once had it. When a slot finds another
// key, the slots are linked again to the triangles by key, in one pass over the triangles.
#include "physics/segment_tree.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <emmintrin.h>
#include <vector>

#include "mesh/mesh_globals.h"

namespace {

const uint32_t kNone = UINT32_MAX;
const uint32_t kMostInLeaf = 4;

struct Slot {
    float bounds[6];
    const AABBNode *owner;
    uint32_t triangle;  // where the triangle lies now; kNone once it is gone
    uint32_t sameKey;   // the next slot with the same key, or kNone
};

struct Node {
    float box[6];
    uint32_t first;  // a leaf's first slot, or the first of an inner node's two children
    uint32_t count;  // slots of a leaf; 0 for an inner node
};

// Two children are read together, so they share a cache line; the root is the first of the first pair.
struct alignas(64) NodePair {
    Node n[2];
};

std::vector<Slot> gSlots;
std::vector<NodePair> gPairs;
std::vector<uint32_t> gKeyTable;  // open addressing: the first slot of each key
bool gMade = false;

Node &At(uint32_t node) { return gPairs[node >> 1].n[node & 1]; }

bool SameKey(const Slot &s, const AABBNode *owner, const float bounds[6])
{
    return s.owner == owner && memcmp(s.bounds, bounds, sizeof s.bounds) == 0;
}

size_t KeyHash(const AABBNode *owner, const float bounds[6])
{
    uint64_t h = (uint64_t)(uintptr_t)owner * 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < 6; i++) {
        uint32_t bits;
        memcpy(&bits, &bounds[i], sizeof bits);
        h = (h ^ bits) * 0xFF51AFD7ED558CCDull;
    }
    return (size_t)(h ^ (h >> 32));
}

// The first slot of the triangle's key, or kNone.
uint32_t FindKey(const AABBNode *owner, const float bounds[6])
{
    const size_t mask = gKeyTable.size() - 1;
    for (size_t i = KeyHash(owner, bounds) & mask;; i = (i + 1) & mask) {
        const uint32_t s = gKeyTable[i];
        if (s == kNone || SameKey(gSlots[s], owner, bounds)) return s;
    }
}

void MakeKeyTable()
{
    size_t size = 16;
    while (size < 2 * gSlots.size()) size *= 2;
    gKeyTable.assign(size, kNone);
    const size_t mask = size - 1;
    for (uint32_t s = 0; s < gSlots.size(); s++) {
        Slot &slot = gSlots[s];
        for (size_t i = KeyHash(slot.owner, slot.bounds) & mask;; i = (i + 1) & mask) {
            const uint32_t head = gKeyTable[i];
            if (head == kNone) {
                gKeyTable[i] = s;
                break;
            }
            if (SameKey(gSlots[head], slot.owner, slot.bounds)) {
                slot.sameKey = gSlots[head].sameKey;
                gSlots[head].sameKey = s;
                break;
            }
        }
    }
}

// Splits the slots [first, first + count) at the median of their box centres along the axis where the
// centres spread most, down to leaves of at most kMostInLeaf.
void Split(uint32_t node, uint32_t first, uint32_t count)
{
    float box[6] = {INFINITY, INFINITY, INFINITY, -INFINITY, -INFINITY, -INFINITY};
    float low[3] = {INFINITY, INFINITY, INFINITY}, high[3] = {-INFINITY, -INFINITY, -INFINITY};
    for (uint32_t s = first; s < first + count; s++) {
        const float *b = gSlots[s].bounds;
        for (int a = 0; a < 3; a++) {
            box[a] = std::min(box[a], b[a]);
            box[a + 3] = std::max(box[a + 3], b[a + 3]);
            const float centre = b[a] + b[a + 3];
            low[a] = std::min(low[a], centre);
            high[a] = std::max(high[a], centre);
        }
    }
    memcpy(At(node).box, box, sizeof box);
    if (count <= kMostInLeaf) {
        At(node).first = first;
        At(node).count = count;
        return;
    }
    int axis = 0;
    for (int a = 1; a < 3; a++)
        if (high[a] - low[a] > high[axis] - low[axis]) axis = a;
    const uint32_t half = count / 2;
    std::nth_element(gSlots.begin() + first, gSlots.begin() + first + half, gSlots.begin() + first + count,
                     [axis](const Slot &a, const Slot &b) {
                         return a.bounds[axis] + a.bounds[axis + 3] < b.bounds[axis] + b.bounds[axis + 3];
                     });
    const uint32_t children = 2 * (uint32_t)gPairs.size();
    gPairs.emplace_back();
    At(node).first = children;
    At(node).count = 0;
    Split(children, first, half);
    Split(children + 1, first + half, count - half);
}

void Make()
{
    gSlots.clear();
    for (uint32_t t = 0; t < gNumTriangles; t++) {
        const MeshTriangle &tri = gTriangles[t];
        if (!tri.ownerNode) continue;
        Slot s;
        memcpy(s.bounds, tri.bounds, sizeof s.bounds);
        s.owner = tri.ownerNode;
        s.triangle = t;
        s.sameKey = kNone;
        gSlots.push_back(s);
    }
    gPairs.assign(1, NodePair{});
    gPairs.reserve(gSlots.size() / 4 + 1);
    Split(0, 0, (uint32_t)gSlots.size());
    MakeKeyTable();
    gMade = true;
}

// False when some key has more triangles than slots: the tree is made again then.
bool Relink()
{
    for (Slot &s : gSlots) s.triangle = kNone;
    for (uint32_t t = 0; t < gNumTriangles; t++) {
        const MeshTriangle &tri = gTriangles[t];
        if (!tri.ownerNode) continue;
        uint32_t s = FindKey(tri.ownerNode, tri.bounds);
        while (s != kNone && gSlots[s].triangle != kNone) s = gSlots[s].sameKey;
        if (s == kNone) return false;
        gSlots[s].triangle = t;
    }
    return true;
}

// The segment for the box tests, with boxes widened by margin: more than the rounding of the box tree's
// own segment-box test and of this one, so that no box that test accepts is refused here. The inverse of
// the direction is held within 1e30, so that a zero direction constrains nothing on an axis the segment
// lies within and refuses a box it lies beyond, and no product is ever 0 times infinity. The lanes are
// x, y, z and one that the test sets aside.
struct Ray {
    __m128 belowStart, aboveStart, inverse;  // start + margin, start - margin, 1 / direction
    bool everything;                         // a coordinate that is not finite: every box is entered at 0
    float margin, length;
};

Ray RayOf(Vector3 start, Vector3 end)
{
    Ray r;
    const float s[3] = {start.x, start.y, start.z}, e[3] = {end.x, end.y, end.z};
    double largest = 0.0, squared = 0.0;
    float inverse[4] = {0, 0, 0, 0};
    r.everything = false;
    for (int a = 0; a < 3; a++) {
        const double d = (double)e[a] - s[a];
        inverse[a] = d == 0.0 ? 1e30f : (float)std::max(-1e30, std::min(1e30, 1.0 / d));
        largest = std::max(largest, std::max(std::fabs((double)s[a]), std::fabs((double)e[a])));
        squared += d * d;
        r.everything |= !std::isfinite(s[a]) || !std::isfinite(e[a]);
    }
    r.margin = (float)(1e-5 * largest + 1e-30);
    r.length = (float)std::sqrt(squared);
    r.belowStart = _mm_setr_ps(s[0] + r.margin, s[1] + r.margin, s[2] + r.margin, 0.0f);
    r.aboveStart = _mm_setr_ps(s[0] - r.margin, s[1] - r.margin, s[2] - r.margin, 0.0f);
    r.inverse = _mm_loadu_ps(inverse);
    return r;
}

// Where along the segment (0 to 1) it enters the widened box (six floats followed by at least two more,
// whatever they hold); false when it misses it.
inline bool Enters(const Ray &r, const float *box, float *entry)
{
    if (r.everything) {
        *entry = 0.0f;
        return true;
    }
    const __m128 xyz = _mm_castsi128_ps(_mm_setr_epi32(-1, -1, -1, 0));
    const __m128 a = _mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(box), r.belowStart), r.inverse);
    const __m128 b = _mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(box + 3), r.aboveStart), r.inverse);
    // The fourth lane becomes 0 among the entries and 1 among the exits: the segment's own ends.
    __m128 in = _mm_and_ps(_mm_min_ps(a, b), xyz);
    __m128 out = _mm_or_ps(_mm_and_ps(_mm_max_ps(a, b), xyz), _mm_setr_ps(0, 0, 0, 1));
    in = _mm_max_ps(in, _mm_shuffle_ps(in, in, _MM_SHUFFLE(1, 0, 3, 2)));
    in = _mm_max_ps(in, _mm_shuffle_ps(in, in, _MM_SHUFFLE(2, 3, 0, 1)));
    out = _mm_min_ps(out, _mm_shuffle_ps(out, out, _MM_SHUFFLE(1, 0, 3, 2)));
    out = _mm_min_ps(out, _mm_shuffle_ps(out, out, _MM_SHUFFLE(2, 3, 0, 1)));
    *entry = _mm_cvtss_f32(in);
    return *entry <= _mm_cvtss_f32(out);
}

enum class Walked { kAll, kStopped, kStale };

Walked Walk(const Ray &r, const float *reach, SegmentTreeVisit visit, void *context)
{
    // The plane point of a hit may lie a little before the box that holds its triangle: skip a box only
    // when it begins clearly beyond the reach.
    const float slack = 1e-3f * r.length + 4.0f * r.margin;
    auto beyond = [&](float entry) { return entry * r.length > *reach + slack; };
    struct Pending {
        uint32_t node;
        float entry;
    } stack[64];
    int depth = 0;
    float entry;
    if (gSlots.empty() || !Enters(r, At(0).box, &entry)) return Walked::kAll;
    stack[depth++] = {0, entry};
    while (depth > 0) {
        const Pending p = stack[--depth];
        if (beyond(p.entry)) continue;
        const Node &n = At(p.node);
        if (n.count) {
            for (uint32_t i = n.first; i < n.first + n.count; i++) {
                const Slot &s = gSlots[i];
                if (!Enters(r, s.bounds, &entry) || beyond(entry)) continue;
                if (s.triangle == kNone) continue;
                if (s.triangle >= gNumTriangles || !SameKey(s, gTriangles[s.triangle].ownerNode, gTriangles[s.triangle].bounds))
                    return Walked::kStale;
                if (visit(s.triangle, context)) return Walked::kStopped;
            }
            continue;
        }
        float e0, e1;
        const bool in0 = Enters(r, At(n.first).box, &e0), in1 = Enters(r, At(n.first + 1).box, &e1);
        if (in0 && in1) {
            const bool firstNearer = e0 <= e1;
            stack[depth++] = firstNearer ? Pending{n.first + 1, e1} : Pending{n.first, e0};
            stack[depth++] = firstNearer ? Pending{n.first, e0} : Pending{n.first + 1, e1};
        } else if (in0) {
            stack[depth++] = {n.first, e0};
        } else if (in1) {
            stack[depth++] = {n.first + 1, e1};
        }
    }
    return Walked::kAll;
}

}  // namespace

void qvx7_ForgetSegmentTree(void)
{
    gMade = false;
    gSlots = {};
    gPairs = {};
    gKeyTable = {};
}

bool qvx7_WalkSegmentTree(Vector3 start, Vector3 end, const float *reach, SegmentTreeVisit visit, void *context)
{
    const Ray r = RayOf(start, end);
    for (;;) {
        if (!gMade) Make();
        const Walked walked = Walk(r, reach, visit, context);
        if (walked != Walked::kStale) return walked == Walked::kStopped;
        if (!Relink()) Make();
    }
}

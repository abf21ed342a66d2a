// A finer tree over the level triangles that the box tree holds, for the running game's segment queries.
//
// Each slot of a leaf keeps the key of its triangle, the triangle's box and box-tree node (the latter in
// the node's owner record), as it was when the tree was made, and the index where that triangle lies
// now. Triangles with a node only move or go (new and copied records get none), so when every slot the
// walk reads still finds its key at its index, the slots near the segment name every triangle there:
// slots of one key share a box, so they are read together, and a key has as many slots as triangles
// once had it. When a slot finds another key, the slots are linked again to the triangles by key, in
// one pass over the triangles.
//
// A walk reads the nodes, then the slots whose box the segment meets, and a triangle record only for
// those slots: the slot's box is its triangle's while the slot is current, and a triangle whose box the
// segment misses is no candidate wherever it lies now, so only the slots that are used need checking.
#include "physics/segment_tree.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <emmintrin.h>
#include <unordered_map>
#include <vector>

#include "mesh/mesh_globals.h"
#include "physics/box_tree.h"
#include "physics/physics_globals.h"
#include "physics/segment_box.h"
#include "platform/plat_memory.h"

namespace {

const uint32_t kNone = UINT32_MAX;

// The key of a slot is its box and its owner's box-tree node.
struct Slot {
    float bounds[6];
    uint32_t triangle;    // where the triangle lies now; kNone once it is gone
    uint32_t ownerIndex;  // the owner among gOwners
    // The triangle's corners when the tree was made: asked for with the triangle record, which names
    // the corners the test reads, so that the two wait for memory together rather than one after the other.
    uint32_t corners[3];
};

const int kAhead = 6;

// The box-tree nodes that own triangles, and their ancestors, copied side by side: whether a segment
// reaches a node is asked of the triangles it hits, and answered once per walk. The answer is kept
// beside the box, so that asking costs one cache line per node.
struct alignas(64) Owner {
    float box[6];
    uint32_t parent;  // kNoParent for the root, plus kNested when the box lies in all its ancestors'
    uint32_t walk;    // the walk that last answered, twice over, plus 1 when it was reached
    const AABBNode *node;
    // The next ancestors, parent first, kNoParent past the root: a walk up the chain asks for them
    // before it reaches them, rather than one parent at a time.
    uint32_t ahead[kAhead];
};
const uint32_t kNested = 1u << 31, kNoParent = kNested - 1;
static_assert(sizeof(Owner) == 64, "an owner is one cache line");

// Four children side by side, axis by axis, so that one pass of four-lane arithmetic tests them all, in
// one cache line: each box corner is stored as a step count from the level's low corner (see Grid),
// rounded outward. A child is a node or a slot (kSlotChild); an unused one is kNone. A child holding a
// box that is not all numbers is entered by every segment (kOpenChild).
const uint32_t kSlotChild = 1u << 31, kOpenChild = 1u << 30, kChildIndex = kOpenChild - 1;
struct alignas(64) Node {
    uint16_t low[3][4], high[3][4];
    uint32_t child[4];
};

// The steps of the node boxes: corner = origin + steps * step, in float arithmetic, which the builder
// rounds each box outward by; the walk measures the segment in steps instead (see Ray).
struct Grid {
    float origin[3], step[3];
    double perStep[3];  // 1 / step
    float At(int a, uint32_t steps) const { return origin[a] + (float)steps * step[a]; }
    // The most steps whose corner is at or below value, and the fewest whose corner is at or above it;
    // false when the grid cannot hold the value.
    bool Below(int a, float value, uint16_t *steps) const
    {
        double q = std::floor(((double)value - origin[a]) / step[a]);
        uint32_t k = (uint32_t)std::max(0.0, std::min(65535.0, q));
        while (k > 0 && At(a, k) > value) k--;
        *steps = (uint16_t)k;
        return At(a, k) <= value;
    }
    bool Above(int a, float value, uint16_t *steps) const
    {
        double q = std::ceil(((double)value - origin[a]) / step[a]);
        uint32_t k = (uint32_t)std::max(0.0, std::min(65535.0, q));
        while (k < 65535 && At(a, k) < value) k++;
        *steps = (uint16_t)k;
        return At(a, k) >= value;
    }
};

std::vector<Slot> gSlots;
std::vector<Node> gNodes;
Grid gGrid;
bool gAnyOpen = false;  // some child is kOpenChild
std::vector<uint32_t> gKeyTable;  // open addressing: the first slot of each key
std::vector<uint32_t> gSameKey;   // per slot, the next slot with the same key, or kNone
std::vector<Owner> gOwners;
uint32_t gRoot = kNone;           // the one owner with no parent, or kNone when there are several
std::vector<uint32_t> gChain;    // room for the longest chain of owners, for a walk's reachability test
uint32_t gWalk = 0;
bool gMade = false;

bool SameKey(const Slot &s, const AABBNode *owner, const float bounds[6])
{
    return gOwners[s.ownerIndex].node == owner && memcmp(s.bounds, bounds, sizeof s.bounds) == 0;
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
    gSameKey.assign(gSlots.size(), kNone);
    const size_t mask = size - 1;
    for (uint32_t s = 0; s < gSlots.size(); s++) {
        const Slot &slot = gSlots[s];
        const AABBNode *owner = gOwners[slot.ownerIndex].node;
        for (size_t i = KeyHash(owner, slot.bounds) & mask;; i = (i + 1) & mask) {
            const uint32_t head = gKeyTable[i];
            if (head == kNone) {
                gKeyTable[i] = s;
                break;
            }
            if (SameKey(gSlots[head], owner, slot.bounds)) {
                gSameKey[s] = gSameKey[head];
                gSameKey[head] = s;
                break;
            }
        }
    }
}

// Orders the slots [first, first + count) so that the first half holds the lower box centres along the
// axis where the centres spread most; returns the size of that half.
uint32_t Halve(uint32_t first, uint32_t count)
{
    float low[3] = {INFINITY, INFINITY, INFINITY}, high[3] = {-INFINITY, -INFINITY, -INFINITY};
    for (uint32_t s = first; s < first + count; s++) {
        const float *b = gSlots[s].bounds;
        for (int a = 0; a < 3; a++) {
            low[a] = std::min(low[a], b[a] + b[a + 3]);
            high[a] = std::max(high[a], b[a] + b[a + 3]);
        }
    }
    int axis = 0;
    for (int a = 1; a < 3; a++)
        if (high[a] - low[a] > high[axis] - low[axis]) axis = a;
    const uint32_t half = count / 2;
    std::nth_element(gSlots.begin() + first, gSlots.begin() + first + half, gSlots.begin() + first + count,
                     [axis](const Slot &a, const Slot &b) {
                         return a.bounds[axis] + a.bounds[axis + 3] < b.bounds[axis] + b.bounds[axis + 3];
                     });
    return half;
}

// Makes the node for the slots [first, first + count): halved twice into up to four children, each a
// slot or a node made the same way. Returns its index.
uint32_t Build(uint32_t first, uint32_t count)
{
    uint32_t starts[4] = {first}, counts[4] = {count};
    int parts = 1;
    for (int round = 0; round < 2; round++) {
        for (int p = parts - 1; p >= 0; p--) {
            if (counts[p] <= 1) continue;
            const uint32_t half = Halve(starts[p], counts[p]);
            for (int q = parts - 1; q > p; q--) starts[q + 1] = starts[q], counts[q + 1] = counts[q];
            starts[p + 1] = starts[p] + half;
            counts[p + 1] = counts[p] - half;
            counts[p] = half;
            parts++;
        }
    }
    const uint32_t index = (uint32_t)gNodes.size();
    gNodes.emplace_back();
    for (int c = 0; c < 4; c++) {
        float box[6] = {INFINITY, INFINITY, INFINITY, -INFINITY, -INFINITY, -INFINITY};
        uint32_t child = kNone;
        bool open = false;
        if (c < parts) {
            for (uint32_t s = starts[c]; s < starts[c] + counts[c]; s++)
                for (int a = 0; a < 3; a++) {
                    const float *b = gSlots[s].bounds;
                    open |= !std::isfinite(b[a]) || !std::isfinite(b[a + 3]);
                    box[a] = std::min(box[a], b[a]);
                    box[a + 3] = std::max(box[a + 3], b[a + 3]);
                }
            child = counts[c] == 1 ? starts[c] | kSlotChild : Build(starts[c], counts[c]);
        }
        Node &n = gNodes[index];
        for (int a = 0; a < 3; a++) {
            if (child == kNone || open) {
                n.low[a][c] = 0, n.high[a][c] = 65535;
            } else if (!gGrid.Below(a, box[a], &n.low[a][c]) || !gGrid.Above(a, box[a + 3], &n.high[a][c])) {
                open = true;
            }
        }
        if (child != kNone && open) child |= kOpenChild, gAnyOpen = true;
        n.child[c] = child;
    }
    return index;
}

// The nodes that Build makes for `count` slots (at least one). They depend on the count alone: a node
// halves its slots twice, and each part of more than one slot becomes a node in turn.
uint32_t NodesFor(uint32_t count)
{
    uint32_t nodes = 1;
    if (count < 2) return nodes;
    for (uint32_t half : {count / 2, count - count / 2}) {
        if (half < 2) continue;
        for (uint32_t quarter : {half / 2, half - half / 2})
            if (quarter > 1) nodes += NodesFor(quarter);
    }
    return nodes;
}

// The grid over the finite corners of the slots' boxes, a little wider than their spread so that the
// highest corner has a step.
void MakeGrid()
{
    float low[3] = {INFINITY, INFINITY, INFINITY}, high[3] = {-INFINITY, -INFINITY, -INFINITY};
    for (const Slot &s : gSlots)
        for (int a = 0; a < 3; a++)
            for (float v : {s.bounds[a], s.bounds[a + 3]})
                if (std::isfinite(v)) low[a] = std::min(low[a], v), high[a] = std::max(high[a], v);
    for (int a = 0; a < 3; a++) {
        if (!(low[a] <= high[a])) low[a] = high[a] = 0.0f;
        const double spread = (double)high[a] - low[a];
        gGrid.origin[a] = low[a];
        gGrid.step[a] = (float)std::min(3e38, std::max(spread * (1.0 + 1e-5) / 65535.0, 1e-30 + std::fabs((double)low[a]) * 1e-7));
        gGrid.perStep[a] = 1.0 / gGrid.step[a];
    }
}

// The owner's index, its ancestors copied first.
uint32_t OwnerIndex(const AABBNode *node, std::unordered_map<const AABBNode *, uint32_t> *known)
{
    if (!node) return kNone;
    const auto found = known->find(node);
    if (found != known->end()) return found->second;
    Owner o;
    o.walk = 0;
    o.node = node;
    const uint32_t parent = OwnerIndex(node->parent, known);
    qvx7_NodeBox(node, o.box);
    bool nested = true;
    if (parent != kNone) {
        const Owner &p = gOwners[parent];
        nested = (p.parent & kNested) != 0;
        for (int a = 0; a < 3; a++) nested &= p.box[a] <= o.box[a] && o.box[a + 3] <= p.box[a + 3];
    }
    o.parent = (parent == kNone ? kNoParent : parent) | (nested ? kNested : 0);
    for (int k = 0; k < kAhead; k++) o.ahead[k] = kNoParent;
    if (parent != kNone) {
        o.ahead[0] = parent;
        for (int k = 1; k < kAhead; k++) o.ahead[k] = gOwners[parent].ahead[k - 1];
    }
    gOwners.push_back(o);
    return (*known)[node] = (uint32_t)gOwners.size() - 1;
}

void Make()
{
    gSlots.clear();
    gSlots.reserve(gNumTriangles);
    plat_PrepareForWriting(gSlots.data(), gSlots.capacity() * sizeof(Slot));
    // Room for every node of the box tree, the most that can own triangles or have owners below them.
    gOwners.clear();
    gOwners.reserve((size_t)std::max(gNumberOfBoxes, 1));
    plat_PrepareForWriting(gOwners.data(), gOwners.capacity() * sizeof(Owner));
    std::unordered_map<const AABBNode *, uint32_t> known;
    for (uint32_t t = 0; t < gNumTriangles; t++) {
        const MeshTriangle &tri = gTriangles[t];
        if (!tri.ownerNode) continue;
        Slot s;
        memcpy(s.bounds, tri.bounds, sizeof s.bounds);
        s.triangle = t;
        s.ownerIndex = OwnerIndex(tri.ownerNode, &known);
        memcpy(s.corners, tri.vertices, sizeof s.corners);
        gSlots.push_back(s);
    }
    gNodes.clear();
    gNodes.reserve(gSlots.empty() ? 0 : NodesFor((uint32_t)gSlots.size()));
    plat_PrepareForWriting(gNodes.data(), gNodes.capacity() * sizeof(Node));
    gAnyOpen = false;
    MakeGrid();
    if (!gSlots.empty()) Build(0, (uint32_t)gSlots.size());
    MakeKeyTable();
    // Ancestors come before their descendants, so one pass measures every chain.
    std::vector<uint32_t> length(gOwners.size());
    uint32_t longest = 0, roots = 0;
    for (uint32_t o = 0; o < gOwners.size(); o++) {
        const uint32_t parent = gOwners[o].parent & ~kNested;
        length[o] = parent == kNoParent ? 1 : length[parent] + 1;
        longest = std::max(longest, length[o]);
        if (parent == kNoParent) roots++, gRoot = o;
    }
    if (roots != 1) gRoot = kNone;
    gChain.assign(longest, kNone);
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
        while (s != kNone && gSlots[s].triangle != kNone) s = gSameKey[s];
        if (s == kNone) return false;
        gSlots[s].triangle = t;
    }
    return true;
}

// The segment for the box tests, with boxes widened by margin: more than the rounding of the box tree's
// own segment-box test and of this one, so that no box that test accepts is refused here. The boxes are
// tested in grid steps: the start and the inverse of the direction are measured in steps once per
// segment, and widened by a further sixteenth of a step and more than the rounding of that measure and
// of the corners' own float arithmetic. The inverse is held within 1e30, so that a zero direction
// constrains nothing on an axis the segment lies within and refuses a box it lies beyond, and no product
// is ever 0 times infinity; a start too far out in steps to measure enters every box.
struct Ray {
    __m128 below[3], above[3], inverseOf[3];  // per axis, in steps: start + margin, start - margin, 1 / direction
    bool everything;                         // every box is entered at 0
    float margin, length;
};

Ray RayOf(Vector3 start, Vector3 end)
{
    Ray r;
    const float s[3] = {start.x, start.y, start.z}, e[3] = {end.x, end.y, end.z};
    double largest = 0.0, squared = 0.0;
    r.everything = false;
    for (int a = 0; a < 3; a++) {
        largest = std::max(largest, std::max(std::fabs((double)s[a]), std::fabs((double)e[a])));
        squared += ((double)e[a] - s[a]) * ((double)e[a] - s[a]);
        r.everything |= !std::isfinite(s[a]) || !std::isfinite(e[a]);
    }
    r.margin = (float)(1e-5 * largest + 1e-30);
    r.length = (float)std::sqrt(squared);
    for (int a = 0; a < 3; a++) {
        const double origin = gGrid.origin[a], perStep = gGrid.perStep[a], d = (double)e[a] - s[a];
        const double below = ((double)s[a] + r.margin - origin) * perStep, above = ((double)s[a] - r.margin - origin) * perStep;
        const double widen = (std::fabs(origin) * perStep + std::fabs(below) + 65536.0) * 0x1p-20;
        const double inverse = d == 0.0 ? 1e30 : std::max(-1e30, std::min(1e30, gGrid.step[a] / d));
        r.everything |= !(std::fabs(below) + widen < 1e30 && std::fabs(above) + widen < 1e30);
        r.below[a] = _mm_set1_ps((float)(below + widen));
        r.above[a] = _mm_set1_ps((float)(above - widen));
        r.inverseOf[a] = _mm_set1_ps((float)inverse);
    }
    return r;
}

enum class Walked { kAll, kStopped, kStale };


// The four lanes' step counts on one axis.
inline __m128 Steps(const uint16_t steps[4])
{
    return _mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(steps)), _mm_setzero_si128()));
}

// Which of the node's four children the widened segment enters (bit c for child c), and where.
inline int EnteredChildren(const Ray &r, const Node &n, float entries[4])
{
    __m128 in = _mm_setzero_ps(), out = _mm_set1_ps(1.0f);
    for (int a = 0; a < 3; a++) {
        const __m128 lo = _mm_mul_ps(_mm_sub_ps(Steps(n.low[a]), r.below[a]), r.inverseOf[a]);
        const __m128 hi = _mm_mul_ps(_mm_sub_ps(Steps(n.high[a]), r.above[a]), r.inverseOf[a]);
        in = _mm_max_ps(in, _mm_min_ps(lo, hi));
        out = _mm_min_ps(out, _mm_max_ps(lo, hi));
    }
    _mm_storeu_ps(entries, in);
    return _mm_movemask_ps(_mm_cmple_ps(in, out));
}

// A segment's end points laid out against an owner's box read as two vectors, min x, y, z, max x and
// min z, max x, y, z, so that whether the box holds either point is four comparisons of four lanes and
// one branch, not a branch per coordinate.
struct EndPoints {
    __m128 startLow, startHigh, endLow, endHigh;
};

EndPoints EndPointsOf(const SegmentTreeWalk &segment)
{
    const Vector3 s = segment.start, e = segment.end;
    return {_mm_setr_ps(s.x, s.y, s.z, 0.0f), _mm_setr_ps(0.0f, s.x, s.y, s.z),
            _mm_setr_ps(e.x, e.y, e.z, 0.0f), _mm_setr_ps(0.0f, e.x, e.y, e.z)};
}

// Whether the box (16-byte aligned) holds an end point, faces included.
inline bool HoldsAnEnd(const float box[6], const EndPoints &p)
{
    const __m128 low = _mm_load_ps(box), high = _mm_loadu_ps(box + 2);
    const int start = (_mm_movemask_ps(_mm_cmple_ps(low, p.startLow)) & 7) | (_mm_movemask_ps(_mm_cmple_ps(p.startHigh, high)) & 14) << 2;
    const int end = (_mm_movemask_ps(_mm_cmple_ps(low, p.endLow)) & 7) | (_mm_movemask_ps(_mm_cmple_ps(p.endHigh, high)) & 14) << 2;
    return start == 63 || end == 63;
}

// qvx7_SegmentMeetsBox for up to four owners' boxes at once, lane by lane in the same float operations,
// so that each lane answers exactly as that test: bit k for owners[k].
int MeetOwnerBoxes(const uint32_t *owners, int count, const SegmentTreeWalk &segment)
{
    // Each box as min x, y, z, max x and as min z, max x, y, z, turned into lanes: a lane per box.
    __m128 low[3], high[3], front[4], back[4];
    for (int k = 0; k < 4; k++) {
        const float *box = gOwners[owners[k < count ? k : 0]].box;
        front[k] = _mm_load_ps(box);
        back[k] = _mm_loadu_ps(box + 2);
    }
    _MM_TRANSPOSE4_PS(front[0], front[1], front[2], front[3]);
    _MM_TRANSPOSE4_PS(back[0], back[1], back[2], back[3]);
    low[0] = front[0], low[1] = front[1], low[2] = front[2];
    high[0] = front[3], high[1] = back[2], high[2] = back[3];
    const float s[3] = {segment.start.x, segment.start.y, segment.start.z}, e[3] = {segment.end.x, segment.end.y, segment.end.z};
    __m128 start[3], d[3], above0[3], out0[3];
    __m128 outside0 = _mm_setzero_ps(), outside1 = _mm_setzero_ps(), apart = _mm_setzero_ps();
    for (int a = 0; a < 3; a++) {
        start[a] = _mm_set1_ps(s[a]);
        const __m128 end = _mm_set1_ps(e[a]);
        d[a] = _mm_set1_ps(e[a] - s[a]);
        above0[a] = _mm_cmpgt_ps(start[a], high[a]);
        const __m128 below0 = _mm_andnot_ps(above0[a], _mm_cmplt_ps(start[a], low[a]));
        const __m128 above1 = _mm_cmpgt_ps(end, high[a]);
        const __m128 below1 = _mm_andnot_ps(above1, _mm_cmplt_ps(end, low[a]));
        out0[a] = _mm_or_ps(above0[a], below0);
        outside0 = _mm_or_ps(outside0, out0[a]);
        outside1 = _mm_or_ps(outside1, _mm_or_ps(above1, below1));
        apart = _mm_or_ps(apart, _mm_or_ps(_mm_and_ps(above0[a], above1), _mm_and_ps(below0, below1)));
    }
    __m128 crossed = _mm_setzero_ps();
    for (int axis = 0; axis < 3; axis++) {
        const __m128 plane = _mm_or_ps(_mm_and_ps(above0[axis], high[axis]), _mm_andnot_ps(above0[axis], low[axis]));
        const __m128 along = _mm_sub_ps(plane, start[axis]);
        __m128 within = out0[axis];
        for (int other = 0; other < 3; other++) {
            if (other == axis) continue;
            const __m128 p = _mm_add_ps(start[other], _mm_div_ps(_mm_mul_ps(d[other], along), d[axis]));
            within = _mm_and_ps(within, _mm_and_ps(_mm_cmple_ps(low[other], p), _mm_cmple_ps(p, high[other])));
        }
        crossed = _mm_or_ps(crossed, within);
    }
    const __m128 inside = _mm_or_ps(_mm_andnot_ps(outside0, _mm_castsi128_ps(_mm_set1_epi32(-1))),
                                    _mm_andnot_ps(outside1, _mm_castsi128_ps(_mm_set1_epi32(-1))));
    return _mm_movemask_ps(_mm_or_ps(inside, _mm_andnot_ps(apart, crossed))) & ((1 << count) - 1);
}

// Whether the segment meets the owner's box and those of all its ancestors, as the box tree's marking
// walk from the root decides it, each box tested at most once per walk. That test accepts a box holding
// an end point at once, and so accepts every ancestor's box that holds this one: such a chain ends there.
bool Reached(uint32_t owner, const SegmentTreeWalk &segment)
{
    uint32_t *const chain = gChain.data();  // the owners not yet answered in this walk, from owner upward
    size_t length = 0;
    bool above = true;  // the answer for the owner above the chain
    for (uint32_t a : gOwners[owner].ahead)
        if (a != kNoParent) _mm_prefetch((const char *)&gOwners[a], _MM_HINT_T0);
    // A nested box lies in the root's: when the root's box holds neither end point, none of them does.
    const EndPoints ends = EndPointsOf(segment);
    const bool mayHold = gRoot == kNone || HoldsAnEnd(gOwners[gRoot].box, ends);
    for (uint32_t o = owner; o != kNoParent;) {
        Owner &x = gOwners[o];
        if (x.ahead[kAhead - 1] != kNoParent) _mm_prefetch((const char *)&gOwners[x.ahead[kAhead - 1]], _MM_HINT_T0);
        if (x.walk >> 1 == gWalk) {
            above = x.walk & 1;
            break;
        }
        if (mayHold && (x.parent & kNested) && HoldsAnEnd(x.box, ends)) {
            x.walk = gWalk << 1 | 1;
            break;
        }
        chain[length++] = o;
        o = x.parent & ~kNested;
    }
    // Tested four at a time from the owner up; at the first box missed, the owners below it are
    // answered, and those above it need no answer.
    size_t answered = length;
    for (size_t i = 0; above && i < length; i += 4) {
        const int count = (int)std::min<size_t>(4, length - i);
        const int met = MeetOwnerBoxes(&chain[i], count, segment);
        if (met != (1 << count) - 1) {
            above = false;
            answered = i + __builtin_ctz(~met);
        }
    }
    if (answered < length) answered++;  // the box missed is answered too
    for (size_t i = 0; i < answered; i++) gOwners[chain[i]].walk = gWalk << 1 | above;
    return above;
}

// The box tree's test of the slot's own box, on its bounds as the tree copied them: the same bounds as
// its triangle's while the slot is current, which the caller checks before it visits.
bool MeetsSlotBox(uint32_t slot, const SegmentTreeWalk &segment)
{
    return qvx7_SegmentMeetsBox(gSlots[slot].bounds, segment.start, segment.end, nullptr);
}

Walked Walk(const Ray &r, SegmentTreeWalk &segment, const float *reach, SegmentTreeVisit visit, void *context)
{
    // The plane point of a hit may lie a little before the box that holds its triangle: skip a box only
    // when it begins clearly beyond the reach.
    const float slack = 1e-3f * r.length + 4.0f * r.margin;
    auto beyond = [&](float entry) { return entry * r.length > *reach + slack; };
    struct Pending {
        uint32_t child;
        float entry;
    } stack[128];
    int depth = 0;
    if (gNodes.empty()) return Walked::kAll;
    stack[depth++] = {0, 0.0f};
    while (depth > 0) {
        const Pending p = stack[--depth];
        if (beyond(p.entry)) continue;
        if (p.child & kSlotChild) {
            const Slot &s = gSlots[p.child & kChildIndex];
            if (s.triangle == kNone) continue;
            if (s.triangle >= gNumTriangles || !SameKey(s, gTriangles[s.triangle].ownerNode, gTriangles[s.triangle].bounds))
                return Walked::kStale;
            segment.owner = s.ownerIndex;
            // A hit asks whether the owner's chain is reached: its next ancestors are on their way while
            // the triangle is tested.
            for (uint32_t a : gOwners[s.ownerIndex].ahead)
                if (a != kNoParent) _mm_prefetch((const char *)&gOwners[a], _MM_HINT_T0);
            if (visit(s.triangle, segment, context)) return Walked::kStopped;
            continue;
        }
        const Node &n = gNodes[p.child & kChildIndex];
        float entries[4];
        int entered;
        if (r.everything) {
            entered = 15;
            entries[0] = entries[1] = entries[2] = entries[3] = 0.0f;
        } else {
            entered = EnteredChildren(r, n, entries);
            if (gAnyOpen) {
                for (int c = 0; c < 4; c++)
                    if (n.child[c] != kNone && (n.child[c] & kOpenChild)) entered |= 1 << c, entries[c] = 0.0f;
            }
        }
        // Pushed farthest first, so that the nearest is walked next, sorted in place on the stack; the tree
        // is balanced, at most 16 levels deep, so the stack never holds more than 3 * 16 + 4. A slot whose
        // box the segment misses is dropped here.
        Pending *next = &stack[depth];
        int count = 0;
        for (; entered; entered &= entered - 1) {
            const int c = __builtin_ctz((unsigned)entered);
            const uint32_t child = n.child[c];
            if (child == kNone || ((child & kSlotChild) && !MeetsSlotBox(child & kChildIndex, segment))) continue;
            // What the child will read when its turn comes.
            if (child & kSlotChild) {
                const Slot &s = gSlots[child & kChildIndex];
                _mm_prefetch((const char *)&gOwners[s.ownerIndex], _MM_HINT_T0);
                if (s.triangle < gNumTriangles) {
                    // The key's box and node may lie across two lines.
                    _mm_prefetch((const char *)&gTriangles[s.triangle].bounds, _MM_HINT_T0);
                    _mm_prefetch((const char *)&gTriangles[s.triangle].ownerNode, _MM_HINT_T0);
                    _mm_prefetch((const char *)&gTriangles[s.triangle].vertices, _MM_HINT_T0);
                }
                for (uint32_t v : s.corners)
                    if (v < gNumVertices) _mm_prefetch((const char *)&gVertices[v].x, _MM_HINT_T0);
            } else {
                _mm_prefetch((const char *)&gNodes[child & kChildIndex], _MM_HINT_T0);
            }
            Pending pending = {child, entries[c]};
            int k = count++;
            for (; k > 0 && next[k - 1].entry < pending.entry; k--) next[k] = next[k - 1];
            next[k] = pending;
        }
        depth += count;
    }
    return Walked::kAll;
}

}  // namespace

void qvx7_ForgetSegmentTree(void)
{
    gMade = false;
    gSlots = {};
    gNodes = {};
    gKeyTable = {};
    gSameKey = {};
    gOwners = {};
    gChain = {};
}

bool qvx7_WalkReachesNode(const SegmentTreeWalk &walk) { return Reached(walk.owner, walk); }

bool qvx7_WalkSegmentTree(Vector3 start, Vector3 end, const float *reach, SegmentTreeVisit visit, void *context)
{
    SegmentTreeWalk segment = {start, end, kNone};
    for (;;) {
        if (!gMade) Make();
        const Ray r = RayOf(start, end);  // after the tree, whose grid it holds
        if (++gWalk == 1u << 31) {  // out of room beside the answer: no answer may seem this walk's
            for (Owner &o : gOwners) o.walk = 0;
            gWalk = 1;
        }
        const Walked walked = Walk(r, segment, reach, visit, context);
        if (walked != Walked::kStale) return walked == Walked::kStopped;
        if (!Relink()) Make();
    }
}

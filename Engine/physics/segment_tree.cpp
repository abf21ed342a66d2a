// A tree over the level triangles that the box tree holds, for the running game's segment queries.
//
// Each slot of a leaf keeps the key of its triangle, the triangle's corner vertices as they were when the
// tree was made, and the index where that triangle lies now. The corners alone fix the triangle's boxes:
// a record gets its bounds and its node in the same box-tree build, which computes the bounds from the
// corners and forgets this tree first, so records with a node and the same corners have the same
// bounds. Triangles with a node only move or go (new and copied records get none), so when every slot
// the walk reads still finds a triangle with a node and its key at its index, the slots near the segment
// name every triangle there: the key fixes a triangle's boxes, its far corner's too, so slots of one key
// are read together, and a key has as many slots as triangles once had it. When a slot finds another
// key, the slots are linked again to the triangles by key, in one pass over the triangles.
//
// Why no triangle the triangle test accepts is refused: that test decides which side of each edge the
// line passes on corner positions moved along the line, so a line it lets through passes within a
// few float steps of the corners' distance from the start of a point of the triangle,
// or of the far corner of its parallelogram, which it also accepts. Each triangle's boxes therefore hold
// its corners and that far corner, widened by a part in 2^21 of their size, and the segment is widened by
// far more than the rounding of its own coordinates and length. Along the segment, the test's plane
// crossing may move by that distance over the sine of the angle between the segment and the plane: the
// segment is lengthened at both ends by a part in 2^10 of its length, which covers all but segments
// within a few hundredths of a degree of a triangle's plane.
#include "physics/segment_tree.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <immintrin.h>
#include <vector>

#include "mesh/mesh_globals.h"
#include "mesh/mesh_primitives.h"
#include "physics/box_tree.h"
#include "platform/plat_memory.h"

namespace {

const uint32_t kNone = UINT32_MAX;

// A slot, read when the slot is pushed, four slots to a cache line, so that the slot children of a node
// cost a line for every four.
struct SlotLink {
    uint32_t triangle;  // where the triangle lies now; kNone once it is gone
    // The key. Its vertices are also asked for with the triangle record, which names the corners the
    // test reads, so that the two wait for memory together rather than one after the other.
    uint32_t corners[3];
};

// Sixteen children side by side, axis by axis, so that four passes of four-lane arithmetic test them
// all, in four cache lines: each box corner is stored as a step count from the level's low corner (see
// Grid), rounded outward. Sixteen rather than four make the tree half as deep, and the walk waits for
// memory once a level, as it asks for the four lines together. A child is a node or a slot
// (kSlotChild); an unused one is kNone. A child holding a box that is not all numbers is entered by
// every segment (kOpenChild). A node child of at most kFewSlots slots has only slots for children
// (kSlotsBelow): the walk asks for their links as it asks for the node, rather than once the node has
// come.
const int kWays = 16;
const int kMostLevels = 8;  // enough for kChildIndex items
const uint32_t kSlotChild = 1u << 31, kOpenChild = 1u << 30, kSlotsBelow = 1u << 29, kChildIndex = kSlotsBelow - 1;
const uint32_t kFewSlots = kWays;
struct alignas(64) Node {
    uint16_t low[3][kWays], high[3][kWays];
    uint32_t child[kWays];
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

// A triangle while the tree is made, with the box the walk tests it by; its slot is made from the
// triangle record once the tree holds it.
struct Item {
    float box[6];
    uint32_t triangle;
    bool far;  // the far corner's box of a triangle whose other box is another item
};

std::vector<SlotLink> gLinks;  // in the order the tree holds the slots
std::vector<Node> gNodes;
std::vector<uint32_t> gFirstSlot;  // per node, the first of its slots in the order the tree holds them
Grid gGrid;
bool gAnyOpen = false;            // some child is kOpenChild
// Made at the first relink after the tree, which most trees never see: a level whose triangles stay
// where they are has no use for it.
std::vector<uint32_t> gKeyTable;  // open addressing: the first slot of each key
std::vector<uint32_t> gSameKey;   // per slot, the next slot with the same key, or kNone
bool gMade = false;

// Empties the vector and gives back its room (assigning {} would keep the room).
template <class T>
void Release(std::vector<T> &v)
{
    std::vector<T>().swap(v);
}

// Whether slot s's key is these corner vertices.
bool HasKey(uint32_t s, const uint32_t corners[3])
{
    return memcmp(gLinks[s].corners, corners, sizeof gLinks[s].corners) == 0;
}

size_t KeyHash(const uint32_t corners[3])
{
    uint64_t h = 0x9E3779B97F4A7C15ull;
    for (int k = 0; k < 3; k++) h = (h ^ corners[k]) * 0xFF51AFD7ED558CCDull;
    return (size_t)(h ^ (h >> 32));
}

// The first slot of the triangle's key, or kNone.
uint32_t FindKey(const MeshTriangle &tri)
{
    const size_t mask = gKeyTable.size() - 1;
    for (size_t i = KeyHash(tri.vertices) & mask;; i = (i + 1) & mask) {
        const uint32_t s = gKeyTable[i];
        if (s == kNone || HasKey(s, tri.vertices)) return s;
    }
}

void MakeKeyTable()
{
    size_t size = 16;
    while (size < 2 * gLinks.size()) size *= 2;
    gKeyTable.assign(size, kNone);
    gSameKey.assign(gLinks.size(), kNone);
    const size_t mask = size - 1;
    for (uint32_t s = 0; s < gLinks.size(); s++) {
        for (size_t i = KeyHash(gLinks[s].corners) & mask;; i = (i + 1) & mask) {
            const uint32_t head = gKeyTable[i];
            if (head == kNone) {
                gKeyTable[i] = s;
                break;
            }
            if (HasKey(head, gLinks[s].corners)) {
                gSameKey[s] = gSameKey[head];
                gSameKey[head] = s;
                break;
            }
        }
    }
}

// The boxes the walk tests the triangle by: its bounds, its corners as they are now and the far corner of
// their parallelogram (computed as the triangle test does), widened by a part in 2^21 of the largest side
// of all. The far corner gets a box of its own (farBox; true then) when it lies outside the rest and all
// are numbers: a segment must pass by that very point for the test to accept it there, and one box over
// both would make the triangle a candidate across a whole neighbouring triangle. Its bounds alone while a
// corner is missing.
bool WalkBoxes(const MeshTriangle &tri, float box[6], float farBox[6])
{
    memcpy(box, tri.bounds, sizeof tri.bounds);
    if (!qvx7_TriangleCornersExist(tri)) return false;
    float p[4][3];
    for (int k = 0; k < 3; k++) {
        const MeshVertex &v = gVertices[tri.vertices[k]];
        p[k][0] = v.x, p[k][1] = v.y, p[k][2] = v.z;
    }
    for (int a = 0; a < 3; a++) p[3][a] = p[1][a] + (p[2][a] - p[0][a]);
    bool apart = false, numbers = true;
    float widest = 0.0f;
    for (int a = 0; a < 3; a++) {
        for (int k = 0; k < 3; k++) box[a] = std::min(box[a], p[k][a]), box[a + 3] = std::max(box[a + 3], p[k][a]);
        apart |= p[3][a] < box[a] || p[3][a] > box[a + 3];
        for (int k = 0; k < 4; k++) numbers &= std::isfinite(p[k][a]);
        numbers &= std::isfinite(box[a]) && std::isfinite(box[a + 3]);
        widest = std::max(widest, std::max(box[a + 3], p[3][a]) - std::min(box[a], p[3][a]));
    }
    const bool split = apart && numbers;
    if (!split)
        for (int a = 0; a < 3; a++) box[a] = std::min(box[a], p[3][a]), box[a + 3] = std::max(box[a + 3], p[3][a]);
    const float widen = widest * 0x1p-21f;
    for (int a = 0; a < 3; a++) {
        box[a] -= widen, box[a + 3] += widen;
        farBox[a] = p[3][a] - widen, farBox[a + 3] = p[3][a] + widen;
    }
    return split;
}

// Orders the items [first, end) so that those before `at` hold the lower box centres along the axis where
// the centres spread most.
void SplitAt(std::vector<Item> &items, uint32_t first, uint32_t at, uint32_t end)
{
    float low[3] = {INFINITY, INFINITY, INFINITY}, high[3] = {-INFINITY, -INFINITY, -INFINITY};
    for (uint32_t s = first; s < end; s++) {
        const float *b = items[s].box;
        for (int a = 0; a < 3; a++) {
            low[a] = std::min(low[a], b[a] + b[a + 3]);
            high[a] = std::max(high[a], b[a] + b[a + 3]);
        }
    }
    int axis = 0;
    for (int a = 1; a < 3; a++)
        if (high[a] - low[a] > high[axis] - low[axis]) axis = a;
    std::nth_element(items.begin() + first, items.begin() + at, items.begin() + end,
                     [axis](const Item &a, const Item &b) { return a.box[axis] + a.box[axis + 3] < b.box[axis] + b.box[axis + 3]; });
}

// How many items each child of a node of `count` items (at least two) holds: the fewest children that
// can hold them, every one full but the last, a full child holding the most items a node below it can
// (a power of kWays). So all nodes but one a level are full, and the tree is as shallow and as small as
// its kind can be. Returns the number of children.
int ChildCounts(uint32_t count, uint32_t counts[kWays])
{
    uint32_t full = 1;
    while (full < (count + kWays - 1) / kWays) full *= kWays;
    const int children = (int)((count + full - 1) / full);
    for (int c = 0; c < children; c++) counts[c] = std::min(full, count - c * full);
    return children;
}

// Orders the items of children [from, to) of a node, whose first child starts at `first`, so that each
// child holds the lower box centres of the two halves of children it is split from, halving by children.
void SplitChildren(std::vector<Item> &items, uint32_t first, const uint32_t counts[kWays], int from, int to)
{
    if (to - from < 2) return;
    const int middle = from + (to - from + 1) / 2;
    uint32_t begin = first, at, end;
    for (int c = 0; c < from; c++) begin += counts[c];
    at = begin;
    for (int c = from; c < middle; c++) at += counts[c];
    end = at;
    for (int c = middle; c < to; c++) end += counts[c];
    SplitAt(items, begin, at, end);
    SplitChildren(items, first, counts, from, middle);
    SplitChildren(items, first, counts, middle, to);
}

// Makes the node for the items [first, first + count): split into up to kWays children, each a slot (the
// item's index) or a node made the same way. Returns its index.
uint32_t Build(std::vector<Item> &items, uint32_t first, uint32_t count)
{
    uint32_t counts[kWays] = {}, starts[kWays] = {};
    const int parts = ChildCounts(count, counts);
    SplitChildren(items, first, counts, 0, parts);
    for (int c = 0; c < parts; c++) starts[c] = c ? starts[c - 1] + counts[c - 1] : first;
    const uint32_t index = (uint32_t)gNodes.size();
    gNodes.emplace_back();
    gFirstSlot.push_back(first);
    for (int c = 0; c < kWays; c++) {
        float box[6] = {INFINITY, INFINITY, INFINITY, -INFINITY, -INFINITY, -INFINITY};
        uint32_t child = kNone;
        bool open = false;
        if (c < parts) {
            for (uint32_t s = starts[c]; s < starts[c] + counts[c]; s++)
                for (int a = 0; a < 3; a++) {
                    const float *b = items[s].box;
                    open |= !std::isfinite(b[a]) || !std::isfinite(b[a + 3]);
                    box[a] = std::min(box[a], b[a]);
                    box[a + 3] = std::max(box[a + 3], b[a + 3]);
                }
            child = counts[c] == 1 ? starts[c] | kSlotChild : Build(items, starts[c], counts[c]);
            if (counts[c] > 1 && counts[c] <= kFewSlots) child |= kSlotsBelow;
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

// The nodes that Build makes for `count` items (at least one). They depend on the count alone.
uint32_t NodesFor(uint32_t count)
{
    uint32_t nodes = 1, counts[kWays] = {};
    if (count < 2) return nodes;
    const int parts = ChildCounts(count, counts);
    for (int c = 0; c < parts; c++)
        if (counts[c] > 1) nodes += NodesFor(counts[c]);
    return nodes;
}

// The grid over the finite corners of the items' boxes, a little wider than their spread so that the
// highest corner has a step.
void MakeGrid(const std::vector<Item> &items)
{
    float low[3] = {INFINITY, INFINITY, INFINITY}, high[3] = {-INFINITY, -INFINITY, -INFINITY};
    for (const Item &item : items)
        for (int a = 0; a < 3; a++)
            for (float v : {item.box[a], item.box[a + 3]})
                if (std::isfinite(v)) low[a] = std::min(low[a], v), high[a] = std::max(high[a], v);
    for (int a = 0; a < 3; a++) {
        if (!(low[a] <= high[a])) low[a] = high[a] = 0.0f;
        const double spread = (double)high[a] - low[a];
        gGrid.origin[a] = low[a];
        gGrid.step[a] = (float)std::min(3e38, std::max(spread * (1.0 + 1e-5) / 65535.0, 1e-30 + std::fabs((double)low[a]) * 1e-7));
        gGrid.perStep[a] = 1.0 / gGrid.step[a];
    }
}

void Make()
{
    std::vector<Item> items;
    items.reserve(2 * (size_t)gNumTriangles);  // the most there can be, so that the room is never moved
    uint32_t slots = 0;  // one per triangle, whether it has one item or two
    for (uint32_t t = 0; t < gNumTriangles; t++) {
        const MeshTriangle &tri = gTriangles[t];
        if (!tri.ownerNode) continue;
        Item item;
        float farBox[6];
        const bool split = WalkBoxes(tri, item.box, farBox);
        item.triangle = t;
        item.far = false;
        items.push_back(item);
        slots++;
        if (split) {
            memcpy(item.box, farBox, sizeof farBox);
            item.far = true;
            items.push_back(item);
        }
    }
    gNodes.clear();
    gNodes.reserve(items.empty() ? 0 : NodesFor((uint32_t)items.size()));
    gFirstSlot.clear();
    gFirstSlot.reserve(gNodes.capacity());
    plat_PrepareForWriting(gNodes.data(), gNodes.capacity() * sizeof(Node));
    gAnyOpen = false;
    MakeGrid(items);
    if (!items.empty()) Build(items, 0, (uint32_t)items.size());
    // The items' triangles in the order the tree holds them, the far corners' marked, in place of the
    // items, whose room the slots then take.
    const uint32_t kFarItem = 1u << 31;
    std::vector<uint32_t> itemTriangles(items.size());
    for (size_t i = 0; i < items.size(); i++) itemTriangles[i] = items[i].triangle | (items[i].far ? kFarItem : 0);
    Release(items);
    // One slot per triangle, made from its record in the order the tree holds them, so that
    // neighbours in the tree are neighbours in memory; the tree's children named items until now, and
    // both items of a triangle name its slot from here on.
    gLinks.clear();
    gLinks.reserve(slots);
    plat_PrepareForWriting(gLinks.data(), gLinks.capacity() * sizeof(SlotLink));
    std::vector<uint32_t> slotOf(gNumTriangles, kNone);
    for (uint32_t t : itemTriangles) {
        if (t & kFarItem) continue;
        const MeshTriangle &tri = gTriangles[t];
        SlotLink link;
        link.triangle = t;
        memcpy(link.corners, tri.vertices, sizeof link.corners);
        slotOf[t] = (uint32_t)gLinks.size();
        gLinks.push_back(link);
    }
    auto slotOfItem = [&](uint32_t i) { return slotOf[itemTriangles[i] & ~kFarItem]; };
    for (uint32_t n = 0; n < gNodes.size(); n++) {
        gFirstSlot[n] = slotOfItem(gFirstSlot[n]);
        for (uint32_t &child : gNodes[n].child)
            if (child != kNone && (child & kSlotChild)) child = (child & ~kChildIndex) | slotOfItem(child & kChildIndex);
    }
    Release(gKeyTable);
    Release(gSameKey);
    gMade = true;
}

// False when some key has more triangles than slots: the tree is made again then.
bool Relink()
{
    if (gKeyTable.empty()) MakeKeyTable();
    for (SlotLink &link : gLinks) link.triangle = kNone;
    for (uint32_t t = 0; t < gNumTriangles; t++) {
        const MeshTriangle &tri = gTriangles[t];
        if (!tri.ownerNode) continue;
        uint32_t s = FindKey(tri);
        while (s != kNone && gLinks[s].triangle != kNone) s = gSameKey[s];
        if (s == kNone) return false;
        gLinks[s].triangle = t;
    }
    return true;
}

// The segment for the box tests, lengthened by kLonger at both ends and with boxes widened by margin:
// more than the rounding of the segment's coordinates. The boxes are tested in grid steps: the start and
// the inverse of the direction are measured in steps once per segment, and widened by a further
// sixteenth of a step and more than the rounding of that measure and of the corners' own float
// arithmetic. The inverse is held within 1e30, so that a zero direction constrains nothing on an axis
// the segment lies within and refuses a box it lies beyond, and no product is ever 0 times infinity; a
// start too far out in steps to measure enters every box.
const float kLonger = 0x1p-10f;
struct Ray {
    float below[3], above[3], inverseOf[3];  // per axis, in steps: start + margin, start - margin, 1 / direction
    __m128 belowFour[3], aboveFour[3], inverseOfFour[3];  // the same in four lanes each
    bool everything;                                      // every box is entered at 0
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
        r.below[a] = (float)(below + widen);
        r.above[a] = (float)(above - widen);
        r.inverseOf[a] = (float)inverse;
        r.belowFour[a] = _mm_set1_ps(r.below[a]);
        r.aboveFour[a] = _mm_set1_ps(r.above[a]);
        r.inverseOfFour[a] = _mm_set1_ps(r.inverseOf[a]);
    }
    return r;
}

enum class Walked { kAll, kStopped, kStale };

// The four lanes' step counts on one axis.
inline __m128 Steps(const uint16_t steps[4])
{
    return _mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(steps)), _mm_setzero_si128()));
}

// Which of the node's children the widened segment enters (bit c for child c), and where.
inline int EnteredChildren(const Ray &r, const Node &n, float entries[kWays])
{
    int entered = 0;
    for (int four = 0; four < kWays; four += 4) {
        __m128 in = _mm_set1_ps(-kLonger), out = _mm_set1_ps(1.0f + kLonger);
        for (int a = 0; a < 3; a++) {
            const __m128 lo = _mm_mul_ps(_mm_sub_ps(Steps(&n.low[a][four]), r.belowFour[a]), r.inverseOfFour[a]);
            const __m128 hi = _mm_mul_ps(_mm_sub_ps(Steps(&n.high[a][four]), r.aboveFour[a]), r.inverseOfFour[a]);
            in = _mm_max_ps(in, _mm_min_ps(lo, hi));
            out = _mm_min_ps(out, _mm_max_ps(lo, hi));
        }
        _mm_storeu_ps(entries + four, in);
        entered |= _mm_movemask_ps(_mm_cmple_ps(in, out)) << four;
    }
    return entered;
}

// The same in two passes of eight lanes, on processors that have them: the same operations lane by lane
// in the same order, so the same answers.
__attribute__((target("avx2"))) int EnteredChildrenEight(const Ray &r, const Node &n, float entries[kWays])
{
    int entered = 0;
    for (int eight = 0; eight < kWays; eight += 8) {
        __m256 in = _mm256_set1_ps(-kLonger), out = _mm256_set1_ps(1.0f + kLonger);
        for (int a = 0; a < 3; a++) {
            const __m256 low = _mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(&n.low[a][eight]))));
            const __m256 high = _mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(&n.high[a][eight]))));
            const __m256 lo = _mm256_mul_ps(_mm256_sub_ps(low, _mm256_set1_ps(r.below[a])), _mm256_set1_ps(r.inverseOf[a]));
            const __m256 hi = _mm256_mul_ps(_mm256_sub_ps(high, _mm256_set1_ps(r.above[a])), _mm256_set1_ps(r.inverseOf[a]));
            in = _mm256_max_ps(in, _mm256_min_ps(lo, hi));
            out = _mm256_min_ps(out, _mm256_max_ps(lo, hi));
        }
        _mm256_storeu_ps(entries + eight, in);
        entered |= _mm256_movemask_ps(_mm256_cmp_ps(in, out, _CMP_LE_OS)) << eight;
    }
    return entered;
}

// Whether this processor (and its system) gives eight-lane arithmetic; asked once.
bool HasEightLanes()
{
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}

Walked Walk(const Ray &r, const float *reach, SegmentTreeVisit visit, void *context)
{
    // The plane point of a hit may lie a little before the box that holds its triangle: skip a box only
    // when it begins clearly beyond the reach.
    const float slack = 2.0f * kLonger * r.length + 4.0f * r.margin;
    auto beyond = [&](float entry) { return entry * r.length > *reach + slack; };
    struct Pending {
        uint32_t child;
        float entry;
    } stack[(kWays - 1) * kMostLevels + kWays];
    int depth = 0;
    if (gNodes.empty()) return Walked::kAll;
    const bool eight = HasEightLanes();
    stack[depth++] = {0, 0.0f};
    while (depth > 0) {
        const Pending p = stack[--depth];
        if (beyond(p.entry)) continue;
        if (p.child & kSlotChild) {
            const uint32_t slot = p.child & kChildIndex, t = gLinks[slot].triangle;
            if (t == kNone) continue;
            if (t >= gNumTriangles || !gTriangles[t].ownerNode || !HasKey(slot, gTriangles[t].vertices))
                return Walked::kStale;
            if (visit(t, context)) return Walked::kStopped;
            continue;
        }
        const Node &n = gNodes[p.child & kChildIndex];
        float entries[kWays];
        int entered;
        if (r.everything) {
            entered = (1 << kWays) - 1;
            for (float &entry : entries) entry = 0.0f;
        } else {
            entered = eight ? EnteredChildrenEight(r, n, entries) : EnteredChildren(r, n, entries);
            if (gAnyOpen) {
                for (int c = 0; c < kWays; c++)
                    if (n.child[c] != kNone && (n.child[c] & kOpenChild)) entered |= 1 << c, entries[c] = 0.0f;
            }
        }
        // Pushed farthest first, so that the nearest is walked next, sorted in place on the stack; the tree
        // is balanced, at most kMostLevels deep, so the stack never holds more than its size.
        Pending *next = &stack[depth];
        int count = 0;
        for (; entered; entered &= entered - 1) {
            const int c = __builtin_ctz((unsigned)entered);
            const uint32_t child = n.child[c];
            if (child == kNone) continue;
            // What the child will read when its turn comes.
            if (child & kSlotChild) {
                const SlotLink &link = gLinks[child & kChildIndex];
                if (link.triangle < gNumTriangles) {
                    _mm_prefetch((const char *)&gTriangles[link.triangle].ownerNode, _MM_HINT_T0);
                    _mm_prefetch((const char *)&gTriangles[link.triangle].vertices, _MM_HINT_T0);
                }
                for (uint32_t v : link.corners)
                    if (v < gNumVertices) _mm_prefetch((const char *)&gVertices[v].x, _MM_HINT_T0);
            } else {
                for (size_t line = 0; line < sizeof(Node); line += 64)
                    _mm_prefetch((const char *)&gNodes[child & kChildIndex] + line, _MM_HINT_T0);
                if (child & kSlotsBelow) {
                    // Its slots' links lie together.
                    const uint32_t first = gFirstSlot[child & kChildIndex];
                    const uintptr_t from = (uintptr_t)&gLinks[first];
                    const uintptr_t end = (uintptr_t)&gLinks[std::min(first + kFewSlots, (uint32_t)gLinks.size())];
                    for (uintptr_t line = from & ~(uintptr_t)63; line < end; line += 64) _mm_prefetch((const char *)line, _MM_HINT_T0);
                }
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
    Release(gLinks);
    Release(gNodes);
    Release(gFirstSlot);
    Release(gKeyTable);
    Release(gSameKey);
}

bool qvx7_WalkSegmentTree(Vector3 start, Vector3 end, const float *reach, SegmentTreeVisit visit, void *context)
{
    for (;;) {
        if (!gMade) Make();
        const Ray r = RayOf(start, end);  // after the tree, whose grid it holds
        const Walked walked = Walk(r, reach, visit, context);
        if (walked != Walked::kStale) return walked == Walked::kStopped;
        if (!Relink()) Make();
    }
}

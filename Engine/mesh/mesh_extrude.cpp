// Extruding the fully selected triangles of the level mesh along their averaged normal.
#include "mesh/mesh_extrude.h"

#include <cmath>
#include <algorithm>
#include <cstring>
#include <vector>

#include "mesh/mesh_globals.h"
#include "mesh/mesh_pair_index.h"
#include "mesh/mesh_primitives.h"
#include "runtime/lua/lua_output.h"
#include "runtime/math/math_vector.h"

// The first visible vertex whose coordinates each differ from the point by less than the tolerance, or -1.
int32_t qvx7_VertexLikeThis(float x, float y, float z, float tolerance)
{
    for (uint32_t i = 0; i < gNumVertices; i++) {
        const MeshVertex &v = gVertices[i];
        if (v.visible && fabsf(v.x - x) < tolerance && fabsf(v.y - y) < tolerance && fabsf(v.z - z) < tolerance)
            return (int32_t)i;
    }
    return -1;
}

static bool HasCorners(const MeshTriangle &t, uint32_t p, uint32_t q)
{
    bool hasP = false, hasQ = false;
    for (uint32_t corner : t.vertices) {
        hasP = hasP || corner == p;
        hasQ = hasQ || corner == q;
    }
    return hasP && hasQ;
}

// Leaves set the flags of t's sides that no other fully selected triangle shares: the border of the
// selected region.
void qvx7_TriangleBorderCheck(const MeshTriangle *t, uint8_t *ab, uint8_t *ac, uint8_t *bc)
{
    const uint32_t a = t->vertices[0], b = t->vertices[1], c = t->vertices[2];
    *ab = *ac = *bc = 1;
    for (uint32_t i = 0; i < gNumTriangles && (*ab || *ac || *bc); i++) {
        const MeshTriangle &other = gTriangles[i];
        if (&other == t || !qvx7_TriangleFullySelected(other)) continue;
        if (HasCorners(other, a, b)) *ab = 0;
        if (HasCorners(other, a, c)) *ac = 0;
        if (HasCorners(other, b, c)) *bc = 0;
    }
}

// ---------------------------------------------------------------- the extrusion's indexes

static const float kPartnerTolerance = 0.001f;

// An extrusion looks up vertices by place, edges by ends and triangles by sides once per corner and side of
// every extruded triangle. These indexes answer the same questions as the linear scans (the first visible
// vertex in index order, any edge, any other fully selected triangle) in constant time, and are kept up to
// date as the extrusion appends records. They are sized for what a full extrusion adds: about twice the
// vertices, four times the edges and triangles.
struct ExtrudeIndex {
    float cell = 4.0f * kPartnerTolerance;                  // grid step: four times the tolerance
    PairLists grid{(size_t)gNumVertices * 2, (size_t)gNumVertices * 2};        // visible vertices by cell
    PairIndex edges;                                                           // ends of every edge
    PairLists sides;                                      // the new fully selected triangles by corner pairs
    std::vector<uint8_t> selectedAtStart;                     // the triangles there before: fully selected
    std::vector<uint8_t> sharedAtStart;  // by triangle there before: kSideAB, kSideAC, kSideBC shared among them
    std::vector<uint32_t> partners = std::vector<uint32_t>(gNumVertices, kNoIndex);  // by corner vertex
};

enum : uint8_t { kSideAB = 1, kSideAC = 2, kSideBC = 4 };

// Cells are centred on the multiples of the step, so that a point on a round coordinate, with everything
// within the tolerance of it, falls in one cell per axis instead of straddling two.
static int64_t CellOf(float value, float cell)
{
    double c = floor((double)value / cell + 0.5);
    return (int64_t)std::max(-1e15, std::min(1e15, c));
}

static uint64_t GridKey(int64_t i, int64_t j, int64_t k)
{
    return ((uint64_t)i * 73856093u) ^ ((uint64_t)j * 19349663u) ^ ((uint64_t)k * 83492791u);
}

static void IndexVertex(ExtrudeIndex &index, uint32_t v)
{
    const MeshVertex &vertex = gVertices[v];
    if (!vertex.visible || !std::isfinite(vertex.x) || !std::isfinite(vertex.y) || !std::isfinite(vertex.z)) return;
    float c = index.cell;
    index.grid.Append(GridKey(CellOf(vertex.x, c), CellOf(vertex.y, c), CellOf(vertex.z, c)), v);
}

static void IndexTriangle(ExtrudeIndex &index, uint32_t t)
{
    const uint32_t *c = gTriangles[t].vertices;
    const uint64_t ab = qvx7_VertexPairKey(c[0], c[1]), bc = qvx7_VertexPairKey(c[1], c[2]),
                   ca = qvx7_VertexPairKey(c[2], c[0]);
    index.sides.Append(ab, t);
    if (bc != ab) index.sides.Append(bc, t);
    if (ca != ab && ca != bc) index.sides.Append(ca, t);
}

// Which sides of each fully selected triangle another one there before shares. Those triangles and
// their corners stay as they are through the extrusion (turning one over keeps its sides), so this is
// answered once, from the lists of such triangles at each vertex: each entry keeps the triangle and its
// corners, so that a side is found without reading the triangle records again.
static void FindSharedSidesAtStart(ExtrudeIndex &index)
{
    const uint32_t numTriangles = (uint32_t)index.selectedAtStart.size();
    struct Entry {
        uint32_t triangle, corners[3];
    };
    std::vector<uint32_t> first(gNumVertices + 1, 0);
    auto distinctCorners = [](const uint32_t *c, auto &&use) {
        use(c[0]);
        if (c[1] != c[0]) use(c[1]);
        if (c[2] != c[0] && c[2] != c[1]) use(c[2]);
    };
    for (uint32_t t = 0; t < numTriangles; t++) {
        if (index.selectedAtStart[t]) distinctCorners(gTriangles[t].vertices, [&](uint32_t v) { first[v + 1]++; });
    }
    for (uint32_t v = 0; v < gNumVertices; v++) first[v + 1] += first[v];
    std::vector<Entry> entries(first[gNumVertices]);
    std::vector<uint32_t> fill(first.begin(), first.end() - 1);
    for (uint32_t t = 0; t < numTriangles; t++) {
        if (!index.selectedAtStart[t]) continue;
        const uint32_t *c = gTriangles[t].vertices;
        distinctCorners(c, [&](uint32_t v) { entries[fill[v]++] = Entry{t, {c[0], c[1], c[2]}}; });
    }
    // Whether a triangle other than t at p has the corner q.
    auto shared = [&](uint32_t t, uint32_t p, uint32_t q) {
        for (uint32_t i = first[p]; i < first[p + 1]; i++) {
            const Entry &e = entries[i];
            if (e.triangle != t && (e.corners[0] == q || e.corners[1] == q || e.corners[2] == q)) return true;
        }
        return false;
    };
    index.sharedAtStart.assign(numTriangles, 0);
    for (uint32_t t = 0; t < numTriangles; t++) {
        if (!index.selectedAtStart[t]) continue;
        const uint32_t a = gTriangles[t].vertices[0], b = gTriangles[t].vertices[1], c = gTriangles[t].vertices[2];
        index.sharedAtStart[t] = (shared(t, a, b) ? kSideAB : 0) | (shared(t, a, c) ? kSideAC : 0) |
                                 (shared(t, b, c) ? kSideBC : 0);
    }
}

// Makes the indexes for an extrusion of numSelected triangles and reserves the records it adds: each
// extruded triangle adds a copy, up to three partners and their three edges, and each side on the border
// two walls and up to two edges.
static void BuildIndex(ExtrudeIndex &index, uint32_t numSelected)
{
    for (uint32_t v = 0; v < gNumVertices; v++) IndexVertex(index, v);
    // Only fully selected triangles count as sharing a side.
    FindSharedSidesAtStart(index);
    uint32_t borderSides = 0;
    for (uint32_t t = 0; t < index.sharedAtStart.size(); t++) {
        const uint8_t shared = index.sharedAtStart[t];
        if (index.selectedAtStart[t]) borderSides += 3 - !!(shared & kSideAB) - !!(shared & kSideAC) - !!(shared & kSideBC);
    }
    const uint32_t moreEdges = numSelected * 3 + borderSides * 2;
    qvx7_ReserveMeshRecords(numSelected * 3, moreEdges, numSelected + borderSides * 2);
    index.edges = PairIndex((size_t)gNumEdges + moreEdges);
    for (uint32_t e = 0; e < gNumEdges; e++) index.edges.Insert(qvx7_VertexPairKey(gEdges[e].a, gEdges[e].b), 0);
}

// qvx7_VertexLikeThis with the extrusion's tolerance, through the grid.
static int32_t IndexedVertexLikeThis(const ExtrudeIndex &index, float x, float y, float z)
{
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return -1;
    // The cells that a vertex within the tolerance can lie in, with a margin for the rounding of the
    // coordinate differences: one or two per axis.
    const float c = index.cell, reach = kPartnerTolerance * 1.01f;
    int32_t best = -1;
    for (int64_t i = CellOf(x - reach, c); i <= CellOf(x + reach, c); i++)
        for (int64_t j = CellOf(y - reach, c); j <= CellOf(y + reach, c); j++)
            for (int64_t k = CellOf(z - reach, c); k <= CellOf(z + reach, c); k++) {
                for (uint32_t node = index.grid.First(GridKey(i, j, k)); node != PairLists::End();
                     node = index.grid.Next(node)) {
                    const uint32_t v = index.grid.Value(node);
                    const MeshVertex &m = gVertices[v];
                    if (fabsf(m.x - x) < kPartnerTolerance && fabsf(m.y - y) < kPartnerTolerance &&
                        fabsf(m.z - z) < kPartnerTolerance && (best < 0 || v < (uint32_t)best))
                        best = (int32_t)v;
                }
            }
    return best;
}

// Whether a fully selected triangle made by the extrusion so far has the two distinct corners p and q.
static bool SharedWithNew(const ExtrudeIndex &index, uint32_t p, uint32_t q)
{
    for (uint32_t node = index.sides.First(qvx7_VertexPairKey(p, q)); node != PairLists::End();
         node = index.sides.Next(node)) {
        if (qvx7_TriangleFullySelected(gTriangles[index.sides.Value(node)])) return true;
    }
    return false;
}

// qvx7_TriangleBorderCheck of a triangle there before, through the indexes; a triangle that repeats a
// corner takes the scan.
static void IndexedBorderCheck(const ExtrudeIndex &index, uint32_t t, uint8_t *ab, uint8_t *ac, uint8_t *bc)
{
    const uint32_t a = gTriangles[t].vertices[0], b = gTriangles[t].vertices[1], c = gTriangles[t].vertices[2];
    if (a == b || b == c || a == c) {
        qvx7_TriangleBorderCheck(&gTriangles[t], ab, ac, bc);
        return;
    }
    const uint8_t shared = index.sharedAtStart[t];
    *ab = !(shared & kSideAB) && !SharedWithNew(index, a, b);
    *ac = !(shared & kSideAC) && !SharedWithNew(index, a, c);
    *bc = !(shared & kSideBC) && !SharedWithNew(index, b, c);
}

// ---------------------------------------------------------------- extruding one triangle

static void AddEdgeIfMissing(ExtrudeIndex &index, uint32_t p, uint32_t q)
{
    if (index.edges.Insert(qvx7_VertexPairKey(p, q), 0)) qvx7_NewEdge(p, q);
}

// Appends a copy of the record `like` with new corners, turned about f.
static void AddTurnedCopy(ExtrudeIndex &index, const MeshTriangle &like, uint32_t a, uint32_t b, uint32_t c,
                          const Vector3 &f, bool away)
{
    // The corners are set in the appended record: a copy changed in part on the stack and then read
    // whole stalls the copy.
    const uint32_t n = qvx7_AppendTriangleCopy(like);
    uint32_t *corners = gTriangles[n].vertices;
    corners[0] = a;
    corners[1] = b;
    corners[2] = c;
    qvx7_FixTriangleFacing(&gTriangles[n], f.x, f.y, f.z, away);
    // A new triangle can only share a side later if it is fully selected now (the selection changes at the end).
    if (qvx7_TriangleFullySelected(gTriangles[n])) IndexTriangle(index, n);
}

// The partner of a corner at its position moved by the offset: an existing visible vertex there, or a new
// vertex of the corner's bone.
static uint32_t FindOrMakePartner(ExtrudeIndex &index, uint32_t corner, const Vector3 &offset)
{
    const MeshVertex &v = gVertices[corner];
    float x = v.x + offset.x, y = v.y + offset.y, z = v.z + offset.z;
    int32_t found = IndexedVertexLikeThis(index, x, y, z);
    if (found >= 0) return (uint32_t)found;
    uint32_t n = qvx7_NewVertex(x, y, z);
    memcpy(gVertices[n].boneCode, gVertices[corner].boneCode, sizeof(BoneCode));
    IndexVertex(index, n);
    return n;
}

// A corner's partner, looked up once per corner vertex: the answer, the first visible vertex near the
// moved position, cannot change while the extrusion only appends vertices after it.
static uint32_t PartnerOf(ExtrudeIndex &index, uint32_t corner, const Vector3 &offset)
{
    if (corner >= index.partners.size()) return FindOrMakePartner(index, corner, offset);
    if (index.partners[corner] == kNoIndex) index.partners[corner] = FindOrMakePartner(index, corner, offset);
    return index.partners[corner];
}

static void ExtrudeTriangle(ExtrudeIndex &index, uint32_t ti, const Vector3 &offset, bool away)
{
    const MeshTriangle t = gTriangles[ti];  // by value: the appends below may move the array
    const uint32_t a = t.vertices[0], b = t.vertices[1], c = t.vertices[2];
    const uint32_t a2 = PartnerOf(index, a, offset), b2 = PartnerOf(index, b, offset), c2 = PartnerOf(index, c, offset);
    AddEdgeIfMissing(index, a2, b2);
    AddEdgeIfMissing(index, a2, c2);
    AddEdgeIfMissing(index, c2, b2);

    const MeshVertex &va = gVertices[a], &vb = gVertices[b], &vc = gVertices[c];
    const Vector3 f = {(va.x + vb.x + vc.x) / 3.0f + offset.x / 2.0f, (va.y + vb.y + vc.y) / 3.0f + offset.y / 2.0f,
                       (va.z + vb.z + vc.z) / 3.0f + offset.z / 2.0f};
    AddTurnedCopy(index, t, a2, b2, c2, f, away);

    uint8_t ab, ac, bc;
    IndexedBorderCheck(index, ti, &ab, &ac, &bc);
    if (ab || ac) AddEdgeIfMissing(index, a, a2);
    if (ab || bc) AddEdgeIfMissing(index, b, b2);
    if (ac || bc) AddEdgeIfMissing(index, c, c2);
    if (ab) AddEdgeIfMissing(index, b, a2);
    if (bc) AddEdgeIfMissing(index, c, b2);
    if (ac) AddEdgeIfMissing(index, a, c2);
    if (ab) {
        AddTurnedCopy(index, t, a, b, a2, f, away);
        AddTurnedCopy(index, t, b, a2, b2, f, away);
    }
    if (bc) {
        AddTurnedCopy(index, t, b, c, b2, f, away);
        AddTurnedCopy(index, t, c, c2, b2, f, away);
    }
    if (ac) {
        AddTurnedCopy(index, t, a, c, c2, f, away);
        AddTurnedCopy(index, t, a, a2, c2, f, away);
    }
    qvx7_FixTriangleFacing(&gTriangles[ti], f.x, f.y, f.z, away);
}

// Whether every corner of the selected triangles, moved by the offset, stays a finite point: a vertex
// beyond the float range (or from a normal of triangles that are themselves too large) could be
// neither drawn nor saved.
static bool MovedCornersFinite(const std::vector<uint8_t> &selected, const Vector3 &offset)
{
    for (uint32_t t = 0; t < selected.size(); t++) {
        if (!selected[t]) continue;
        for (uint32_t corner : gTriangles[t].vertices) {
            const MeshVertex &v = gVertices[corner];
            if (!std::isfinite(v.x + offset.x) || !std::isfinite(v.y + offset.y) || !std::isfinite(v.z + offset.z))
                return false;
        }
    }
    return true;
}

// Extrudes the fully selected triangles by the distance along the normalised sum of their face normals;
// afterwards only the vertices made by the extrusion are selected. An extrusion that would make a point
// that is not finite is refused with a console line, and the mesh stays as it was.
void qvx7_ExtrudeSelection(float distance, bool away)
{
    if (distance == 0.0f) return;
    // The vertex selection stays as it is until the end, so which of the triangles there before are fully
    // selected is read once.
    std::vector<uint8_t> selected(gNumTriangles);
    Vector3 n = {0.0f, 0.0f, 0.0f};
    uint32_t numSelected = 0;
    for (uint32_t t = 0; t < gNumTriangles; t++) {
        selected[t] = qvx7_TriangleFullySelected(gTriangles[t]);
        if (!selected[t]) continue;
        n.x += gTriangles[t].faceNormal[0];
        n.y += gTriangles[t].faceNormal[1];
        n.z += gTriangles[t].faceNormal[2];
        numSelected++;
    }
    if (numSelected == 0) return;
    qvx7_Normalize(&n);
    const Vector3 offset = {n.x * distance, n.y * distance, n.z * distance};
    if (!MovedCornersFinite(selected, offset)) {
        qvx7_OutputToConsole("-- Not extruded: the distance would take a vertex beyond the range of numbers");
        return;
    }
    ExtrudeIndex index;
    index.selectedAtStart.swap(selected);
    BuildIndex(index, numSelected);
    const uint32_t v0 = gNumVertices, t0 = gNumTriangles;
    for (uint32_t t = 0; t < t0; t++) {
        if (index.selectedAtStart[t]) ExtrudeTriangle(index, t, offset, away);
    }
    for (uint32_t i = 0; i < gNumVertices; i++) gVertices[i].selected = i >= v0;
}

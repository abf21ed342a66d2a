// Appending, deleting, facing and querying the level mesh's records.
#include "mesh/mesh_primitives.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "mesh/mesh_globals.h"
#include "mesh/mesh_grid.h"
#include "mesh/mesh_groups.h"
#include "platform/plat_memory.h"
#include "runtime/allocate.h"
#include "runtime/math/math_vector.h"

// The capacity an array gets when it is grown from null.
static const uint32_t kInitialRecords = 16;

// ---------------------------------------------------------------- growth

// Makes room for `count` records and one free slot: at least double the room before, and where a
// reservation asks for more than that, just what it asks for (a large import's arrays get no slack).
template <class Record>
static Record *GrowRecords(Record *records, uint32_t count, uint32_t *capacity)
{
    // count + 1 < capacity keeps one free slot past count, so an append writing at index count
    // fits. Example: capacity 16 returns early for counts up to 14; count 15 grows to 32.
    if (records && count + 1 < *capacity) return records;
    uint32_t room = records ? *capacity * 2 : kInitialRecords;
    // When a reservation asks past double, room is count + 2: the count plus the free slot the
    // check above needs. Example: capacity 16 and count 100 give 102.
    if (count + 1 >= room) room = count + 2;
    // The array may move, so every caller stores the returned pointer back into its global before
    // using it.
    Record *grown = qvx7_ReallocateRecords(records, room, "the level mesh");
    *capacity = room;
    return grown;
}

void qvx7_FreeMeshArrays(void)
{
    // The generation moves before the arrays go, so the running game rebuilds its draw lists from
    // the now empty mesh.
    qvx7_MeshChanged();
    free(gVertices);
    free(gEdges);
    free(gTriangles);
    gVertices = nullptr;
    gEdges = nullptr;
    gTriangles = nullptr;
    // With null pointers and zero capacities, the next GrowRecords starts each array again at
    // kInitialRecords.
    gNumVertices = gNumEdges = gNumTriangles = 0;
    gVertexArraySize = gEdgeArraySize = gTriangleArraySize = 0;
}

void qvx7_MakeMeshArrays(void)
{
    // Freeing first means the three calls below see null arrays and size each at kInitialRecords,
    // whatever was held before.
    qvx7_FreeMeshArrays();
    gVertices = GrowRecords(gVertices, 0, &gVertexArraySize);
    gEdges = GrowRecords(gEdges, 0, &gEdgeArraySize);
    gTriangles = GrowRecords(gTriangles, 0, &gTriangleArraySize);
}

// ---------------------------------------------------------------- appending

uint32_t qvx7_NewVertex(float x, float y, float z)
{
    // The array may move here, so the reference below is taken only after the growth.
    gVertices = GrowRecords(gVertices, gNumVertices, &gVertexArraySize);
    uint32_t index = gNumVertices++;
    MeshVertex &v = gVertices[index];
    // Starting from a default record keeps the new vertex from inheriting fields of a record that
    // was removed from this slot.
    v = MeshVertex{};
    v.index = index;
    v.x = x;
    v.y = y;
    v.z = z;
    v.visible = 1;
    // Five bytes copy the four letters and the terminating zero.
    memcpy(v.boneCode, "None", 5);
    memcpy(v.parentBoneCode, "None", 5);
    // With gOpenedMG at -1, qvx7_AddVertexToMG refuses the group and the vertex joins none.
    qvx7_AddVertexToMG(gOpenedMG, (int32_t)index);
    return index;
}

uint32_t qvx7_NewEdge(uint32_t a, uint32_t b)
{
    gEdges = GrowRecords(gEdges, gNumEdges, &gEdgeArraySize);
    MeshEdge &e = gEdges[gNumEdges];
    e = MeshEdge{};
    e.a = a;
    e.b = b;
    e.visible = 1;
    // The new edge's index is the count before the increment.
    return gNumEdges++;
}

void qvx7_NewTriangleSides(uint32_t a, uint32_t b, uint32_t c)
{
    qvx7_NewEdge(a, b);
    qvx7_NewEdge(b, c);
    // The third side is stored as a-c, not c-a; lookups through qvx7_EqualEdges match either
    // order.
    qvx7_NewEdge(a, c);
}

bool qvx7_TriangleCornersExist(const MeshTriangle &t)
{
    return t.vertices[0] < gNumVertices && t.vertices[1] < gNumVertices && t.vertices[2] < gNumVertices;
}

void qvx7_RecomputeFaceNormal(MeshTriangle *t)
{
    qvx7_MeshChanged();
    const uint32_t *c = t->vertices;
    if (!qvx7_TriangleCornersExist(*t)) {
        // A triangle with a corner past the vertex array gets a zero normal instead of reading
        // outside gVertices.
        t->faceNormal[0] = t->faceNormal[1] = t->faceNormal[2] = 0.0f;
        return;
    }
    const MeshVertex &a = gVertices[c[0]], &b = gVertices[c[1]], &d = gVertices[c[2]];
    // The normal follows the corner order, so swapping two corners turns it over (see
    // qvx7_InvertTrigFacing).
    Vector3 n = qvx7_GetNormalOfTrig(a.x, a.y, a.z, b.x, b.y, b.z, d.x, d.y, d.z);
    t->faceNormal[0] = n.x;
    t->faceNormal[1] = n.y;
    t->faceNormal[2] = n.z;
}

uint32_t qvx7_NewTriangle(uint32_t a, uint32_t b, uint32_t c)
{
    qvx7_MeshChanged();
    gTriangles = GrowRecords(gTriangles, gNumTriangles, &gTriangleArraySize);
    MeshTriangle &t = gTriangles[gNumTriangles];
    t = MeshTriangle{};
    t.vertices[0] = a;
    t.vertices[1] = b;
    t.vertices[2] = c;
    // Each corner's texture coordinates are copied from its vertex when the triangle is made, so
    // later changes to a vertex's u and v do not reach this triangle.
    for (int k = 0; k < 3; k++) {
        t.neighbours[k] = kNoIndex;
        // A corner that names no vertex (the append trusts its caller) takes (0, 0).
        if (t.vertices[k] < gNumVertices) {
            t.u[k] = gVertices[t.vertices[k]].u;
            t.v[k] = gVertices[t.vertices[k]].v;
        }
    }
    t.visible = 1;
    t.ownerNode = nullptr;
    // The normal is computed in the triangle's final slot, before the count grows.
    qvx7_RecomputeFaceNormal(&t);
    return gNumTriangles++;
}

uint32_t qvx7_AppendTriangleCopy(MeshTriangle record)
{
    qvx7_MeshChanged();
    gTriangles = GrowRecords(gTriangles, gNumTriangles, &gTriangleArraySize);
    // Every other field of the copy is kept as given, its stored normal and neighbours included;
    // none is recomputed here.
    record.ownerNode = nullptr;
    gTriangles[gNumTriangles] = record;
    return gNumTriangles++;
}

void qvx7_ReserveMeshRecords(uint32_t moreVertices, uint32_t moreEdges, uint32_t moreTriangles)
{
    qvx7_MeshChanged();
    // Each array grows to hold its count plus the extra records; the counts themselves stay, so
    // the new room is only reserved.
    gVertices = GrowRecords(gVertices, gNumVertices + moreVertices, &gVertexArraySize);
    gEdges = GrowRecords(gEdges, gNumEdges + moreEdges, &gEdgeArraySize);
    gTriangles = GrowRecords(gTriangles, gNumTriangles + moreTriangles, &gTriangleArraySize);
    // A large import fills the reserved room next: its pages are mapped at once.
    plat_PrepareForWriting(gVertices + gNumVertices, (size_t)moreVertices * sizeof(MeshVertex));
    plat_PrepareForWriting(gEdges + gNumEdges, (size_t)moreEdges * sizeof(MeshEdge));
    plat_PrepareForWriting(gTriangles + gNumTriangles, (size_t)moreTriangles * sizeof(MeshTriangle));
}

// Places a vertex for a script, reusing a visible vertex within 0.001 on every axis.
void qvx7_CreateVertex_3f(float x, float y, float z)
{
    // Every visible vertex loses its selection and newest mark first, while hidden ones keep
    // theirs, so among visible vertices only the placed or reused one ends up marked.
    for (uint32_t i = 0; i < gNumVertices; i++) {
        if (gVertices[i].visible) gVertices[i].selected = gVertices[i].newestPlaced = 0;
    }
    for (uint32_t i = 0; i < gNumVertices; i++) {
        MeshVertex &v = gVertices[i];
        // Example: a visible vertex at (1, 2, 3) is reused for (1.0005, 2, 3) but not for (1.002,
        // 2, 3).
        if (v.visible && fabsf(v.x - x) < 0.001f && fabsf(v.y - y) < 0.001f && fabsf(v.z - z) < 0.001f) {
            v.selected = v.newestPlaced = 1;
            // A reused vertex does not raise gSendUpdateMeshEvent; only a new one does.
            return;
        }
    }
    uint32_t n = qvx7_NewVertex(x, y, z);
    gVertices[n].selected = gVertices[n].newestPlaced = 1;
    gSendUpdateMeshEvent = 1;
}

// ---------------------------------------------------------------- deleting

// Renumbers a stored index list after element `gone` left its array: equal entries become -1, greater ones
// (compared as signed) drop by one.
void qvx7_DeleteTriangle(int32_t t)
{
    qvx7_MeshChanged();
    if (t < 0 || (uint32_t)t >= gNumTriangles) return;
    // Later triangles move down one slot, so any triangle index above t that a caller holds now
    // names the next triangle.
    memmove(&gTriangles[t], &gTriangles[t + 1], (size_t)(gNumTriangles - t - 1) * sizeof(MeshTriangle));
    gNumTriangles--;
}

void qvx7_DeleteEdge(int32_t e)
{
    if (e < 0 || (uint32_t)e >= gNumEdges) return;
    // Later edges move down one slot, as in qvx7_DeleteTriangle.
    memmove(&gEdges[e], &gEdges[e + 1], (size_t)(gNumEdges - e - 1) * sizeof(MeshEdge));
    gNumEdges--;
}

static bool TriangleUses(const MeshTriangle &t, uint32_t v)
{
    return t.vertices[0] == v || t.vertices[1] == v || t.vertices[2] == v;
}

// Deletes every edge and then every triangle that uses v, each scanned from the last down.
static void DeleteEdgesAndTrianglesOf(uint32_t v)
{
    // Scanning from the last record down means a deletion shifts only records already passed, so
    // none is skipped.
    for (uint32_t e = gNumEdges; e-- > 0;) {
        if (gEdges[e].a == v || gEdges[e].b == v) qvx7_DeleteEdge((int32_t)e);
    }
    for (uint32_t t = gNumTriangles; t-- > 0;) {
        if (TriangleUses(gTriangles[t], v)) qvx7_DeleteTriangle((int32_t)t);
    }
}

// Drops vertex v's record from the array and renumbers the later records.
static void RemoveVertexRecord(uint32_t v)
{
    qvx7_MeshChanged();
    // Later records move down, and their index fields are rewritten to match their new slots;
    // edges, triangles and groups that refer to later vertices are left for the caller to
    // renumber.
    memmove(&gVertices[v], &gVertices[v + 1], (size_t)(gNumVertices - v - 1) * sizeof(MeshVertex));
    gNumVertices--;
    for (uint32_t i = v; i < gNumVertices; i++) gVertices[i].index = i;
}

void qvx7_DeleteVertex(int32_t v)
{
    if (v < 0 || (uint32_t)v >= gNumVertices) return;
    uint32_t gone = (uint32_t)v;
    // Edges and triangles on the vertex go first, while every stored index still uses the old
    // numbering.
    DeleteEdgesAndTrianglesOf(gone);
    // Ends above gone drop by one to follow the shift that RemoveVertexRecord makes below.
    // Example: deleting vertex 3 turns an edge 2-5 into 2-4.
    for (uint32_t e = 0; e < gNumEdges; e++) {
        if (gEdges[e].a > gone) gEdges[e].a--;
        if (gEdges[e].b > gone) gEdges[e].b--;
    }
    for (uint32_t t = 0; t < gNumTriangles; t++) {
        for (uint32_t &corner : gTriangles[t].vertices) {
            if (corner > gone) corner--;
        }
    }
    // The bone hook runs before the record is removed, while gone still names the vertex being
    // deleted.
    if (g_qvx7_RemoveBoneOfVertex) g_qvx7_RemoveBoneOfVertex(gone);
    // Group membership is cleared before the shift, so the group lists lose gone itself and the
    // loop below only lowers entries above it.
    qvx7_RemoveVertexFromItsGroups(v);
    RemoveVertexRecord(gone);
    for (uint32_t g = 0; g < gNumMGs; g++) {
        for (uint32_t m = 0; m < gMGs[g].numVertices; m++) {
            if (gMGs[g].vertices[m] > gone) gMGs[g].vertices[m]--;
        }
    }
}

void qvx7_DeleteVertices(bool all)
{
    qvx7_MeshChanged();
    if (all) {
        // With all, each vertex leaves its groups, then the three counts drop to zero while the
        // arrays keep their storage.
        for (uint32_t i = 0; i < gNumVertices; i++) qvx7_RemoveVertexFromItsGroups((int32_t)i);
        gNumVertices = gNumEdges = gNumTriangles = 0;
        return;
    }
    // Selected vertices are deleted from the last down, so each deletion shifts only vertices
    // already checked.
    for (uint32_t i = gNumVertices; i-- > 0;) {
        if (gVertices[i].selected) qvx7_DeleteVertex((int32_t)i);
    }
}

// The position of each record once the flagged ones are gone, from the count of flagged records below it;
// an index beyond the array drops by the count of all flagged records.
struct Renumbering {
    std::vector<uint32_t> below;  // flagged records below each index, and the total at the end

    explicit Renumbering(const std::vector<uint8_t> &gone) : below(gone.size() + 1, 0)
    {
        // Example: gone = {0, 1, 0, 1} gives below = {0, 0, 1, 1, 2}, so index 2 becomes 1, index
        // 4 becomes 2 and index 5 becomes 3.
        for (size_t i = 0; i < gone.size(); i++) below[i + 1] = below[i] + gone[i];
    }
    uint32_t operator()(uint32_t index) const { return index - below[std::min<size_t>(index, below.size() - 1)]; }
};

void qvx7_DeleteFlaggedVertices(const std::vector<uint8_t> &gone)
{
    const Renumbering vertexIndex(gone);
    // Indices past the flag vector count as kept, so a shorter vector leaves the tail of the array
    // alone.
    auto flagged = [&gone](uint32_t v) { return v < gone.size() && gone[v]; };
    uint32_t kept = 0;
    // One pass compacts the edges: an edge that touches a flagged vertex is dropped, and a kept
    // edge is written to slot kept with both ends renumbered.
    for (uint32_t e = 0; e < gNumEdges; e++) {
        MeshEdge edge = gEdges[e];
        if (flagged(edge.a) || flagged(edge.b)) continue;
        edge.a = vertexIndex(edge.a);
        edge.b = vertexIndex(edge.b);
        gEdges[kept++] = edge;
    }
    gNumEdges = kept;
    // Whether a triangle goes is decided from its old corner indices, before any corner is
    // renumbered.
    std::vector<uint8_t> triangleGone(gNumTriangles, 0);
    for (uint32_t t = 0; t < gNumTriangles; t++) {
        const uint32_t *c = gTriangles[t].vertices;
        triangleGone[t] = flagged(c[0]) || flagged(c[1]) || flagged(c[2]);
    }
    kept = 0;
    for (uint32_t t = 0; t < gNumTriangles; t++) {
        if (triangleGone[t]) continue;
        if (kept != t) gTriangles[kept] = gTriangles[t];
        for (uint32_t &corner : gTriangles[kept].vertices) corner = vertexIndex(corner);
        kept++;
    }
    gNumTriangles = kept;
    // The bone hook and the group removal run while the vertex array still has its old numbering,
    // because both take old vertex indices.
    for (uint32_t v = 0; v < gNumVertices; v++) {
        if (!flagged(v)) continue;
        if (g_qvx7_RemoveBoneOfVertex) g_qvx7_RemoveBoneOfVertex(v);
        qvx7_RemoveVertexFromItsGroups((int32_t)v);
    }
    kept = 0;
    // Kept vertices are packed down in order and their index fields are set to their new slots.
    for (uint32_t v = 0; v < gNumVertices; v++) {
        if (flagged(v)) continue;
        if (kept != v) gVertices[kept] = gVertices[v];
        gVertices[kept].index = kept;
        kept++;
    }
    gNumVertices = kept;
    // Group lists now hold only kept vertices, so each entry goes through the same renumbering.
    for (uint32_t g = 0; g < gNumMGs; g++)
        for (uint32_t m = 0; m < gMGs[g].numVertices; m++) gMGs[g].vertices[m] = vertexIndex(gMGs[g].vertices[m]);
}

void qvx7_DeleteVertexDirty(uint32_t v)
{
    // Only group membership and the record go; edges and triangles keep their stored indices, so
    // any that name v or a later vertex must already be handled by the caller.
    qvx7_RemoveVertexFromItsGroups((int32_t)v);
    RemoveVertexRecord(v);
}

void qvx7_IsolateVertex(uint32_t v)
{
    // The vertex stays in place and keeps its index; only the edges and triangles that use it are
    // removed.
    DeleteEdgesAndTrianglesOf(v);
}

// ---------------------------------------------------------------- facing

void qvx7_InvertTrigFacing(MeshTriangle *t)
{
    qvx7_MeshChanged();
    // Swapping corners 1 and 2 reverses the winding, and their texture coordinates move with them,
    // so each corner keeps its mapping.
    uint32_t corner = t->vertices[1];
    t->vertices[1] = t->vertices[2];
    t->vertices[2] = corner;
    float u = t->u[1], v = t->v[1];
    t->u[1] = t->u[2];
    t->v[1] = t->v[2];
    t->u[2] = u;
    t->v[2] = v;
    qvx7_RecomputeFaceNormal(t);
}

// Turns t so that its front faces away from p (away true) or toward it (away false); a triangle whose plane
// holds p counts as facing it.
void qvx7_FixTriangleFacing(MeshTriangle *t, float px, float py, float pz, bool away)
{
    qvx7_MeshChanged();
    // The normal is refreshed first, so the test below uses the current corner positions.
    qvx7_RecomputeFaceNormal(t);
    if (!qvx7_TriangleCornersExist(*t)) return;
    const MeshVertex &a = gVertices[t->vertices[0]], &b = gVertices[t->vertices[1]], &c = gVertices[t->vertices[2]];
    Vector3 d = {(a.x + b.x + c.x) / 3.0f - px, (a.y + b.y + c.y) / 3.0f - py, (a.z + b.z + c.z) / 3.0f - pz};
    qvx7_Normalize(&d);
    // d points from p to the centroid. Example: with p at the origin, the centroid at (0, 0, 5)
    // and normal (0, 0, 1), the dot product is 1, so the triangle faces away and is flipped only
    // when away is false.
    bool facesPoint = t->faceNormal[0] * d.x + t->faceNormal[1] * d.y + t->faceNormal[2] * d.z <= 0.0f;
    if (facesPoint == away) qvx7_InvertTrigFacing(t);
}

// ---------------------------------------------------------------- queries

int32_t qvx7_EqualEdges(uint32_t a1, uint32_t b1, uint32_t a2, uint32_t b2)
{
    // Gives 1 for the same two ends in either order and 0 otherwise.
    return (a1 == a2 && b1 == b2) || (a1 == b2 && b1 == a2);
}

MeshEdge *qvx7_GetEdgeFromVertexIndices(uint32_t a, uint32_t b)
{
    // Returns the first match in array order; the pointer may move with the next edge append.
    for (uint32_t e = 0; e < gNumEdges; e++) {
        if (qvx7_EqualEdges(gEdges[e].a, gEdges[e].b, a, b)) return &gEdges[e];
    }
    return nullptr;
}

int32_t qvx7_EdgeExists(uint32_t a, uint32_t b)
{
    return qvx7_GetEdgeFromVertexIndices(a, b) != nullptr;
}

bool qvx7_PlaneComp(float p[4], float q[4])
{
    for (int i = 0; i < 4; i++) {
        // Both planes are snapped in place, so the caller's arrays change, and after a mismatch
        // the later entries stay unsnapped. Example: 1.04 and 0.96 both snap to 1.0 and compare
        // equal.
        p[i] = qvx7_RoundFloatInGridSystem(p[i], 0.1f);
        q[i] = qvx7_RoundFloatInGridSystem(q[i], 0.1f);
        if (p[i] != q[i] || std::isnan(p[i]) || std::isnan(q[i])) return false;
    }
    return true;
}

bool qvx7_TriangleFullySelected(const MeshTriangle &t)
{
    // The corner check runs first, so a triangle with a missing corner is never fully selected and
    // gVertices is never read out of range.
    return qvx7_TriangleCornersExist(t) && gVertices[t.vertices[0]].selected && gVertices[t.vertices[1]].selected &&
           gVertices[t.vertices[2]].selected;
}

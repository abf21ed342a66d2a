// Editor commands that clean up the level mesh.
#include "mesh/mesh_repair.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "mesh/mesh_globals.h"
#include "mesh/mesh_pair_key.h"
#include "mesh/mesh_primitives.h"
#include "runtime/math/geometry_tests.h"
#include "runtime/math/math_vector.h"

namespace {

// The corners as a set: sorted, so two triangles on the same vertices compare equal.
std::vector<uint32_t> CornerSet(const MeshTriangle &t, bool ignoreCorner0)
{
    std::vector<uint32_t> set;
    for (int k = ignoreCorner0 ? 1 : 0; k < 3; k++) set.push_back(t.vertices[k]);
    std::sort(set.begin(), set.end());
    set.erase(std::unique(set.begin(), set.end()), set.end());
    return set;
}

// Corner pairs (one of a, one of b) on the same vertex; b's corner 0 counts as none once b is doomed.
int SharedCorners(const MeshTriangle &a, const MeshTriangle &b, bool bDoomed)
{
    int count = 0;
    for (int i = 0; i < 3; i++)
        for (int k = bDoomed ? 1 : 0; k < 3; k++) count += a.vertices[i] == b.vertices[k];
    return count;
}

Vector3 Corner(const MeshTriangle &t, int k)
{
    const MeshVertex &p = gVertices[t.vertices[k]];
    return Vector3{p.x, p.y, p.z};
}

Vector3 Normal(const MeshTriangle &t) { return Vector3{t.faceNormal[0], t.faceNormal[1], t.faceNormal[2]}; }

// Turns b to agree with a across their shared edge: when they face opposite ways, or the point between
// their centres lies in front of one and behind the other.
void AgreeFacing(const MeshTriangle &a, MeshTriangle *b)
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

// One pass of the facing fix; true when it marked a triangle.
bool FacingPass()
{
    bool marked = false;
    std::vector<uint8_t> doomed(gNumTriangles, 0);
    for (uint32_t a = 0; a < gNumTriangles; a++) {
        if (doomed[a]) continue;
        const MeshTriangle &ta = gTriangles[a];
        for (uint32_t b = 0; b < gNumTriangles; b++) {
            if (b == a) continue;
            MeshTriangle &tb = gTriangles[b];
            const int count = SharedCorners(ta, tb, doomed[b]);
            // Only a triangle on the very same corners is a double; a degenerate one that merely
            // touches another in three corner pairs is not.
            if (count > 2) {
                if (!doomed[b] && CornerSet(ta, false) == CornerSet(tb, false)) doomed[b] = 1;
            } else if (count == 2 && ta.drawn && !tb.drawn) {
                tb.drawn = 1;
                marked = true;
                AgreeFacing(ta, &tb);
            }
        }
    }
    for (uint32_t t = gNumTriangles; t-- > 0;)
        if (doomed[t]) qvx7_DeleteTriangle((int32_t)t);
    return marked;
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
    while (FacingPass()) {
    }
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
        p.x = (p.x + q.x) / 2, p.y = (p.y + q.y) / 2, p.z = (p.z + q.z) / 2;
        Weld((uint32_t)i, (uint32_t)partner);
    }
}

void qvx7_CombineSelectedMeshOverlaps_f(float distance) { qvx7_CombineOverlapsInSelection(distance); }

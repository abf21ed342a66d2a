// Tests of the reduction by edge collapse, against a plain rendering of its rule that picks by scanning
// every vertex and keeps its lists beside the vertex records, one deletion at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

#include "mesh/mesh_reduce.h"
#include "mesh_fixtures.h"

namespace plain {

// A vertex's lists, target and cost, by vertex index beside the records. Every deletion goes through
// Delete* below, which renumber them as the rule says: an entry of a deleted record becomes -1 and the
// later ones drop by one.
struct Scratch {
    std::vector<uint32_t> neighbours, faces;
    int32_t collapseTarget = -1;
    float collapseCost = 0.0f;
};
std::vector<Scratch> scratch;

void Renumber(std::vector<uint32_t> &list, uint32_t gone)
{
    for (uint32_t &entry : list)
        if (entry == gone) entry = kNoIndex;
        else if (entry != kNoIndex && entry > gone) entry--;
}

void DeleteTriangle(uint32_t t)
{
    for (Scratch &s : scratch) Renumber(s.faces, t);
    qvx7_DeleteTriangle((int32_t)t);
}

bool HasCorner(const MeshTriangle &t, uint32_t v) { return t.vertices[0] == v || t.vertices[1] == v || t.vertices[2] == v; }

// As qvx7_DeleteVertex: the triangles on v go from the last down, then v.
void DeleteVertex(uint32_t v)
{
    for (uint32_t t = gNumTriangles; t-- > 0;)
        if (HasCorner(gTriangles[t], v)) DeleteTriangle(t);
    qvx7_DeleteVertex((int32_t)v);
    for (Scratch &s : scratch) {
        Renumber(s.neighbours, v);
        if (s.collapseTarget > (int32_t)v) s.collapseTarget--;
    }
    scratch.erase(scratch.begin() + v);
}

void Add(std::vector<uint32_t> &list, uint32_t value)
{
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

void AdjacencyOfTriangle(uint32_t t)
{
    const uint32_t *c = gTriangles[t].vertices;
    for (int k = 0; k < 3; k++) {
        Scratch &p = scratch[c[k]];
        for (int j = 1; j <= 2; j++) Add(p.neighbours, c[(k + j) % 3]);
        Add(p.faces, t);
    }
}

void AdjacencyOfVertex(uint32_t v)
{
    Scratch &p = scratch[v];
    p.neighbours.clear();
    p.faces.clear();
    for (uint32_t t = 0; t < gNumTriangles; t++) {
        const uint32_t *c = gTriangles[t].vertices;
        for (int k = 0; k < 3; k++)
            if (c[k] == v) {
                p.faces.push_back(t);
                p.neighbours.push_back(c[(k + 1) % 3]);
                p.neighbours.push_back(c[(k + 2) % 3]);
            }
    }
}

float Cost(uint32_t u, uint32_t v)
{
    std::vector<uint32_t> faces;
    for (uint32_t f : scratch[u].faces)
        if (f != kNoIndex && !gTriangles[f].drawn) faces.push_back(f);
    return qvx7_ComputeEdgeCollapseCost(u, v, faces.data(), (uint32_t)faces.size());
}

void CostAt(uint32_t p)
{
    Scratch &m = scratch[p];
    m.collapseTarget = -1;
    m.collapseCost = 1000000.0f;
    if (!gVertices[p].selected) return;
    bool any = false;
    for (uint32_t w : m.neighbours) {
        if (w == kNoIndex) continue;
        any = true;
        const float c = Cost(p, w);
        if (c < m.collapseCost) m.collapseCost = c, m.collapseTarget = (int32_t)w;
    }
    if (!any) m.collapseCost = -0.01f;
}

void Collapse(uint32_t u, int32_t v)
{
    if (v < 0 || (uint32_t)v >= gNumVertices) {
        if (gVertices[u].selected) DeleteVertex(u);
        return;
    }
    std::vector<uint32_t> list;
    for (uint32_t &w : scratch[u].neighbours) {
        if (w == u) w = (uint32_t)v;
        if (w != kNoIndex) list.push_back(w);
    }
    for (uint32_t i = (uint32_t)scratch[u].faces.size(); i-- > 0;) {
        const uint32_t f = scratch[u].faces[i];
        if (f == kNoIndex || !HasCorner(gTriangles[f], (uint32_t)v)) continue;
        gTriangles[f].drawn = 1;
        DeleteTriangle(f);
    }
    for (uint32_t i = (uint32_t)scratch[u].faces.size(); i-- > 0;) {
        if (i >= scratch[u].faces.size()) continue;
        const uint32_t f = scratch[u].faces[i];
        if (f == kNoIndex || gTriangles[f].drawn) continue;
        MeshTriangle &t = gTriangles[f];
        for (int k = 0; k < 3; k++) {
            if (t.vertices[k] != u) continue;
            auto at = [](uint32_t p) { return Vector3{gVertices[p].x, gVertices[p].y, gVertices[p].z}; };
            const int k1 = (k + 1) % 3, k2 = (k + 2) % 3;
            float s, w;
            qvx7_ComputeBilinearWeightsOfVertexWithRespectToTriangle(at(u), at(t.vertices[k1]), at(t.vertices[k2]),
                                                                     at((uint32_t)v), &s, &w);
            const float cu = t.u[k] + s * (t.u[k1] - t.u[k]) + w * (t.u[k2] - t.u[k]);
            const float cv = t.v[k] + s * (t.v[k1] - t.v[k]) + w * (t.v[k2] - t.v[k]);
            t.vertices[k] = (uint32_t)v;
            t.u[k] = cu;
            t.v[k] = cv;
            break;
        }
        for (uint32_t corner : std::vector<uint32_t>(t.vertices, t.vertices + 3)) AdjacencyOfVertex(corner);
        qvx7_RecomputeFaceNormal(&gTriangles[f]);
    }
    for (uint32_t e = gNumEdges; e-- > 0;) {
        MeshEdge &edge = gEdges[e];
        if (edge.a == u) edge.a = (uint32_t)v;
        if (edge.b == u) edge.b = (uint32_t)v;
        if (edge.a == edge.b || edge.a == kNoIndex || edge.b == kNoIndex) qvx7_DeleteEdge((int32_t)e);
    }
    if (!gVertices[u].selected) return;
    DeleteVertex(u);
    for (uint32_t w : list) CostAt(w > u ? w - 1 : w);
}

void PolyReduce(int32_t target)
{
    int64_t selected = 0;
    for (uint32_t v = 0; v < gNumVertices; v++) {
        gVertices[v].vertexMark = 0;
        selected += gVertices[v].selected != 0;
    }
    for (uint32_t t = 0; t < gNumTriangles; t++) gTriangles[t].drawn = 0;
    scratch.assign(gNumVertices, Scratch{});
    for (uint32_t t = 0; t < gNumTriangles; t++) AdjacencyOfTriangle(t);
    for (uint32_t v = 0; v < gNumVertices; v++) CostAt(v);
    for (int64_t i = 0; i < selected - target && gNumVertices > 0; i++) {
        uint32_t pick = 0;
        for (uint32_t v = 1; v < gNumVertices; v++)
            if (scratch[v].collapseCost < scratch[pick].collapseCost) pick = v;
        Collapse(pick, scratch[pick].collapseTarget);
    }
    scratch.clear();
}

}  // namespace plain

namespace {

struct MeshCopy {
    std::vector<MeshVertex> vertices;
    std::vector<MeshEdge> edges;
    std::vector<MeshTriangle> triangles;
    std::vector<uint32_t> group;
};

MeshCopy Copy()
{
    MeshCopy m{{gVertices, gVertices + gNumVertices}, {gEdges, gEdges + gNumEdges}, {gTriangles, gTriangles + gNumTriangles}, {}};
    if (gNumMGs > 0) m.group.assign(gMGs[0].vertices, gMGs[0].vertices + gMGs[0].numVertices);
    return m;
}

// An n by n grid of heights from a few levels (so that costs often tie), each cell split along a random
// diagonal, with random texture coordinates, doubled edges, a few triangles with a corner twice, a few
// lone vertices, most vertices selected and some in a mesh group; the work marks of some records are left
// set, as an earlier operation may leave them.
void MakeRandomMesh(uint32_t seed, int n)
{
    std::mt19937 random(seed);
    auto pick = [&random](int k) { return (int)(random() % (uint32_t)k); };
    const float levels[] = {0, 0, 0, 0.5f, 1};
    for (int z = 0; z <= n; z++)
        for (int x = 0; x <= n; x++) {
            // One pick per statement: the order of a call's arguments is up to the compiler.
            const float height = levels[pick(5)];
            const float across = (float)x + (pick(4) == 0 ? 0.25f : 0.0f);
            const uint32_t v = qvx7_NewVertex(across, height, (float)z);
            gVertices[v].u = (float)pick(8) / 8;
            gVertices[v].v = (float)pick(8) / 8;
            gVertices[v].selected = pick(7) != 0;
        }
    for (int z = 0; z < n; z++)
        for (int x = 0; x < n; x++) {
            const uint32_t a = (uint32_t)(z * (n + 1) + x), b = a + 1, c = a + (uint32_t)(n + 1), d = c + 1;
            if (pick(2)) {
                AddTriangleWithEdges(a, c, b);
                AddTriangleWithEdges(b, c, d);
            } else {
                AddTriangleWithEdges(a, c, d);
                AddTriangleWithEdges(a, d, b);
            }
            if (pick(6) == 0) qvx7_NewEdge(b, a);
        }
    for (int i = 0; i < 3; i++) {  // triangles with a corner twice: the vertex is its own neighbour
        const uint32_t a = (uint32_t)pick(n * (n + 1));
        qvx7_NewTriangle(a, a, a + 1);
    }
    for (int i = 0; i < 2; i++) {
        const uint32_t lone = qvx7_NewVertex((float)pick(9), 3, 3);
        gVertices[lone].selected = 1;
    }
    qvx7_CreateMG("some");
    for (uint32_t v = 0; v < gNumVertices; v += 3) qvx7_AddVertexToMG(0, (int32_t)v);
    for (uint32_t v = 0; v < gNumVertices; v += 2) gVertices[v].vertexMark = 1;
    for (uint32_t t = 0; t < gNumTriangles; t += 2) gTriangles[t].drawn = 1;
}

}  // namespace

class MeshReduction : public ::testing::Test {
  protected:
    void SetUp() override { ResetMesh(); }
    void TearDown() override { qvx7_ResetMeshGlobals(); }
};

TEST_F(MeshReduction, FlatSquareCollapsesAnOuterEdgeKeepingTheTextureInPlace)
{
    // The unit square (0, 1, 2, 3 counter-clockwise from the origin) split along 0-2, texture u = x, v = z.
    AddVerticesInPlaneY0({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    for (uint32_t v = 0; v < 4; v++) gVertices[v].u = gVertices[v].x, gVertices[v].v = gVertices[v].z;
    for (uint32_t v = 0; v < 4; v++) gVertices[v].selected = 1;
    AddTriangleWithEdges(0, 2, 1);
    AddTriangleWithEdges(0, 3, 2);
    qvx7_PolyReduce(3);
    // Every vertex costs 0.1 (an outer edge; the diagonal costs 0.2), so vertex 0 goes first, onto vertex
    // 1, the first of its cheapest neighbours. The triangle on both goes; the edge 0-2 re-pointed to 1-2
    // doubles the edge 2-1, and the double stays.
    ASSERT_EQ(gNumVertices, 3u);
    ASSERT_EQ(gNumTriangles, 1u);
    EXPECT_EQ(gNumEdges, 4u);
    const MeshTriangle &t = gTriangles[0];  // (0, 3, 2) with 0 moved onto 1: now (0, 2, 1) in new numbers
    EXPECT_EQ(t.vertices[0], 0u);
    EXPECT_EQ(t.vertices[1], 2u);
    EXPECT_EQ(t.vertices[2], 1u);
    EXPECT_FLOAT_EQ(t.u[0], 1.0f);  // the corner at (1, 0, 0) takes the texture's (1, 0)
    EXPECT_FLOAT_EQ(t.v[0], 0.0f);
    for (uint32_t v = 0; v < gNumVertices; v++) EXPECT_EQ(gVertices[v].index, v);
}

TEST_F(MeshReduction, LoneVerticesGoFirstAndUnselectedOnesNever)
{
    MakeTwoTriangles();
    qvx7_NewVertex(5, 5, 5);
    for (uint32_t v = 0; v < gNumVertices; v++) gVertices[v].selected = 1;
    const MeshCopy before = Copy();
    qvx7_PolyReductionDownToVertexCount_i(5);  // not fewer than the selection: nothing changes
    EXPECT_EQ(gNumVertices, 5u);
    EXPECT_EQ(gNumTriangles, 2u);
    qvx7_PolyReduce(4);
    ASSERT_EQ(gNumVertices, 4u);  // the lone vertex
    EXPECT_EQ(gNumTriangles, 2u);
    EXPECT_FLOAT_EQ(gVertices[3].x, before.vertices[3].x);

    for (uint32_t v = 0; v < gNumVertices; v++) gVertices[v].selected = 0;
    qvx7_PolyReduce(-10);
    EXPECT_EQ(gNumVertices, 4u);

    ResetMesh();  // no triangle at all
    for (int k = 0; k < 3; k++) gVertices[qvx7_NewVertex((float)k, 0, 0)].selected = 1;
    qvx7_PolyReduce(1);
    EXPECT_EQ(gNumVertices, 1u);
}

TEST_F(MeshReduction, SameResultAsScanningEveryVertexForEachPick)
{
    const struct {
        uint32_t seed;
        int size;
        int32_t target;
    } rows[] = {
        {1, 3, 8}, {2, 4, 10}, {3, 5, 6}, {4, 6, 20}, {5, 6, 1}, {6, 7, 30}, {7, 8, 12}, {8, 8, 40}, {9, 5, -3},
        // Large enough that the queue holds back most costs and hands them out a part at a time.
        {10, 24, 60}, {11, 40, 150},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << "seed " << row.seed << ", size " << row.size << ", target " << row.target);
        ResetMesh();
        MakeRandomMesh(row.seed, row.size);
        plain::PolyReduce(row.target);
        const MeshCopy expected = Copy();
        ResetMesh();
        MakeRandomMesh(row.seed, row.size);
        qvx7_PolyReduce(row.target);
        const MeshCopy got = Copy();
        EXPECT_LT(got.vertices.size() + 5, (size_t)((row.size + 1) * (row.size + 1) + 2));  // it did collapse

        ASSERT_EQ(got.vertices.size(), expected.vertices.size());
        for (size_t v = 0; v < got.vertices.size(); v++) {
            EXPECT_EQ(got.vertices[v].x, expected.vertices[v].x) << v;
            EXPECT_EQ(got.vertices[v].z, expected.vertices[v].z) << v;
            EXPECT_EQ(got.vertices[v].index, v);
            EXPECT_EQ(got.vertices[v].vertexMark, expected.vertices[v].vertexMark) << v;
        }
        ASSERT_EQ(got.triangles.size(), expected.triangles.size());
        for (size_t t = 0; t < got.triangles.size(); t++) {
            EXPECT_EQ(got.triangles[t].drawn, expected.triangles[t].drawn) << t;
            for (int k = 0; k < 3; k++) {
                EXPECT_EQ(got.triangles[t].vertices[k], expected.triangles[t].vertices[k]) << t;
                EXPECT_FLOAT_EQ(got.triangles[t].u[k], expected.triangles[t].u[k]) << t;
                EXPECT_FLOAT_EQ(got.triangles[t].v[k], expected.triangles[t].v[k]) << t;
                EXPECT_FLOAT_EQ(got.triangles[t].faceNormal[k], expected.triangles[t].faceNormal[k]) << t;
            }
        }
        ASSERT_EQ(got.edges.size(), expected.edges.size());
        for (size_t e = 0; e < got.edges.size(); e++) {
            EXPECT_EQ(got.edges[e].a, expected.edges[e].a) << e;
            EXPECT_EQ(got.edges[e].b, expected.edges[e].b) << e;
        }
        EXPECT_EQ(got.group, expected.group);
    }
}

TEST_F(MeshReduction, AnEdgeOfManyTrianglesHasRoomForAllItsSides)
{
    // Twenty triangles on the edge 0-1, each with its own third vertex around it.
    qvx7_NewVertex(0, 0, 0);
    qvx7_NewVertex(1, 0, 0);
    for (int i = 0; i < 20; i++) {
        const float a = 0.3f * (float)i;
        qvx7_NewVertex(0.5f, cosf(a), sinf(a));
        AddTriangleWithEdges(0, 1, 2 + (uint32_t)i);
    }
    for (uint32_t v = 0; v < gNumVertices; v++) gVertices[v].selected = 1;
    const MeshCopy start = Copy();
    plain::PolyReduce(15);
    const uint32_t vertices = gNumVertices, triangles = gNumTriangles;
    ResetMesh();
    for (const MeshVertex &v : start.vertices) {
        const uint32_t copy = qvx7_NewVertex(v.x, v.y, v.z);
        gVertices[copy].selected = 1;
    }
    for (const MeshTriangle &t : start.triangles) AddTriangleWithEdges(t.vertices[0], t.vertices[1], t.vertices[2]);
    qvx7_PolyReduce(15);
    EXPECT_EQ(gNumVertices, vertices);
    EXPECT_EQ(gNumTriangles, triangles);
}

TEST(MeshReductionWeights, TrianglesWithoutAreaGiveFiniteWeightsAlongTheirLine)
{
    // q's weights in the frame p0 + s (p1 - p0) + t (p2 - p0).
    const struct {
        const char *what;
        Vector3 p0, p1, p2, q;
        float s, t;
    } rows[] = {
        {"a plain triangle", {0, 0, 0}, {2, 0, 0}, {0, 0, 4}, {1, 0, 1}, 0.5f, 0.25f},
        {"corners on one line: along the longer edge", {0, 0, 0}, {0, 0, 1}, {0, 0, 4}, {0, 0, 2}, 0.0f, 0.5f},
        {"corners on one line, q off it: its foot", {0, 0, 0}, {0, 0, 4}, {0, 0, 2}, {3, 0, 1}, 0.25f, 0.0f},
        {"two corners in one place", {0, 0, 0}, {0, 0, 0}, {0, 2, 0}, {0, 3, 0}, 0.0f, 1.5f},
        {"all corners in one place", {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {5, 0, 0}, 0.0f, 0.0f},
        {"a triangle too small to square its edges", {0, 0, 0}, {1e-30f, 0, 0}, {0, 1e-30f, 0}, {1, 1, 0}, 0.0f, 0.0f},
        {"a sliver thinner than rounding", {0, 0, 0}, {4, 0, 0}, {2, 1e-4f, 0}, {1, 0, 0}, 0.25f, 0.0f},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        float s = -7, t = -7;
        qvx7_ComputeBilinearWeightsOfVertexWithRespectToTriangle(row.p0, row.p1, row.p2, row.q, &s, &t);
        EXPECT_FLOAT_EQ(s, row.s);
        EXPECT_FLOAT_EQ(t, row.t);
    }
}

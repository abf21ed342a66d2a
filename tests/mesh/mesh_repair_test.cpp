// Tests of the mesh repair commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "mesh/mesh_repair.h"
#include "mesh_fixtures.h"

namespace {

// The repair as it first was, pass after pass over every pair of triangles: the reference whose
// answers the faster repair must give.
namespace first_repair {

// Returns the distinct corner indices in ascending order, so doubles match whatever their corner
// order: (2, 0, 1) and (1, 2, 0) both give {0, 1, 2}, while the degenerate (0, 0, 1) gives only
// {0, 1}.
std::vector<uint32_t> CornerSet(const MeshTriangle &t)
{
    std::vector<uint32_t> set(t.vertices, t.vertices + 3);
    std::sort(set.begin(), set.end());
    set.erase(std::unique(set.begin(), set.end()), set.end());
    return set;
}

// Counts equal corner pairs, not distinct shared vertices. (0, 0, 1) against (0, 1, 2) counts 3:
// both 0s match b's 0, and 1 matches b's 1. When b is already doomed, its corner 0 is left out of
// the count, which changes the branch of Pass such a pair reaches.
int SharedCorners(const MeshTriangle &a, const MeshTriangle &b, bool bDoomed)
{
    int count = 0;
    for (int i = 0; i < 3; i++)
        for (int k = bDoomed ? 1 : 0; k < 3; k++) count += a.vertices[i] == b.vertices[k];
    return count;
}

// One sweep over every ordered pair. A pair with more than two corner matches and equal corner
// sets dooms b. Since a doomed triangle is skipped as a, the lower index of a double stays. A pair
// sharing two corners carries a's drawn mark and facing to b. Returns whether any triangle was
// newly marked.
bool Pass()
{
    bool marked = false;
    // Rebuilt on every pass, so a triangle is doomed only by the pass that deletes it.
    std::vector<uint8_t> doomed(gNumTriangles, 0);
    for (uint32_t a = 0; a < gNumTriangles; a++) {
        if (doomed[a]) continue;
        const MeshTriangle &ta = gTriangles[a];
        for (uint32_t b = 0; b < gNumTriangles; b++) {
            if (b == a) continue;
            MeshTriangle &tb = gTriangles[b];
            const int count = SharedCorners(ta, tb, doomed[b]);
            if (count > 2) {
                // The corner-set test keeps a degenerate triangle that merely touches another in
                // three pairs, such as (0, 0, 1) against (0, 1, 2).
                if (!doomed[b] && CornerSet(ta) == CornerSet(tb)) doomed[b] = 1;
            } else if (count == 2 && ta.drawn && !tb.drawn) {
                tb.drawn = 1;
                marked = true;
                // b is marked before it is turned, and only from an already drawn a, so facings
                // spread outward from the seeded triangles.
                qvx7_TurnToAgreeFacing(ta, &tb);
            }
        }
    }
    // Deletion waits until the sweep ends, so the indices in doomed still name the triangles they
    // were set for. The "t-- > 0" form walks from the top index down to 0 without unsigned
    // wraparound.
    for (uint32_t t = gNumTriangles; t-- > 0;)
        if (doomed[t]) qvx7_DeleteTriangle((int32_t)t);
    return marked;
}

void Run()
{
    // Seeds drawn from the fully selected triangles: these are the facings every other triangle is
    // turned to agree with.
    for (uint32_t t = 0; t < gNumTriangles; t++) gTriangles[t].drawn = qvx7_TriangleFullySelected(gTriangles[t]);
    // Pass only ever sets drawn from 0 to 1 and reports true only when it did. Every repeat
    // therefore marks at least one more triangle, which bounds the loop.
    while (Pass()) {
    }
}

}  // namespace first_repair

// A tangle of triangles over a few vertices, so that edges, doubles (in any corner order), degenerate
// triangles and mixed facings all come up; a random part of the vertices is selected.
void MakeTangle(std::mt19937 &random)
{
    ResetMesh();
    // Between 4 and 9 vertices and between 2 and 25 triangles. So few vertices make shared sides,
    // doubles and repeated corners frequent.
    const uint32_t vertices = 4 + random() % 6, triangles = 2 + random() % 24;
    std::uniform_real_distribution<float> place(-2.0f, 2.0f);
    for (uint32_t i = 0; i < vertices; i++) {
        qvx7_NewVertex(place(random), place(random), place(random));
        // About two in three vertices are selected.
        gVertices[i].selected = random() % 3 != 0;
    }
    for (uint32_t t = 0; t < triangles; t++) {
        uint32_t c[3];
        if (t > 0 && random() % 5 == 0) {  // an earlier triangle's corners again, shuffled
            // The corners are copied out before qvx7_NewTriangle, which may move the array.
            memcpy(c, gTriangles[random() % t].vertices, sizeof c);
            std::shuffle(c, c + 3, random);
        } else {
            // Independent picks, so a triangle can repeat a corner and be degenerate.
            for (uint32_t &k : c) k = random() % vertices;
        }
        const uint32_t added = qvx7_NewTriangle(c[0], c[1], c[2]);  // the array may move
        MeshTriangle &tri = gTriangles[added];
        for (int k = 0; k < 3; k++) {
            // u holds the corner number and v the creation order, so comparing u and v shows which
            // copy of a double survived and how its corners were turned.
            tri.u[k] = (float)k, tri.v[k] = (float)t;
            const MeshVertex &p = gVertices[c[k]];
            // Builds the centroid as the corner mean, as the frame would have stored it.
            tri.centroid[0] += p.x / 3, tri.centroid[1] += p.y / 3, tri.centroid[2] += p.z / 3;
        }
    }
}

// A copy by value, so it survives the next ResetMesh.
std::vector<MeshTriangle> Triangles() { return std::vector<MeshTriangle>(gTriangles, gTriangles + gNumTriangles); }

}  // namespace

class MeshRepair : public ::testing::Test {
  protected:
    void SetUp() override { ResetMesh(); }
    void TearDown() override { qvx7_ResetMeshGlobals(); }
    static bool HasCorner(uint32_t t, uint32_t v)
    {
        return std::count(gTriangles[t].vertices, gTriangles[t].vertices + 3, v) > 0;
    }
};

// Adds (2, 1) and (0, 2), which repeat existing sides in reverse order, and the new (3, 0). The
// second call checks that nothing further is found.
TEST_F(MeshRepair, DuplicateEdgesEitherWayGoTheFirstStays)
{
    MakeTwoTriangles();  // five edges
    qvx7_NewEdge(2, 1);
    qvx7_NewEdge(0, 2);
    qvx7_NewEdge(3, 0);
    testing::internal::CaptureStderr();
    qvx7_RemoveDuplicateEdges();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Deleted 2 duplicate edges.\n");
    ASSERT_EQ(gNumEdges, 6u);
    // The surviving new edge moves down to slot 5, so earlier edges are kept and the later repeats
    // removed.
    EXPECT_EQ(gEdges[5].a, 3u);
    testing::internal::CaptureStderr();
    qvx7_RemoveDuplicateEdges();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Deleted 0 duplicate edges.\n");
}

TEST_F(MeshRepair, DoublesGoAndFacingsSpreadFromTheSelection)
{
    MakeTwoTriangles();
    // Triangle 1 is turned so that it disagrees with triangle 0 across side 1-2.
    qvx7_InvertTrigFacing(&gTriangles[1]);  // opposite winding across the shared edge
    qvx7_NewTriangle(2, 1, 0);                // the first again, other winding
    for (uint32_t t = 0; t < gNumTriangles; t++) {  // the centroids the frame would have stored
        MeshTriangle &tri = gTriangles[t];
        for (int k = 0; k < 3; k++) {
            const MeshVertex &p = gVertices[tri.vertices[k]];
            tri.centroid[0] += p.x / 3, tri.centroid[1] += p.y / 3, tri.centroid[2] += p.z / 3;
        }
    }
    // Selecting 0, 1 and 2 makes triangle 0 and its double fully selected, so they seed the
    // facing.
    gVertices[0].selected = gVertices[1].selected = gVertices[2].selected = 1;
    qvx7_RemoveDoubleSidedFacesAndFixFacings();
    ASSERT_EQ(gNumTriangles, 2u);
    // The remaining neighbour has been turned to agree with the seed.
    EXPECT_NEAR(gTriangles[0].faceNormal[1], gTriangles[1].faceNormal[1], 1e-6);

    // A degenerate triangle touching another in three corner pairs is no double of it.
    ResetMesh();
    AddVerticesInPlaneY0({{0, 0}, {1, 0}, {0, 1}});
    qvx7_NewTriangle(0, 0, 1);
    qvx7_NewTriangle(0, 1, 2);
    qvx7_RemoveDoubleSidedFacesAndFixFacings();
    EXPECT_EQ(gNumTriangles, 2u);
}

TEST_F(MeshRepair, DoublesAndFacingsAsTheFirstPassByPassRepairLeftThem)
{
    // Each seed is replayed twice. The reference repair runs first, its result is kept, then the
    // same tangle is rebuilt for the repair under test.
    for (uint32_t seed = 1; seed <= 400; seed++) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        MakeTangle(random);
        first_repair::Run();
        const std::vector<MeshTriangle> expected = Triangles();
        // Reseeding is needed so that the second MakeTangle draws exactly the same numbers.
        random.seed(seed);
        MakeTangle(random);
        qvx7_RemoveDoubleSidedFacesAndFixFacings();
        ASSERT_EQ(gNumTriangles, expected.size());
        for (uint32_t t = 0; t < gNumTriangles; t++) {
            const MeshTriangle &got = gTriangles[t], &want = expected[t];
            // Exact equality of corners, u, v and normals requires the same survivor of each
            // double, with the same corner order, at the same index.
            EXPECT_TRUE(std::equal(got.vertices, got.vertices + 3, want.vertices)) << "triangle " << t;
            EXPECT_TRUE(std::equal(got.u, got.u + 3, want.u) && std::equal(got.v, got.v + 3, want.v));
            EXPECT_TRUE(std::equal(got.faceNormal, got.faceNormal + 3, want.faceNormal));
            EXPECT_EQ(got.drawn, want.drawn) << "triangle " << t;
        }
    }
}

// The terrain of the issue, 32,258 triangles, every one turned the wrong way but one, and a doubled
// one: the repair visits each triangle's neighbours once, where the pass-by-pass one took seconds (and
// more than the test's time under the sanitizers).
TEST_F(MeshRepair, TerrainOf32kTrianglesIsRepairedWhole)
{
    // 127 by 127 cells with two triangles each gives 32,258 triangles.
    MakeGrid(127);
    const uint32_t grid = gNumTriangles;
    for (uint32_t t = 0; t < grid; t++) {
        MeshTriangle &tri = gTriangles[t];
        for (int k = 0; k < 3; k++) {
            const MeshVertex &p = gVertices[tri.vertices[k]];
            tri.centroid[0] += p.x / 3, tri.centroid[2] += p.z / 3;
        }
        // All but the middle triangle are turned over; the middle one stays as the seed.
        if (t != grid / 2) qvx7_InvertTrigFacing(&tri);
    }
    // Copies are taken before qvx7_NewTriangle, which may move the array.
    const MeshTriangle doubled = gTriangles[100], middle = gTriangles[grid / 2];
    qvx7_NewTriangle(doubled.vertices[2], doubled.vertices[1], doubled.vertices[0]);
    // Selecting the middle triangle's corners makes it the only fully selected triangle, so every
    // facing must spread from it.
    SelectVertices({middle.vertices[0], middle.vertices[1], middle.vertices[2]});
    qvx7_RemoveDoubleSidedFacesAndFixFacings();
    ASSERT_EQ(gNumTriangles, grid);
    for (uint32_t t = 0; t < gNumTriangles; t++) {
        ASSERT_TRUE(gTriangles[t].drawn) << "triangle " << t;
        // Every triangle must have been reached and turned to match the upward-facing seed.
        ASSERT_GT(gTriangles[t].faceNormal[1], 0.99f) << "triangle " << t;
    }
}

TEST_F(MeshRepair, SelectUnclosedEdgesFindsTheFirstEdgeOfThreeTriangles)
{
    MakeTwoTriangles();
    qvx7_SelectUnclosedEdges();
    // Two triangles sharing side 1-2 have no side used by more than two triangles, so nothing is
    // selected.
    for (uint32_t i = 0; i < gNumVertices; i++) EXPECT_FALSE(gVertices[i].selected);
    qvx7_NewVertex(1, 1, 1);
    // Side 1-2 now belongs to three triangles, and only its ends are expected to be selected.
    qvx7_NewTriangle(1, 2, 4);
    qvx7_SelectUnclosedEdges();
    EXPECT_TRUE(gVertices[1].selected && gVertices[2].selected);
    EXPECT_FALSE(gVertices[0].selected || gVertices[3].selected || gVertices[4].selected);
}

TEST_F(MeshRepair, IsolatedTrianglesGetTheirOwnVertices)
{
    MakeTwoTriangles();
    gVertices[1].selected = 1;
    snprintf(gVertices[1].boneCode, sizeof gVertices[1].boneCode, "ARM1");
    gVertices[1].u = 0.5f;
    qvx7_IsolatedTriangles();
    // Each of the 2 triangles gets 3 corners of its own: 4 + 6 = 10 vertices.
    EXPECT_EQ(gNumVertices, 10u);
    EXPECT_EQ(gNumEdges, 6u);
    EXPECT_EQ(gTriangles[0].vertices[2], 6u);  // the corner that was vertex 1
    const MeshVertex &copy = gVertices[6];
    EXPECT_FLOAT_EQ(copy.x, 2.0f);
    EXPECT_TRUE(copy.selected);
    EXPECT_STREQ(copy.boneCode, "ARM1");
    // Position, selection and bone code carry over to the copy, but u is expected back at 0.
    EXPECT_FLOAT_EQ(copy.u, 0.0f);
}

TEST_F(MeshRepair, WeldOfTwoFarPlacesStaysFinite)
{
    ResetMesh();
    // 3e38 + 3e38 exceeds the largest float, about 3.4e38. A sum halved afterward would be
    // infinite, so the expected exact 3e38 shows the midpoint is formed without overflowing.
    qvx7_NewVertex(3e38f, -3e38f, 1);
    qvx7_NewVertex(3e38f, -3e38f, 1);
    gVertices[0].selected = gVertices[1].selected = 1;
    qvx7_CombineSelectedMeshOverlaps_f(1);
    ASSERT_EQ(gNumVertices, 1u);
    EXPECT_EQ(gVertices[0].x, 3e38f);
    EXPECT_EQ(gVertices[0].y, -3e38f);
    EXPECT_EQ(gVertices[0].z, 1.0f);
}

TEST_F(MeshRepair, WeldJoinsCloseSelectedVerticesAtTheirMidpoint)
{
    const struct {
        const char *name;
        float distance;
        uint32_t vertices, triangles, edges;
    } rows[] = {
        {"distance 0 joins only equal positions; doubled edges stay", 0.0f, 4, 3, 6},
        {"a wider distance also joins an edge's ends, deleting it and its triangles", 2.0f, 3, 1, 4},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ResetMesh();
        MakeTwoTriangles();
        // Vertex 4 sits exactly on vertex 3, so a weld at distance 0 joins them.
        qvx7_NewVertex(2, 0, 2);  // on vertex 3
        qvx7_NewTriangle(4, 1, 2);
        qvx7_NewEdge(4, 1);
        gVertices[3].selected = gVertices[4].selected = 1;
        // At distance 2, selecting vertex 1 also lets it join vertex 3, which collapses an edge
        // and removes the triangles using it.
        if (row.distance > 0) gVertices[1].selected = 1;
        qvx7_CombineSelectedMeshOverlaps_f(row.distance);
        EXPECT_EQ(gNumVertices, row.vertices);
        EXPECT_EQ(gNumTriangles, row.triangles);
        EXPECT_EQ(gNumEdges, row.edges);
        // No surviving edge may join a vertex to itself.
        for (uint32_t e = 0; e < gNumEdges; e++) EXPECT_NE(gEdges[e].a, gEdges[e].b);
        for (uint32_t t = 0; t < gNumTriangles; t++)
            for (int k = 0; k < 3; k++) EXPECT_LT(gTriangles[t].vertices[k], gNumVertices);
    }
}

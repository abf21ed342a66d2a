// Tests of the topology edits: duplicate, extrude, mirror, grow the selection, hide and show, bones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "mesh/mesh_extrude.h"
#include "mesh/mesh_globals.h"
#include "mesh/mesh_pair_key.h"
#include "mesh/mesh_primitives.h"
#include "mesh/mesh_select.h"
#include "mesh/mesh_topology.h"
#include "mesh_fixtures.h"
#include "runtime/math/math_vector.h"
#include "runtime/app_globals.h"
#include "support/editor_command.h"

// Each test starts from an empty mesh.
class MeshTopology : public ::testing::Test {
  protected:
    void SetUp() override { ResetMesh(); }
};

TEST_F(MeshTopology, DuplicatingCopiesTheSelectionWithItsEdgesTrianglesAndGroups)
{
    MakeTwoTriangles();
    qvx7_CreateMG("g");
    qvx7_AddVertexToMG(0, 2);
    gTriangles[0].material = 3;
    SelectVertices({0, 1, 2});
    qvx7_DuplicateVertices();
    // Three selected vertices are copied to indices 4 to 6. Only triangle 0 is fully selected, so
    // one triangle is copied, and the three edges among 0, 1 and 2 are copied too, for 8 edges.
    ASSERT_EQ(gNumVertices, 7u);
    EXPECT_EQ(gNumEdges, 8u);
    ASSERT_EQ(gNumTriangles, 3u);
    const MeshTriangle &copy = gTriangles[2];
    // Copies are numbered in source order (0 to 4, 1 to 5, 2 to 6), so (0, 2, 1) becomes (4, 6,
    // 5).
    EXPECT_EQ(copy.vertices[0], 4u);  // copies of 0, 2, 1 in order of their sources
    EXPECT_EQ(copy.vertices[1], 6u);
    EXPECT_EQ(copy.vertices[2], 5u);
    EXPECT_EQ(copy.material, 3u);
    EXPECT_EQ(gVertices[6].x, gVertices[2].x);
    EXPECT_EQ(gVertices[6].z, gVertices[2].z);
    EXPECT_EQ(gMGs[0].numVertices, 2u);
    for (uint32_t i = 0; i < gNumVertices; i++) {
        // The selection moves to the copies, and each vertex's index field equals its slot.
        EXPECT_EQ(gVertices[i].selected, i >= 4) << i;
        EXPECT_EQ(gVertices[i].index, i);
    }
}

TEST_F(MeshTopology, ExtrudingOneTriangleMakesACapWallsSideEdgesAndDiagonals)
{
    MakeTwoTriangles();  // triangle 0 is (0, 2, 1), facing +y
    SelectVertices({0, 1, 2});
    qvx7_ExtrudeSelection(1.0f, true);
    ASSERT_EQ(gNumVertices, 7u);
    for (uint32_t v = 4; v < 7; v++) EXPECT_EQ(gVertices[v].y, 1.0f);
    // One cap and two walls on each of the three sides.
    EXPECT_EQ(gNumTriangles, 2u + 1u + 6u);
    // Five old edges, 3 cap edges, 3 edges from the old corners to the new ones, and 3 wall
    // diagonals.
    EXPECT_EQ(gNumEdges, 5u + 3u + 3u + 3u);
    EXPECT_EQ(CountSelected(), 3);
    for (uint32_t v = 4; v < 7; v++) EXPECT_TRUE(gVertices[v].selected);

    // Away from the middle of the slab: the cap faces up, the extruded triangle down, walls outward.
    EXPECT_EQ(gTriangles[2].faceNormal[1], 1.0f);
    // With the away flag set, the extruded triangle is turned to face down, out of the slab.
    EXPECT_EQ(gTriangles[0].faceNormal[1], -1.0f);
    for (uint32_t t = 3; t < gNumTriangles; t++) {
        const MeshTriangle &wall = gTriangles[t];
        float cx = 0, cz = 0;
        for (uint32_t c : wall.vertices) cx += gVertices[c].x / 3, cz += gVertices[c].z / 3;
        float mx = 2.0f / 3, mz = 2.0f / 3;  // the extruded triangle's centroid
        // A wall faces outward when its horizontal normal points from the slab's centroid (2/3,
        // 2/3) toward the wall's own centroid.
        EXPECT_GT(wall.faceNormal[0] * (cx - mx) + wall.faceNormal[2] * (cz - mz), 0.0f) << "wall " << t;
    }
}

TEST_F(MeshTopology, ExtrudingAdjacentTrianglesMakesNoWallAlongTheSharedSide)
{
    MakeTwoTriangles();
    SelectAll();
    qvx7_ExtrudeSelection(2.0f, false);
    EXPECT_EQ(gNumVertices, 8u);
    // Walls go only on the four outer sides; side 1-2 is shared by two selected triangles and gets
    // none.
    EXPECT_EQ(gNumTriangles, 2u + 2u + 8u);  // two caps, two walls on each of the four border sides
    EXPECT_EQ(TrianglesOnSide(1, 2), 2);      // only the two extruded triangles keep the shared side
}

TEST_F(MeshTopology, ExtrudingReusesVerticesAtTheTargetsAndDoesNothingByZero)
{
    MakeTwoTriangles();
    SelectVertices({0, 1, 2});
    // Distance 0 adds nothing.
    qvx7_ExtrudeSelection(0.0f, true);
    EXPECT_EQ(gNumTriangles, 2u);
    SelectVertices({3});
    qvx7_ExtrudeSelection(1.0f, true);  // no fully selected triangle
    EXPECT_EQ(gNumTriangles, 2u);
    EXPECT_FALSE(gSendUpdateMeshEvent);

    SelectVertices({0, 1, 2});
    // Each target lies within 0.001 of its own corner, so existing vertices are reused. No vertex
    // is new, and the selection, which moves to new vertices, ends empty.
    qvx7_ExtrudeSelection(0.0005f, true);  // every target within 0.001 of its own corner
    EXPECT_EQ(gNumVertices, 4u);
    EXPECT_EQ(gNumTriangles, 2u + 1u);  // the cap lies on the triangle and shares all its sides: no walls
    EXPECT_EQ(CountSelected(), 0);
}

// An extrusion that would make a point that is not finite is refused whole, with a console line: such
// a vertex could be neither drawn nor saved. Rows: what, a first distance (taken), then the refused one.
TEST_F(MeshTopology, ExtrudingBeyondTheRangeOfNumbersIsRefused)
{
    // Static, so the capture-free lambda can reach it.
    static std::vector<std::string> said;
    toConsole = [](const char *text) { said.emplace_back(text); };
    const struct {
        const char *what;
        float first, refused;
    } rows[] = {
        {"not a number", 1.0f, NAN},
        {"infinity", 1.0f, INFINITY},
        {"minus infinity", 1.0f, -INFINITY},
        {"past the largest float", 3e38f, 3e38f},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        ResetMesh();
        said.clear();
        MakeTwoTriangles();
        SelectVertices({0, 1, 2});
        // The first extrusion is kept, so the refused one starts from a mesh with a cap. In the
        // last row the cap sits near y = 3e38, and a second 3e38 would pass the largest float.
        qvx7_ExtrudeSelection(row.first, true);
        const uint32_t vertices = gNumVertices, triangles = gNumTriangles, edges = gNumEdges;
        qvx7_ExtrudeSelection(row.refused, true);
        EXPECT_EQ(gNumVertices, vertices);
        EXPECT_EQ(gNumTriangles, triangles);
        EXPECT_EQ(gNumEdges, edges);
        for (uint32_t v = 0; v < gNumVertices; v++)
            EXPECT_TRUE(std::isfinite(gVertices[v].x) && std::isfinite(gVertices[v].y) && std::isfinite(gVertices[v].z)) << v;
        // Exactly one console line, which also shows the refusal happens once and not per vertex.
        EXPECT_EQ(said, std::vector<std::string>{"-- Not extruded: the distance would take a vertex beyond the range of numbers"});
    }
    // Cleared, so later tests do not write into said.
    toConsole = nullptr;
}

TEST_F(MeshTopology, ExtrudingAGridPatchGivesAClosedSlab)
{
    MakeGrid(4);
    SelectAll();
    qvx7_ExtrudeSelection(1.0f, true);
    EXPECT_EQ(gNumVertices, 50u);
    // A 4 by 4 grid has 25 vertices and 32 triangles. Extrusion doubles both, and each of the 16
    // border sides gets 2 walls.
    EXPECT_EQ(gNumTriangles, 32u + 32u + 16u * 2u);
    // Every side of the closed slab is shared by exactly two triangles.
    for (uint32_t e = 0; e < gNumEdges; e++) {
        int users = TrianglesOnSide(gEdges[e].a, gEdges[e].b);
        EXPECT_EQ(users, 2) << "edge " << gEdges[e].a << "-" << gEdges[e].b;
    }
}

// The extrusion as the linear scans answer it: the first visible vertex near each moved corner, any
// edge with the same ends, the border sides by qvx7_TriangleBorderCheck.
static void ExtrudeByScans(float distance, bool away)
{
    // Taken before any triangle is added, so new triangles are never extruded in the same call.
    std::vector<uint8_t> selected(gNumTriangles);
    Vector3 n = {0, 0, 0};
    for (uint32_t t = 0; t < gNumTriangles; t++) {
        selected[t] = qvx7_TriangleFullySelected(gTriangles[t]);
        // The offset follows the sum of the selected normals, normalized, so all moved corners
        // move together.
        if (selected[t]) n.x += gTriangles[t].faceNormal[0], n.y += gTriangles[t].faceNormal[1], n.z += gTriangles[t].faceNormal[2];
    }
    // Returns before any vertex is made, as qvx7_ExtrudeSelection does for zero distance or no
    // full selection.
    if (distance == 0.0f || std::find(selected.begin(), selected.end(), 1) == selected.end()) return;
    qvx7_Normalize(&n);
    const Vector3 offset = {n.x * distance, n.y * distance, n.z * distance};
    const uint32_t v0 = gNumVertices, t0 = gNumTriangles;
    // Remembers each old corner's moved vertex, so a corner shared by several selected triangles
    // moves once.
    std::vector<int64_t> partners(v0, -1);
    auto partnerOf = [&](uint32_t corner) {
        if (corner < v0 && partners[corner] >= 0) return (uint32_t)partners[corner];
        const MeshVertex &v = gVertices[corner];
        const float x = v.x + offset.x, y = v.y + offset.y, z = v.z + offset.z;
        // Reuses an existing vertex within 0.001 of the target before making a new one.
        int32_t found = qvx7_VertexLikeThis(x, y, z, 0.001f);
        if (found < 0) {
            found = (int32_t)qvx7_NewVertex(x, y, z);
            // A new vertex takes the bone code of the corner it came from.
            memcpy(gVertices[found].boneCode, gVertices[corner].boneCode, sizeof(BoneCode));
        }
        if (corner < v0) partners[corner] = found;
        return (uint32_t)found;
    };
    // Adds an edge only when no existing edge has the same pair key.
    auto edge = [](uint32_t p, uint32_t q) {
        for (uint32_t e = 0; e < gNumEdges; e++)
            if (qvx7_VertexPairKey(gEdges[e].a, gEdges[e].b) == qvx7_VertexPairKey(p, q)) return;
        qvx7_NewEdge(p, q);
    };
    for (uint32_t ti = 0; ti < t0; ti++) {
        if (!selected[ti]) continue;
        // Copied by value, because appending triangles may move the array.
        const MeshTriangle t = gTriangles[ti];
        const uint32_t a = t.vertices[0], b = t.vertices[1], c = t.vertices[2];
        const uint32_t a2 = partnerOf(a), b2 = partnerOf(b), c2 = partnerOf(c);
        edge(a2, b2), edge(a2, c2), edge(c2, b2);
        const MeshVertex &va = gVertices[a], &vb = gVertices[b], &vc = gVertices[c];
        // The centroid moved halfway along the offset: a point inside the slab from which the cap,
        // walls and old triangle are faced.
        const Vector3 f = {(va.x + vb.x + vc.x) / 3.0f + offset.x / 2.0f, (va.y + vb.y + vc.y) / 3.0f + offset.y / 2.0f,
                           (va.z + vb.z + vc.z) / 3.0f + offset.z / 2.0f};
        auto copy = [&](uint32_t p, uint32_t q, uint32_t r) {
            MeshTriangle record = t;
            record.vertices[0] = p, record.vertices[1] = q, record.vertices[2] = r;
            // The record starts as a copy of t, so new triangles keep its other fields.
            const uint32_t made = qvx7_AppendTriangleCopy(record);
            qvx7_FixTriangleFacing(&gTriangles[made], f.x, f.y, f.z, away);
        };
        copy(a2, b2, c2);
        uint8_t ab, ac, bc;
        // Walls and side edges are made only for the sides this check flags.
        qvx7_TriangleBorderCheck(&gTriangles[ti], &ab, &ac, &bc);
        // A corner gets a side edge when either side through it is flagged.
        if (ab || ac) edge(a, a2);
        if (ab || bc) edge(b, b2);
        if (ac || bc) edge(c, c2);
        // Diagonals match the wall splits: side ab makes (a, b, a2) and (b, a2, b2), which share
        // b-a2.
        if (ab) edge(b, a2);
        if (bc) edge(c, b2);
        if (ac) edge(a, c2);
        if (ab) copy(a, b, a2), copy(b, a2, b2);
        if (bc) copy(b, c, b2), copy(c, c2, b2);
        if (ac) copy(a, c, c2), copy(a, a2, c2);
        // The old triangle is turned last, to face the opposite way from the cap.
        qvx7_FixTriangleFacing(&gTriangles[ti], f.x, f.y, f.z, away);
    }
    // The selection moves to the vertices made by this call; if all were reused, nothing stays
    // selected.
    for (uint32_t i = 0; i < gNumVertices; i++) gVertices[i].selected = i >= v0;
}

struct MeshCopy {
    std::vector<MeshVertex> vertices;
    std::vector<MeshEdge> edges;
    std::vector<MeshTriangle> triangles;
};

static MeshCopy CopyOfMesh()
{
    return {std::vector<MeshVertex>(gVertices, gVertices + gNumVertices), std::vector<MeshEdge>(gEdges, gEdges + gNumEdges),
            std::vector<MeshTriangle>(gTriangles, gTriangles + gNumTriangles)};
}

// Rebuilds through the same creation calls in index order, so every vertex, edge and triangle
// returns to its old slot. Of each vertex, only position, selection and visibility are kept.
static void RestoreMesh(const MeshCopy &copy)
{
    ResetMesh();
    for (const MeshVertex &v : copy.vertices) {
        const uint32_t n = qvx7_NewVertex(v.x, v.y, v.z);
        gVertices[n].selected = v.selected;
        gVertices[n].visible = v.visible;
    }
    for (const MeshEdge &e : copy.edges) qvx7_NewEdge(e.a, e.b);
    for (const MeshTriangle &t : copy.triangles) qvx7_AppendTriangleCopy(t);
}

// Random meshes on a small lattice, most triangles lying in one layer so that the moved corners land on
// other lattice points (reused, some of them selected, so that new triangles share sides too), some
// repeating a corner or another triangle, some sides without an edge, some vertices hidden: the
// extrusion makes the same vertices, edges and triangles, in the same order, as the scans.
TEST_F(MeshTopology, ExtrudingAnswersAsTheLinearScans)
{
    // A fixed seed makes every round repeatable.
    std::mt19937 random(17);
    auto below = [&](uint32_t n) { return (uint32_t)(random() % n); };
    int extrusions = 0;
    for (int round = 0; round < 60; round++) {
        ResetMesh();
        for (int i = 0; i < 48; i++) {
            // 48 vertices form three layers of 4 by 4 lattice points, one unit apart in y.
            const uint32_t v = qvx7_NewVertex((float)(i % 4), (float)(i / 16), (float)(i / 4 % 4));
            // About three in four vertices are selected and nine in ten visible.
            gVertices[v].selected = below(4) != 0;
            gVertices[v].visible = below(10) != 0;
        }
        for (int i = 0; i < 40; i++) {
            const uint32_t layer = below(3) * 16, a = layer + below(16);
            // c lies in the same layer seven times in eight; otherwise it may be anywhere.
            uint32_t b = layer + below(16), c = below(8) ? layer + below(16) : below(48);
            // One in twelve repeats a corner.
            if (below(12) == 0) b = a;
            const uint32_t t = qvx7_NewTriangle(a, b, c);
            // One in ten is doubled.
            if (below(10) == 0) qvx7_AppendTriangleCopy(gTriangles[t]);
            // Each side gets an edge two times in three.
            if (below(3)) qvx7_NewEdge(a, b);
            if (below(3)) qvx7_NewEdge(b, c);
            if (below(3)) qvx7_NewEdge(c, a);
        }
        const MeshCopy before = CopyOfMesh();
        // Rounds not divisible by 3 move by 1, onto other lattice points; the rest move by 0.7,
        // between them.
        const float distance = round % 3 ? 1.0f : 0.7f;
        const bool away = round % 2;
        ExtrudeByScans(distance, away);
        const MeshCopy expected = CopyOfMesh();
        RestoreMesh(before);
        qvx7_ExtrudeSelection(distance, away);
        // Counts the rounds that really extruded.
        extrusions += gNumTriangles > before.triangles.size();
        ASSERT_EQ(gNumVertices, expected.vertices.size()) << round;
        ASSERT_EQ(gNumEdges, expected.edges.size()) << round;
        ASSERT_EQ(gNumTriangles, expected.triangles.size()) << round;
        for (uint32_t i = 0; i < gNumVertices; i++) {
            const MeshVertex &v = gVertices[i], &w = expected.vertices[i];
            ASSERT_TRUE(v.x == w.x && v.y == w.y && v.z == w.z && v.selected == w.selected) << round << " vertex " << i;
        }
        for (uint32_t e = 0; e < gNumEdges; e++)
            ASSERT_TRUE(gEdges[e].a == expected.edges[e].a && gEdges[e].b == expected.edges[e].b) << round << " edge " << e;
        for (uint32_t t = 0; t < gNumTriangles; t++)
            ASSERT_EQ(0, memcmp(gTriangles[t].vertices, expected.triangles[t].vertices, sizeof gTriangles[t].vertices))
                << round << " triangle " << t;
    }
    // More than 40 of the 60 rounds must extrude, so the comparison is not met by doing nothing.
    EXPECT_GT(extrusions, 40);
}

TEST_F(MeshTopology, MirroringReflectsThroughTheBoxCentreAndAlwaysInverts)
{
    qvx7_NewVertex(1, 0, 0);
    qvx7_NewVertex(3, 0, 1);
    qvx7_NewVertex(5, 0, 0);
    qvx7_NewTriangle(0, 1, 2);
    SelectAll();
    float ny = gTriangles[0].faceNormal[1];
    // Mirroring in x reflects through the box centre at x = 3, taking 1, 3 and 5 to 5, 3 and 1.
    qvx7_MirrorSelection(true, false, false);
    EXPECT_EQ(gVertices[0].x, 5.0f);
    EXPECT_EQ(gVertices[1].x, 3.0f);
    EXPECT_EQ(gVertices[2].x, 1.0f);
    // Reflection reverses the winding, and the inversion that always follows turns the normal
    // back.
    EXPECT_EQ(gTriangles[0].faceNormal[1], ny);  // reflected, then turned back over
    qvx7_MirrorSelection(false, false, false);
    // With no axis reflected, only the inversion happens, so the normal flips.
    EXPECT_EQ(gTriangles[0].faceNormal[1], -ny);
}

TEST_F(MeshTopology, GrowingTheSelectionStopsAtHiddenVertices)
{
    MakeCube();
    SelectVertices({0});
    qvx7_SelectConnected();
    // All 8 cube corners are reached from vertex 0.
    EXPECT_EQ(CountSelected(), 8);

    ResetMesh();
    MakeGrid(1);  // 0 1 / 2 3 with the diagonal 2-1
    qvx7_NewVertex(9, 0, 9);
    qvx7_NewEdge(3, 4);
    // Hiding vertex 3 blocks the only path to vertex 4, so growing from 0 reaches 0, 1 and 2.
    gVertices[3].visible = 0;
    SelectVertices({0});
    qvx7_SelectConnected();
    EXPECT_EQ(CountSelected(), 3);
    EXPECT_FALSE(gVertices[3].selected || gVertices[4].selected);
}

TEST_F(MeshTopology, HidingAndShowingTheSelection)
{
    MakeCube();
    SelectVertices({0});
    qvx7_MakeInvisible();
    EXPECT_FALSE(gVertices[0].visible || gVertices[0].selected);
    int hiddenTriangles = 0;
    for (uint32_t t = 0; t < gNumTriangles; t++) hiddenTriangles += !gTriangles[t].visible;
    // Six of the cube's triangles touch corner 0.
    EXPECT_EQ(hiddenTriangles, 6);
    qvx7_ShowAll();
    for (uint32_t t = 0; t < gNumTriangles; t++) EXPECT_TRUE(gTriangles[t].visible);
    for (uint32_t e = 0; e < gNumEdges; e++) EXPECT_TRUE(gEdges[e].visible);
    EXPECT_TRUE(gVertices[0].visible);
    // Showing restores visibility but not the selection that hiding dropped.
    EXPECT_FALSE(gVertices[0].selected);
    EXPECT_FALSE(gSendUpdateMeshEvent);

    SelectVertices({0, 1, 2, 3});
    qvx7_MakeInvisible2(true);
    EXPECT_TRUE(gTriangles[0].hidden && gTriangles[1].hidden);
    EXPECT_FALSE(gTriangles[2].hidden);
}

TEST_F(MeshTopology, FacingTheSelectionTowardAPointOrAwayFromTheCamera)
{
    MakeCube();
    SelectAll();
    // Toward the centre means inward, so triangle 0's normal is expected at +1 in z.
    RunEditorCommand("qvx7_MeshSetFacing_b3f(false, 0.5, 0.5, 0.5)");  // all toward the centre: inward
    EXPECT_TRUE(gSendUpdateMeshEvent);
    EXPECT_EQ(gTriangles[0].faceNormal[2], 1.0f);
    gPlayerPos[0] = Vector3{0.5f, 0.5f, 0.5f};
    // With the camera at the centre, facing away from it turns triangle 0 outward.
    qvx7_FaceAway();
    EXPECT_EQ(gTriangles[0].faceNormal[2], -1.0f);

    qvx7_SetFacePos_b3f(true, 1, 2, 3);
    EXPECT_EQ(gFaceOut, 1);
    EXPECT_EQ(gFacePos.z, 3.0f);
}

// Marks v as a joint with the given code and parent code, each cut to fit BoneCode.
static void MakeJoint(uint32_t v, const char *code, const char *parent)
{
    gVertices[v].isBoneJoint = 1;
    snprintf(gVertices[v].boneCode, sizeof(BoneCode), "%s", code);
    snprintf(gVertices[v].parentBoneCode, sizeof(BoneCode), "%s", parent);
}

TEST_F(MeshTopology, SelectingABoneAndItsSubBonesEndsOnACycleOfCodes)
{
    for (int i = 0; i < 6; i++) qvx7_NewVertex((float)i, 0, 0);
    MakeJoint(0, "arm1", "None");
    MakeJoint(1, "hand", "arm1");
    MakeJoint(2, "fing", "hand");
    MakeJoint(3, "loop", "loop");  // its own parent
    MakeJoint(4, "arm1", "fing");  // a cycle back to the start
    snprintf(gVertices[5].boneCode, sizeof(BoneCode), "%s", "hand");
    qvx7_SelectOfBoneAndSubBones("hand");
    // From "hand": vertices 1 and 5 carry "hand", vertex 2's parent is "hand", vertex 4's parent
    // is "fing", and vertex 0 shares code "arm1". That makes 5, and the search ends despite the
    // cycle back to "arm1".
    EXPECT_EQ(CountSelected(), 5);  // hand, fing below it, arm1 below fing: all but the joint of "loop"
    EXPECT_FALSE(gVertices[3].selected);
    SelectVertices({});
    qvx7_SelectOfBoneAndSubBones("loop");
    // A joint that is its own parent selects only itself.
    EXPECT_EQ(CountSelected(), 1);
}

TEST_F(MeshTopology, SelectingABoneReplacesTheSelection)
{
    for (int i = 0; i < 4; i++) qvx7_NewVertex((float)i, 0, 0);
    MakeJoint(1, "leg1", "None");
    snprintf(gVertices[2].boneCode, sizeof(BoneCode), "%s", "leg1");
    SelectVertices({0, 3});
    qvx7_SelectOfBone("leg1");
    // Vertices 0 and 3 lose their selection; only the joint and the vertex carrying its code are
    // selected.
    EXPECT_EQ(CountSelected(), 2);
    EXPECT_TRUE(gVertices[1].selected && gVertices[2].selected);
}

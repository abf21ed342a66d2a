// The release actions of the mesh tools: placing vertices, building triangles, splitting edges and
// cutting, each clicked at a fed mouse position over a small mesh.
#include <functional>
#include <vector>

#include "mesh/mesh_undo.h"
#include "mouse_fixture.h"
#include "runtime/app_globals.h"

namespace {

using MeshToolsTest = MouseTest;

// A quad from (0, 0) to (4, 4) on z = 0 facing the view: triangles (0, 1, 2) and (0, 2, 3), four
// sides and the diagonal 0-2; vertex 0 selected.
static void Quad()
{
    // ResetMesh runs before each case's setUp, so this vertex is index 0; edge split and cut act
    // between the selection and the clicked vertex, so its selection is what those cases use.
    gVertices[qvx7_NewVertex(0, 0, 0)].selected = 1;
    qvx7_NewVertex(4, 0, 0);
    qvx7_NewVertex(4, 4, 0);
    qvx7_NewVertex(0, 4, 0);
    // Both triangles list the diagonal 0-2, so the mesh has five distinct edges, as the Shift
    // cases expect; a click at (4, 4) lands on vertex 2, the diagonal's far end from the selected
    // vertex.
    AddTriangleWithEdges(0, 1, 2);
    AddTriangleWithEdges(0, 2, 3);
}

// Each case starts from the same fresh state, gets one click at its point, and is then checked.
TEST_F(MeshToolsTest, EachToolsClickChangesTheMeshAsItShould)
{
    using Ids = std::vector<uint32_t>;
    // The tool field is the levelingTool value, which the case names tie to a tool: 3 places
    // vertices, 1 builds triangles, 4 splits edges and 5 cuts.
    const struct {
        const char *name;
        int tool;
        std::function<void()> setUp;
        // These are world coordinates, turned into pixels by PixelH and PixelV: for example (5, 5)
        // becomes pixel (150, 50).
        float x, y;   // where the click lands
        bool shift;
        std::function<void()> check;
    } cases[] = {
        {"placement on the plane places one selected vertex", 3, [] {}, 5, 5, false, [] {
             ASSERT_EQ(gNumVertices, 1u);
             EXPECT_NEAR(gVertices[0].x, 5, 0.1);
             EXPECT_NEAR(gVertices[0].y, 5, 0.1);
             EXPECT_NEAR(gVertices[0].z, 0, 1e-4);
             EXPECT_TRUE(gVertices[0].selected && gVertices[0].newestPlaced);
         }},
        {"placement snaps to the grid", 3, [] { gAutoSnapPolys = 1; gSnapSize = 4; }, 5.3f, 2.9f, false, [] {
             ASSERT_EQ(gNumVertices, 1u);
             // With a snap size of 4, both 5.3 and 2.9 end on 4, the nearest multiple.
             EXPECT_EQ(gVertices[0].x, 4);
             EXPECT_EQ(gVertices[0].y, 4);
         }},
        {"a placed vertex is one undo step", 3, [] { Vertex(0, 0, 0, true); }, 5, 5, false, [] {
             ASSERT_EQ(gNumVertices, 2u);
             // The undo takes the placed vertex away and leaves vertex 0 as the only selected one.
             qvx7_MeshUndo();
             EXPECT_EQ(gNumVertices, 1u);
             EXPECT_EQ(Selected(), (Ids{0}));
         }},
        {"placement with the plane seen edge-on changes nothing", 3, [] { gCurrentPlacementPlane = 0; }, 5, 5, false,
         [] { EXPECT_EQ(gNumVertices, 0u); }},
        {"placement on a vertex adds it to the selection", 3, [] { Vertex(0, 0, 0, true); Vertex(5, 5, 0); }, 5, 5, false, [] {
             EXPECT_EQ(gNumVertices, 2u);
             EXPECT_EQ(Selected(), (Ids{0, 1}));
         }},
        {"a vertex behind a triangle wins while points are drawn over the mesh", 3, [] {
             Vertex(-5, -5, 1); Vertex(5, -5, 1); Vertex(0, 5, 1);
             AddTriangleWithEdges(0, 1, 2);
             // The eye looks along -z from positive z, so this vertex at z = -1 lies behind the
             // triangle at z = 1 and under its covered area.
             Vertex(0, 0, -1);
         }, 0, 0, false, [] {
             EXPECT_EQ(gNumVertices, 4u);
             EXPECT_EQ(Selected(), (Ids{3}));
         }},
        {"with depth-tested points a new vertex goes on the triangle in front", 3, [] {
             // With points depth-tested, the triangle hides vertex 3, so the click makes a new
             // vertex, index 4, on the triangle's surface at z = 1.
             pointsHaveZBuffer = 1;
             Vertex(-5, -5, 1); Vertex(5, -5, 1); Vertex(0, 5, 1);
             AddTriangleWithEdges(0, 1, 2);
             Vertex(0, 0, -1);
         }, 0, 0, false, [] {
             ASSERT_EQ(gNumVertices, 5u);
             EXPECT_NEAR(gVertices[4].z, 1, 1e-4);
             EXPECT_EQ(Selected(), (Ids{4}));
         }},
        {"triangle building with nothing selected places a vertex", 1, [] {}, 5, 5, false,
         [] { EXPECT_EQ(gNumVertices, 1u); EXPECT_EQ(gNumEdges, 0u); }},
        {"triangle building joins three joined vertices to a fourth with three facing triangles", 1, [] {
             Vertex(0, 0, 0, true); Vertex(4, 0, 0, true); Vertex(0, 4, 0, true); Vertex(4, 4, 0);
             // Vertices 0 to 2 are selected and joined in a loop; clicking vertex 3 adds three
             // edges to it (3 + 3 = 6) and three triangles, each with its normal toward +z.
             qvx7_NewEdge(0, 1); qvx7_NewEdge(1, 2); qvx7_NewEdge(2, 0);
         }, 4, 4, false, [] {
             EXPECT_EQ(gNumEdges, 6u);
             ASSERT_EQ(gNumTriangles, 3u);
             for (uint32_t t = 0; t < 3; t++) EXPECT_GT(gTriangles[t].faceNormal[2], 0.99f) << "triangle " << t;
             EXPECT_EQ(Selected(), (Ids{3}));
         }},
        {"triangle building turns its triangles to the viewer while the triangle array grows", 1, [] {
             Vertex(0, 0, 0, true); Vertex(4, 0, 0, true); Vertex(0, 4, 0, true); Vertex(4, 4, 0);
             qvx7_NewEdge(0, 1); qvx7_NewEdge(1, 2); qvx7_NewEdge(2, 0);
             // Fourteen records leave the start-up room of 16 full after the first new triangle.
             for (int t = 0; t < 14; t++) qvx7_NewTriangle(0, 1, 2);
         }, 4, 4, false, [] {
             // 14 filler records plus the three built triangles give 17, and indices 14 to 16 are
             // the new ones.
             ASSERT_EQ(gNumTriangles, 17u);
             for (uint32_t t = 14; t < 17; t++) EXPECT_GT(gTriangles[t].faceNormal[2], 0.99f) << "triangle " << t;
         }},
        {"triangle building over an existing edge makes nothing for it", 1, [] {
             // The clicked vertex is already joined to the selection, so only the selection moves
             // to it.
             Vertex(0, 0, 0, true); Vertex(4, 4, 0); qvx7_NewEdge(0, 1);
         }, 4, 4, false, [] {
             EXPECT_EQ(gNumEdges, 1u);
             EXPECT_EQ(gNumTriangles, 0u);
             EXPECT_EQ(Selected(), (Ids{1}));
         }},
        {"triangle building in empty space joins the selection to a new vertex", 1, [] { Vertex(0, 0, 0, true); }, 5, 5, false, [] {
             EXPECT_EQ(gNumVertices, 2u);
             EXPECT_EQ(gNumEdges, 1u);
             EXPECT_EQ(Selected(), (Ids{1}));
         }},
        {"edge split across a quad's diagonal splits both triangles", 4, Quad, 4, 4, false, [] {
             // Vertex 4 is the diagonal's midpoint (2, 2); the two triangles become four, and the
             // edge count goes 5 - 1 + 2 + 2 = 8.
             ASSERT_EQ(gNumVertices, 5u);
             EXPECT_NEAR(gVertices[4].x, 2, 1e-4);
             EXPECT_NEAR(gVertices[4].y, 2, 1e-4);
             EXPECT_EQ(gNumTriangles, 4u);
             EXPECT_EQ(gNumEdges, 8u) << "the diagonal gives way to two halves and two spokes";
             EXPECT_FALSE(qvx7_EdgeExists(0, 2));
             for (uint32_t t = 0; t < gNumTriangles; t++) EXPECT_GT(gTriangles[t].faceNormal[2], 0.99f) << "triangle " << t;
             EXPECT_EQ(Selected(), (Ids{2}));
         }},
        {"edge split with Shift only adds the clicked vertex", 4, Quad, 4, 4, true, [] {
             // With Shift, clicking vertex 2 only adds it to the selection, and the mesh stays as
             // it was.
             EXPECT_EQ(gNumVertices, 4u);
             EXPECT_EQ(gNumTriangles, 2u);
             EXPECT_EQ(Selected(), (Ids{0, 2}));
         }},
        {"cut with Shift only adds the clicked vertex", 5, Quad, 4, 4, true, [] {
             EXPECT_EQ(gNumEdges, 5u);
             EXPECT_EQ(gNumTriangles, 2u);
             EXPECT_EQ(Selected(), (Ids{0, 2}));
         }},
        {"cut deletes the edges and triangles joining the clicked vertex to the selection", 5, Quad, 4, 4, false, [] {
             // The cut removes the diagonal 0-2 joining the clicked vertex to the selected one,
             // which leaves 5 - 1 = 4 edges, and both triangles, since each uses it.
             EXPECT_EQ(gNumEdges, 4u);
             EXPECT_FALSE(qvx7_EdgeExists(0, 2));
             EXPECT_EQ(gNumTriangles, 0u);
             EXPECT_EQ(Selected(), (Ids{2}));
         }},
        {"cut in empty space deselects every vertex", 5, Quad, 8, 8, false, [] {
             // Nothing lies under (8, 8), so every edge stays.
             EXPECT_EQ(gNumEdges, 5u);
             EXPECT_EQ(Selected(), Ids{});
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case clears the mesh and resets the plane, snapping and depth testing, because
        // earlier cases change them.
        ResetMesh();
        gCurrentPlacementPlane = 1;
        gAutoSnapPolys = pointsHaveZBuffer = 0;
        levelingTool = c.tool;
        c.setUp();
        Click(PixelH(c.x), PixelV(c.y), c.shift);
        c.check();
        // Each click's release returns the press to the undecided state.
        EXPECT_EQ(gMouseDownMode, kPressUndecided);
    }
}

TEST_F(MeshToolsTest, PassesOutsideTheWindowDoNothingAndAReleaseThereStillEndsThePress)
{
    // Tool 2 is the vertex tool, whose press in empty space starts a selection rectangle.
    levelingTool = 2;
    gVertices[qvx7_NewVertex(5, 5, 0)].selected = 1;
    Hold(kWindow + 20, 50);          // outside: this pass decides nothing
    EXPECT_EQ(gMouseDownMode, kPressUndecided);
    EXPECT_EQ(Selected(), (std::vector<uint32_t>{0}));
    Hold(PixelH(-5), PixelV(-5));    // the first pass inside decides: empty space, a rectangle
    EXPECT_EQ(gMouseDownMode, kPressRectangle);

    // Switching to placement before the release checks that a release outside the window places
    // nothing but still ends the rectangle press.
    levelingTool = 3;
    Release(kWindow + 20, 50);
    EXPECT_EQ(gNumVertices, 1u) << "no placement outside the window";
    EXPECT_EQ(gMouseDownMode, kPressUndecided);
    EXPECT_EQ(gForcedViewport, -1);
}

}  // namespace

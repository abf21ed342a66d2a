// Tests of the selection transforms: moves with their undo rule, snapping, rotation, scalings, measures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "mesh/mesh_globals.h"
#include "mesh/mesh_grid.h"
#include "mesh_fixtures.h"
#include "runtime/app_globals.h"
#include "support/editor_command.h"

class MeshTransforms : public ::testing::Test {
  protected:
    void SetUp() override { ResetMesh(); }
};

TEST_F(MeshTransforms, ARunOfMovesSharesOneSnapshotAndMovesHiddenSelectedVertices)
{
    MakeCube();
    qvx7_MoveVertices(1, 0, 0);  // nothing selected: it moves nothing, so no run starts and no undo step
    EXPECT_EQ(gNumUndoVertices[0], 0u);
    EXPECT_FALSE(gMovedVertices || gMovedVerticesCheck);

    SelectVertices({1});
    gVertices[1].visible = 0;
    const float y = gVertices[1].y;
    qvx7_MoveVertices(0, 1, 0);  // the run's first move takes its snapshot
    EXPECT_TRUE(gSendUpdateMeshEvent);
    EXPECT_EQ(gNumUndoVertices[0], 8u);
    EXPECT_TRUE(gMovedVertices && gMovedVerticesCheck);
    qvx7_DeleteVertex(0);  // changes the mesh, but the run's snapshot stays
    qvx7_MoveVertices(0, 1, 0);
    EXPECT_EQ(gNumUndoVertices[0], 8u);
    EXPECT_EQ(gVertices[0].y, y + 2.0f);  // the former vertex 1, hidden and selected
    for (uint32_t t = 0; t < gNumTriangles; t++) {
        MeshTriangle copy = gTriangles[t];
        qvx7_RecomputeFaceNormal(&copy);
        EXPECT_EQ(copy.faceNormal[1], gTriangles[t].faceNormal[1]) << "stale face normal of triangle " << t;
    }

    gMovedVertices = 0;
    qvx7_MoveVertices(0, 1, 0);
    EXPECT_EQ(gNumUndoVertices[0], 7u);
}

// A run is compared with its snapshot when it ends: one that came back to where it began leaves the
// undo step before it, one that moved keeps its own.
TEST_F(MeshTransforms, ARunThatEndsWhereItBeganTakesNoUndoStep)
{
    const struct {
        const char *name;
        float back;
        uint32_t undoVertices;
    } rows[] = {
        {"there and back", -1.0f, 8u},
        {"up twice", 1.0f, 7u},
    };
    for (const auto &row : rows) {
        ResetMesh();
        MakeCube();
        qvx7_MakeMeshCopyForUndo();   // the last edit: a corner of the cube deleted
        qvx7_DeleteVertex(7);
        SelectVertices({1});
        const float y = gVertices[1].y;
        qvx7_MoveVertices(0, 1, 0);
        qvx7_MoveVertices(0, row.back, 0);
        qvx7_EndMoveRun();
        EXPECT_EQ(gNumUndoVertices[gCurrentUndoArrays], row.undoVertices) << row.name;
        qvx7_MeshUndo();
        EXPECT_EQ(gNumVertices, row.undoVertices) << row.name;
        EXPECT_EQ(gVertices[1].y, y) << row.name;
    }
}

TEST_F(MeshTransforms, SnappingRoundsToTheNearestMultipleTiesTowardZero)
{
    const struct { float value, step, snapped; } cases[] = {
        {2, 4, 0}, {-6, 4, -4}, {2.1f, 4, 4}, {-2.1f, 4, -4}, {7, 4, 8}, {0.26f, 0.1f, 0.3f},
        {-2.5f, 0, -2.5f},  // a step of 0 is no grid
        // A step finer than the float holds at the place: the value stays, bit for bit.
        {-5, 1e-38f, -5}, {3.4e38f, 0.5f, 3.4e38f}, {0.1f, 1e-20f, 0.1f}, {123456.789f, 1e-10f, 123456.789f},
        {-7.77e20f, 1e-3f, -7.77e20f}, {3.3e7f, 1e-9f, 3.3e7f}};
    for (const auto &c : cases)
        EXPECT_EQ(qvx7_RoundFloatInGridSystem(c.value, c.step), c.snapped) << c.value << " by " << c.step;

    qvx7_NewVertex(2, -6, 7);
    qvx7_NewVertex(2, -6, 7);
    gVertices[0].selected = 1;
    qvx7_AlignMesh();
    EXPECT_EQ(gVertices[0].x, 0.0f);
    EXPECT_EQ(gVertices[0].y, -4.0f);
    EXPECT_EQ(gVertices[0].z, 8.0f);
    EXPECT_EQ(gVertices[1].x, 2.0f);
    EXPECT_TRUE(gSendUpdateMeshEvent);
}

// The keypad, the vertex drags and the snap on a key's release move vertices without the editor
// commands' check: they hold the moved places to the same 1e6 themselves, whole or not at all.
TEST_F(MeshTransforms, MovesSnapsAndTurnsStopAtTheFarthestPlace)
{
    const struct {
        const char *name;
        float at;                   // where the selected vertex (and the one beside it) starts on x
        void (*change)(void);
        bool kept;
    } cases[] = {
        {"a nudge past the bound", 999980, [] { qvx7_MoveVertices(34, 0, 0); }, false},
        {"a drag past the bound", 0, [] { qvx7_MoveVerticesWithoutUndo(2.67e6f, 0, 0); }, false},
        {"a snap to a coarse step past the bound", 8e5f, [] { qvx7_AlignVertices(1.5e6f); }, false},
        {"a turn that carries it past the bound", 9e5f, [] { qvx7_RotateVertices(0, 0, 90, -9e5f, 0, 0); }, false},
        {"a nudge up to the bound", 999980, [] { qvx7_MoveVertices(20, 0, 0); }, true},
        {"a snap that leaves a far place from a file alone", 3e7f, [] { qvx7_AlignVertices(0.5f); }, true},
    };
    for (const auto &c : cases) {
        ResetMesh();
        qvx7_NewVertex(c.at, 1, 0);
        qvx7_NewVertex(0.3f, 0, 0);
        SelectAll();
        gMovedVertices = 0;
        const MeshVertex before = gVertices[0];
        c.change();
        const bool moved = gVertices[0].x != before.x || gVertices[0].y != before.y;
        if (c.kept) {
            EXPECT_TRUE(moved || gVertices[1].x != 0.3f) << c.name;
        } else {
            EXPECT_FALSE(moved) << c.name << ": now at " << gVertices[0].x << ", " << gVertices[0].y;
            EXPECT_EQ(gVertices[1].x, 0.3f) << c.name << ": made whole or not at all";
            EXPECT_EQ(gMovedVertices, 0) << c.name << ": no undo snapshot";
        }
    }
}

TEST_F(MeshTransforms, ScalingToExtentsKeepsZeroTargetsInProportion)
{
    const struct { float sx, sy, sz, ex, ey, ez; } cases[] = {
        {10, 0, 0, 10, 20, 40}, {0, 0, 0, 2, 4, 8}, {0, 2, 0, 1, 2, 4}, {1, 1, 1, 1, 1, 1}};
    for (const auto &c : cases) {
        ResetMesh();
        qvx7_NewVertex(0, 0, 0);
        qvx7_NewVertex(2, 4, 8);
        SelectAll();
        qvx7_ScaleSelectedMeshTo_3f(c.sx, c.sy, c.sz);
        EXPECT_FLOAT_EQ(gVertices[1].x - gVertices[0].x, c.ex);
        EXPECT_FLOAT_EQ(gVertices[1].y - gVertices[0].y, c.ey);
        EXPECT_FLOAT_EQ(gVertices[1].z - gVertices[0].z, c.ez);
        EXPECT_FLOAT_EQ(gVertices[0].x + gVertices[1].x, 2.0f);  // about the box centre
    }
    // A flat axis keeps its place.
    ResetMesh();
    qvx7_NewVertex(0, 3, 0);
    qvx7_NewVertex(2, 3, 2);
    SelectAll();
    qvx7_ScaleSelectionTo(4, 5, 4);
    EXPECT_EQ(gVertices[0].y, 3.0f);
    EXPECT_FLOAT_EQ(gVertices[1].x, 3.0f);
}

TEST_F(MeshTransforms, ScalingByPercentagesIsAboutTheCentreAndLeavesASingleVertex)
{
    MakeCube();
    SelectAll();
    qvx7_ScaleSelectedMesh_3f(200, 100, 100);
    EXPECT_EQ(gVertices[0].x, -0.5f);
    EXPECT_EQ(gVertices[1].x, 1.5f);
    EXPECT_EQ(gVertices[2].y, 1.0f);
    SelectVertices({5});
    Vector3 before = {gVertices[5].x, gVertices[5].y, gVertices[5].z};
    qvx7_ScaleSelection(3, 3, 3);
    EXPECT_EQ(gVertices[5].x, before.x);
    EXPECT_EQ(gVertices[5].z, before.z);
}

TEST_F(MeshTransforms, RotatingAndPlacingTheSelection)
{
    MakeCube();
    SelectVertices({1});  // (1, 0, 0)
    RunEditorCommand("qvx7_RotateSelectedMesh_6f(0, 90, 0, 0, 0, 0)");
    EXPECT_NEAR(gVertices[1].x, 0.0f, 1e-6);
    EXPECT_NEAR(gVertices[1].z, -1.0f, 1e-6);
    EXPECT_TRUE(gSendUpdateMeshEvent);

    SelectAll();
    gMovedVertices = 0;
    qvx7_SetMeshPosition_3f(10, 10, 10);
    Vector3 c = qvx7_GetMeshCentroid();
    EXPECT_FLOAT_EQ(c.x, 10.0f);
    EXPECT_FLOAT_EQ(c.y, 10.0f);
    EXPECT_EQ(gNumUndoVertices[0], 8u);
    qvx7_SetMeshPositionNoUndo_3f(0, 0, 0);
    EXPECT_FLOAT_EQ(qvx7_GetMeshCentroid().z, 0.0f);
}

// A drag pass with the mouse still moves and turns the selection by zero. That leaves every face
// normal as it was, bit for bit, though one read from a file may differ in its last bits from what
// the corners give: the drag's undo snapshot comes only with its first real step, and Ctrl+Z must
// give back the normals the user had.
TEST_F(MeshTransforms, StepsOfZeroLeaveFaceNormalsAndUndoGivesThemBackExactly)
{
    const struct { const char *name; void (*step)(); } cases[] = {
        {"a move of zero", [] { qvx7_MoveVerticesWithoutUndo(0, 0, 0); }},
        {"a move of negative zero", [] { qvx7_MoveVerticesWithoutUndo(-0.0f, 0, -0.0f); }},
        {"a turn of zero about the centre", [] { qvx7_RotateVertices(0, 0, 0, 0.5f, 0.5f, 0.5f); }},
    };
    for (const auto &c : cases) {
        ResetMesh();
        MakeCube();
        SelectAll();
        // As a level's file may hold them: a last bit off from the recomputed normal.
        for (uint32_t t = 0; t < gNumTriangles; t++)
            for (float &n : gTriangles[t].faceNormal) n = std::nextafter(n, 2.0f);
        std::vector<MeshTriangle> stored(gTriangles, gTriangles + gNumTriangles);
        c.step();
        for (uint32_t t = 0; t < gNumTriangles; t++)
            for (int k = 0; k < 3; k++)
                EXPECT_EQ(gTriangles[t].faceNormal[k], stored[t].faceNormal[k]) << c.name << ": triangle " << t;

        gMovedVertices = 0;
        qvx7_MoveVertices(0, 1, 0);
        qvx7_MeshUndo();
        ASSERT_EQ(gNumTriangles, stored.size()) << c.name;
        for (uint32_t t = 0; t < gNumTriangles; t++)
            for (int k = 0; k < 3; k++)
                EXPECT_EQ(gTriangles[t].faceNormal[k], stored[t].faceNormal[k]) << c.name << ": undone, triangle " << t;
    }
}

// Finite numbers whose results overflow: the command changes nothing, leaves every vertex finite
// and takes no undo snapshot.
TEST_F(MeshTransforms, CommandsWhoseResultsWouldOverflowChangeNothing)
{
    const struct {
        const char *what;
        void (*setUp)();
        void (*command)();
    } rows[] = {
        {"turn about a far centre", [] {}, [] { qvx7_RotateSelectedMesh_6f(0, 90, 0, 1e20f, 0, 0); }},
        {"scale to the largest extents", [] {}, [] { qvx7_ScaleSelectedMeshTo_3f(3e38f, 3e38f, 3e38f); }},
        {"place from one end of the range to the other", [] { qvx7_SetMeshPosition_3f(-3e38f, 0, 0); },
         [] { qvx7_SetMeshPosition_3f(3e38f, 0, 0); }},
        {"move past the range", [] { qvx7_SetMeshPosition_3f(3e38f, 0, 0); }, [] { qvx7_MoveVertices(1e38f, 0, 0); }},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        ResetMesh();
        qvx7_NewVertex(0, 0, 0);
        qvx7_NewVertex(0.25f, 0.5f, 0.25f);
        SelectAll();
        row.setUp();
        const MeshVertex before[2] = {gVertices[0], gVertices[1]};
        gMovedVertices = 0;
        row.command();
        for (int i = 0; i < 2; i++) {
            EXPECT_EQ(gVertices[i].x, before[i].x) << "vertex " << i;
            EXPECT_EQ(gVertices[i].y, before[i].y) << "vertex " << i;
            EXPECT_EQ(gVertices[i].z, before[i].z) << "vertex " << i;
        }
        EXPECT_FALSE(gMovedVertices) << "no undo snapshot";
    }
}

TEST_F(MeshTransforms, MeasuresOfTheSelectionAsText)
{
    quorvexInitialized = 1;
    MakeCube();
    char *bounds = qvx7_GetMeshBounds__6f();
    char *centre = qvx7_GetMeshCentroid__3f();
    EXPECT_STREQ(bounds, "0.000000,0.000000,0.000000,0.000000,0.000000,0.000000");
    EXPECT_STREQ(centre, "0.000000,0.000000,0.000000\n");
    free(bounds);
    free(centre);
    SelectVertices({0, 7});
    bounds = qvx7_GetMeshBounds__6f();
    EXPECT_STREQ(bounds, "0.000000,1.000000,0.000000,1.000000,0.000000,1.000000");
    EXPECT_EQ(gSceneBounds[1], 1.0f);
    free(bounds);
    quorvexInitialized = 0;
    centre = qvx7_GetMeshCentroid__3f();
    EXPECT_STREQ(centre, "");
    free(centre);
    EXPECT_FALSE(gSendUpdateMeshEvent);
}

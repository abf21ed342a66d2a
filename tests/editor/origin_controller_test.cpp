// The 3D controller's pick boxes, its grab test and its drag step on the level mesh's selection.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "editor/editor_globals.h"
#include "editor/origin_controller.h"
#include "mesh/mesh_fixtures.h"
#include "physics/physics_globals.h"
#include "runtime/app_globals.h"
#include "support/host_event_log.h"

namespace {

// Each test starts in level editing with tool 2 and the controller at (1, 2, 3). Teardown resets
// the editor globals and the mesh and returns editMode to kEditGame, so the next suite does not
// inherit the level editor's state.
class OriginControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetMesh();
        qvx7_ResetEditorGlobals();
        editMode = kEditLevel;
        levelingTool = 2;
        gOrigin = Vector3{1, 2, 3};
        // The boxes are computed from gOrigin at this call, so gOrigin must be set first; every
        // test below reads gOriginBoxes as built around (1, 2, 3).
        qvx7_Calculate3DOriginData();
    }
    void TearDown() override
    {
        qvx7_ResetEditorGlobals();
        ResetMesh();
        editMode = kEditGame;
    }

    // Two selected vertices one unit either side of x = 0.
    static void TwoSelectedVertices(void)
    {
        // These are vertices 0 and 1; the drag tests read gVertices[0] and gVertices[1] by those
        // indices.
        qvx7_NewVertex(-1, 0, 0);
        qvx7_NewVertex(1, 0, 0);
        SelectVertices({0, 1});
    }
};

TEST_F(OriginControllerTest, BoxesSurroundTheOrigin)
{
    struct Row {
        const char *part;
        int id;
        float min[3], max[3];  // relative to the origin
    };
    // Box id k is stored at gOriginBoxes[k - 1]. The ids used across these tests are: 1 X shaft, 2
    // X negative end, 3 X positive end, 4 Y shaft, 5 and 6 the Y ends, 7 Z shaft, 8 and 9 the Z
    // ends. A shaft reaches 0.015 either side of the origin; an end runs from 0.015 to 0.02. For
    // example, the X negative end spans x = 0.98 to 0.985.
    const Row rows[] = {
        {"X shaft", 1, {-0.015f, -0.00125f, -0.00125f}, {0.015f, 0.00125f, 0.00125f}},
        {"X negative end", 2, {-0.02f, -0.002f, -0.002f}, {-0.015f, 0.002f, 0.002f}},
        {"Y positive end", 6, {-0.002f, 0.015f, -0.002f}, {0.002f, 0.02f, 0.002f}},
        {"Z shaft", 7, {-0.00125f, -0.00125f, -0.015f}, {0.00125f, 0.00125f, 0.015f}},
        {"Z positive end", 9, {-0.002f, -0.002f, 0.015f}, {0.002f, 0.002f, 0.02f}},
    };
    const float o[3] = {1, 2, 3};
    for (const Row &r : rows)
        for (int a = 0; a < 3; a++) {
            EXPECT_NEAR(gOriginBoxes[r.id - 1].min[a], o[a] + r.min[a], 1e-6) << r.part << " axis " << a;
            EXPECT_NEAR(gOriginBoxes[r.id - 1].max[a], o[a] + r.max[a], 1e-6) << r.part << " axis " << a;
        }
}

TEST_F(OriginControllerTest, TheNearestCrossedBoxIsGrabbed)
{
    struct Row {
        const char *name;
        Vector3 from, to;  // relative to the origin
        uint8_t hit, selection;
    };
    // The nearest box along the segment wins. Coming down from y = +1, the Y positive end (y 0.015
    // to 0.02) is met first. At x = 0.01 the ray is inside the X shaft's ±0.015 but outside the Y
    // and Z shafts' ±0.00125, so only the X shaft is crossed.
    const Row rows[] = {
        {"down through the Y axis: the positive end first", {0, 1, 0}, {0, -1, 0}, 1, 6},
        {"up through the Y axis: the negative end first", {0, -1, 0}, {0, 1, 0}, 1, 5},
        {"across the X shaft only", {0.01f, 0, 1}, {0.01f, 0, -1}, 1, 1},
        {"through the middle along z: every shaft, the Z end first", {0, 0, -1}, {0, 0, 1}, 1, 8},
        {"beside the controller", {0.5f, 0.5f, 1}, {0.5f, 0.5f, -1}, 0, 0},
    };
    for (const Row &r : rows) {
        gOriginSelection = 0;
        // These are sentinels: vecDistance must come back unchanged, and any hit must overwrite
        // the -7s of entry.
        vecDistance = 42;
        Vector3 entry = {-7, -7, -7};
        const Vector3 from = {1 + r.from.x, 2 + r.from.y, 3 + r.from.z}, to = {1 + r.to.x, 2 + r.to.y, 3 + r.to.z};
        EXPECT_EQ(qvx7_Handle3DOriginCollision(from, to, &entry), r.hit) << r.name;
        EXPECT_EQ(gOriginSelection, r.selection) << r.name;
        EXPECT_EQ(vecDistance, 42) << r.name << ": the caller's best distance is kept";
        if (r.hit) {  // the entry point lies on the grabbed box
            const OriginBox &b = gOriginBoxes[r.selection - 1];
            const float p[3] = {entry.x, entry.y, entry.z};
            for (int a = 0; a < 3; a++) {
                EXPECT_GE(p[a], b.min[a] - 1e-5f) << r.name;
                EXPECT_LE(p[a], b.max[a] + 1e-5f) << r.name;
            }
        }
    }
    gOriginSelection = 0;
    gOriginVisible = 0;
    // This is the same downward ray as the first row, which would grab box 6 if the controller
    // were visible.
    EXPECT_EQ(qvx7_Handle3DOriginCollision({1, 3, 3}, {1, 1, 3}, nullptr), 0) << "a hidden controller is not grabbed";
    EXPECT_EQ(gOriginSelection, 0);
}

TEST_F(OriginControllerTest, EndsMoveAndShaftsTurnBySidewaysPixels)
{
    struct Row {
        const char *name;
        uint8_t box;
        int32_t dx, dy;
        Vector3 first, second;  // where vertices 0 and 1, from (-1, 0, 0) and (1, 0, 0), end up
    };
    const float c = cosf(5 * (float)M_PI / 180), s = sinf(5 * (float)M_PI / 180);
    // Only dx counts. On an end, each pixel moves the selection 0.05 along that end's axis, so 10
    // pixels gives 0.5 and -4 gives -0.2. On the Y shaft, each pixel turns the selection 0.5
    // degrees about y, so 10 pixels gives 5 degrees. Under that turn, (-1, 0, 0) goes to (-cos 5°,
    // 0, sin 5°).
    const Row rows[] = {
        {"Y negative end, 10 right: up 0.5", 5, 10, 0, {-1, 0.5f, 0}, {1, 0.5f, 0}},
        {"Y positive end, 10 right: up 0.5 as well", 6, 10, 0, {-1, 0.5f, 0}, {1, 0.5f, 0}},
        {"X positive end, 4 left: along -x", 3, -4, 0, {-1.2f, 0, 0}, {0.8f, 0, 0}},
        {"straight down on an end: nothing", 9, 0, 25, {-1, 0, 0}, {1, 0, 0}},
        {"Y shaft, 10 right: 5 degrees about y", 4, 10, 3, {-c, 0, s}, {c, 0, -s}},
    };
    for (const Row &r : rows) {
        // The mesh is rebuilt for each row so every drag starts from (-1, 0, 0) and (1, 0, 0).
        ResetMesh();
        TwoSelectedVertices();
        gOriginSelection = r.box;
        qvx7_Handle3DOriginDrag(r.dx, r.dy);
        const Vector3 want[2] = {r.first, r.second};
        for (int v = 0; v < 2; v++) {
            EXPECT_NEAR(gVertices[v].x, want[v].x, 1e-4) << r.name << " vertex " << v;
            EXPECT_NEAR(gVertices[v].y, want[v].y, 1e-4) << r.name << " vertex " << v;
            EXPECT_NEAR(gVertices[v].z, want[v].z, 1e-4) << r.name << " vertex " << v;
        }
    }
}

TEST_F(OriginControllerTest, AManualDragMovesNothing)
{
    TwoSelectedVertices();
    gOriginManual = 1;
    HostEventLog log;
    std::vector<std::string> told;
    for (uint8_t box = 1; box <= 9; box++) {
        gOriginSelection = box;
        qvx7_Handle3DOriginDrag(20, -7);
        // In manual mode the drag is only reported to the host, with the box and both deltas, and
        // no vertex moves.
        told.push_back("controldrag:" + std::to_string(box) + ",20,-7");   // the host hears of dy too
    }
    EXPECT_EQ(log.events(), told);
    EXPECT_EQ(gVertices[0].x, -1);
    EXPECT_EQ(gVertices[1].x, 1);
    EXPECT_EQ(gVertices[0].y + gVertices[0].z + gVertices[1].y + gVertices[1].z, 0);
}

// A joint of bone 000A at the origin, a vertex of that bone, the joint of its child bone 000B, and a
// vertex of no bone.
TEST_F(OriginControllerTest, AShaftDragOnAJointTurnsItsSubSkeletonAboutIt)
{
    struct Vertex {
        float x;
        const char *bone, *parent;
        bool joint;
    };
    const Vertex vertices[] = {{0, "000A", "None", true}, {1, "000A", "None", false}, {2, "000B", "000A", true},
                               {5, "None", "None", false}};
    for (const Vertex &v : vertices) {
        // Vertices are created in array order 0 to 3, so the indices in want match the order of
        // the rows above.
        MeshVertex &m = gVertices[qvx7_NewVertex(v.x, 0, 0)];
        strcpy(m.boneCode, v.bone);
        strcpy(m.parentBoneCode, v.parent);
        m.isBoneJoint = v.joint;
    }
    SelectVertices({0});
    gOriginSelection = 4;  // the Y shaft
    // 180 pixels at 0.5 degrees each makes 90 degrees about the joint at x = 0. Vertex 1 goes from
    // (1, 0, 0) to (0, 0, -1), and the child bone's joint goes from (2, 0, 0) to (0, 0, -2). The
    // boneless vertex at x = 5 stays where it is, and only vertex 0 remains selected.
    qvx7_Handle3DOriginDrag(180, 0);
    const float want[4][3] = {{0, 0, 0}, {0, 0, -1}, {0, 0, -2}, {5, 0, 0}};
    for (int v = 0; v < 4; v++) {
        EXPECT_NEAR(gVertices[v].x, want[v][0], 1e-4) << v;
        EXPECT_NEAR(gVertices[v].z, want[v][2], 1e-4) << v;
        EXPECT_EQ(gVertices[v].selected, v == 0) << v;
    }
}

}  // namespace

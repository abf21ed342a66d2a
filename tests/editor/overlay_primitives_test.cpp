// What the overlays draw, counted through GL feedback: the grid's lines for its step, the paths'
// lines and points, and which overlays stay away from the running game.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstring>
#include <functional>
#include <vector>

#include "editor/editor_globals.h"
#include "editor/overlays.h"
#include "mesh/mesh_fixtures.h"
#include "mesh/mesh_globals.h"
#include "mesh/paths.h"
#include "model/model_globals.h"
#include "render/render_globals.h"
#include "render/render_resources.h"
#include "runtime/app_globals.h"
#include "scene/scene_fixture.h"

namespace {

// Totals of each feedback primitive kind, filled in by Count.
struct Primitives {
    int points = 0, lines = 0, polygons = 0;
};

class OverlayPrimitives : public SceneTest {
protected:
    void SetUp() override
    {
        // The scene fixture is set up first; the mesh, editor globals and render resources are
        // reset on top of it.
        SceneTest::SetUp();
        ResetMesh();
        qvx7_ResetEditorGlobals();
        qvx7_MakeRenderResources();
        editMode = kEditLevel;
        // Everything within 300 units, seen from above.
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // The box reaches ±300 on each axis. The 90-degree turn about x then lays the xz ground
        // plane across the view.
        glOrtho(-300, 300, -300, 300, -300, 300);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotatef(90, 1, 0, 0);
    }
    void TearDown() override
    {
        qvx7_ResetRenderGlobals();
        qvx7_ResetEditorGlobals();
        ResetMesh();
        editMode = kEditGame;
        SceneTest::TearDown();
    }

    // The primitives that the drawing sends down, counted by kind.
    static Primitives Count(const std::function<void()> &draw)
    {
        std::vector<GLfloat> buffer(1 << 16);
        glFeedbackBuffer((GLsizei)buffer.size(), GL_3D, buffer.data());
        // In feedback mode nothing is drawn; each primitive is written into buffer instead.
        glRenderMode(GL_FEEDBACK);
        draw();
        // Leaving feedback mode returns how many values were written, or a negative number if the
        // buffer of 65536 floats overflowed.
        const GLint used = glRenderMode(GL_RENDER);
        EXPECT_GE(used, 0) << "the feedback buffer overflowed";
        Primitives p;
        for (GLint k = 0; k < used;) {
            const GLint token = (GLint)buffer[k++];
            if (token == GL_POINT_TOKEN) {
                p.points++;
                // For GL_3D, a point is its token followed by x, y and z.
                k += 3;
            } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
                p.lines++;
                // A line is its token followed by two vertices of three values each.
                k += 6;
            } else if (token == GL_POLYGON_TOKEN) {
                p.polygons++;
                // A polygon's token is followed by its vertex count n, then 3n values; the 1 skips
                // the count itself.
                k += 1 + 3 * (GLint)buffer[k];
            } else {
                k += 1;  // a pass-through token and its value
            }
        }
        return p;
    }
};

TEST_F(OverlayPrimitives, TheGridStepIsAtLeastOneUnit)
{
    struct Row {
        float snap;
        int linesPerDirection;
    };
    // The grid spans 200 units, and the step is the snap size but never less than 1. So the lines
    // per direction are 200 / step + 1, rounded down: 0.5 and 1 give 201, 4 gives 51, 8 gives 26,
    // and 150 gives 2.
    const Row rows[] = {{0.5f, 201}, {1, 201}, {4, 51}, {8, 26}, {150, 2}};
    for (const Row &r : rows) {
        gSnapSize = r.snap;
        const Primitives p = Count(qvx7_DrawGridAndAuxiliaryBody);
        EXPECT_EQ(p.lines, 2 * r.linesPerDirection + 3) << "snap " << r.snap << ": the grid and the three axes";
    }
    gSnapSize = 4;
    gShowAuxiliaryBody = 1;
    const Primitives p = Count(qvx7_DrawGridAndAuxiliaryBody);
    EXPECT_EQ(p.lines, 2 * 51 + 3 + 12) << "the auxiliary body's twelve edges";
    EXPECT_EQ(p.polygons, 2) << "its base, a quad";
    gDrawGrid = 0;
    // With the grid off, no lines are drawn at all, including the axes and the auxiliary body's
    // edges, even though the body is still switched on.
    EXPECT_EQ(Count(qvx7_DrawGridAndAuxiliaryBody).lines, 0);
}

TEST_F(OverlayPrimitives, PathsCloseTheirLoopAndAlwaysShowTheirPoints)
{
    qvx7_CreatePath("one");
    // Path 0 gets one point at (1, 0, 1). Path 1 gets (0, 0, 0), (1, 0, 1) and (2, 0, 0).
    qvx7_AddPointToPath(0, 1, 0, 1);
    qvx7_CreatePath("three");
    for (int k = 0; k < 3; k++) qvx7_AddPointToPath(1, (float)k, 0, (float)(k % 2));
    gPaths[1].points[2].selected = 1;

    EXPECT_EQ(Count(qvx7_DrawPaths).points, 0) << "hidden outside the path tool";
    levelingTool = 6;
    Primitives p = Count(qvx7_DrawPaths);
    EXPECT_EQ(p.lines, 3) << "the triangle of three points, closed; nothing for one point";
    // All four points are drawn, the one-point path's point included.
    EXPECT_EQ(p.points, 4);
    levelingTool = 0;
    gDrawPaths = 1;
    // Tool 0 and game mode would hide the paths, but gDrawPaths alone is enough to show them.
    editMode = kEditGame;
    EXPECT_EQ(Count(qvx7_DrawPaths).points, 4) << "switched on, they show in the running game too";
}

TEST_F(OverlayPrimitives, TheRunningGameShowsNoEditorMarkers)
{
    MakeCube();
    SelectAll();
    levelingTool = 2;
    gLightsVisibleInEditor = 1;
    AddObjects(1);
    // Every entity in the root group is selected so that any selection markers are drawn.
    for (uint32_t i = 0; i < gAllEntities.count; i++) gAllEntities.members[i].selected = 1;
    const std::function<void()> overlays[] = {qvx7_DrawGridAndAuxiliaryBody, qvx7_DrawMeshEdgesAndVertices,
                                              qvx7_DrawGroupStuff, qvx7_DrawSoundEmitters};
    int inEditor = 0;
    for (const auto &draw : overlays) {
        const Primitives p = Count(draw);
        inEditor += p.points + p.lines + p.polygons;
    }
    // The sum only needs some overlay to draw in the editor; after the switch to game mode, each
    // overlay must draw nothing.
    EXPECT_GT(inEditor, 0);
    editMode = kEditGame;
    for (const auto &draw : overlays) {
        const Primitives p = Count(draw);
        EXPECT_EQ(p.points + p.lines + p.polygons, 0);
    }
}

TEST_F(OverlayPrimitives, EdgesGoWithALineSizeOfZeroButThePointsStay)
{
    MakeCube();
    levelingTool = 2;
    gLineSize = 1;
    const Primitives with = Count(qvx7_DrawMeshEdgesAndVertices);
    // MakeCube's mesh gives 18 edge lines and 8 vertex points at line size 1.
    EXPECT_EQ(with.lines, 18);
    EXPECT_EQ(with.points, 8);
    gLineSize = 0;
    const Primitives without = Count(qvx7_DrawMeshEdgesAndVertices);
    EXPECT_EQ(without.lines, 0);
    EXPECT_EQ(without.points, 8);
    levelingTool = 0;
    EXPECT_EQ(Count(qvx7_DrawMeshEdgesAndVertices).points, 0) << "only with a mesh tool";
}

// A point light at (1, 2, 3): a ball and a star of 32 spokes, each in three coloured pieces; the
// matrix the frame goes on with is the one it had.
TEST_F(OverlayPrimitives, APointLightIsAStarAndTheMatrixIsKept)
{
    const float at[4] = {1, 2, 3, 1};
    memcpy(LightPositions[0], at, sizeof at);
    glEnable(GL_LIGHT0);
    // A cutoff of 180 makes light 0 a point light rather than a spot, and its w of 1 places it at
    // (1, 2, 3).
    glLightf(GL_LIGHT0, GL_SPOT_CUTOFF, 180);
    gLightCulled[0] = 0;
    GLfloat before[16], after[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, before);
    EXPECT_EQ(Count(qvx7_DrawLights).lines, 0) << "hidden until switched on";
    gLightsVisibleInEditor = 1;
    const Primitives p = Count(qvx7_DrawLights);
    // 96 is 32 spokes times three pieces each.
    EXPECT_EQ(p.lines, 96);
    EXPECT_GT(p.polygons, 0);
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    // The light drawing must restore the modelview matrix it found, so every element is compared.
    for (int k = 0; k < 16; k++) EXPECT_EQ(after[k], before[k]) << k;
    glDisable(GL_LIGHT0);
}

}  // namespace

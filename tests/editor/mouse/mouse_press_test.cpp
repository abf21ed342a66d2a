// Press, drag and release of the tools that act while the button is held: the vertex tool's pick,
// rubber band and drag, the path-point tool's drag, the entity tool and text boxes, all at fed mouse
// positions.
#include <cmath>
#include <vector>

#include "editor/origin_controller.h"
#include "mesh/mesh_globals.h"
#include "mesh/mesh_undo.h"
#include "model/bones/bone_posing.h"
#include "model/model_globals.h"
#include "model/model_records.h"

#include "mouse_fixture.h"
#include "runtime/app_globals.h"
#include "scene/groups/groups.h"
#include "scene/textbox.h"

namespace {

using Ids = std::vector<uint32_t>;
using MousePressTest = MouseTest;

TEST_F(MousePressTest, VertexToolRectangleSelectsWhatItSpansAndShiftTogglesTheSelectionOfThePressStart)
{
    levelingTool = 2;
    Vertex(-5, -5, 0, true);
    Vertex(5, 5, 0, true);
    Vertex(0, 0, 0);
    Vertex(-4, -4, 0, true);
    gVertices[3].visible = 0;   // hidden vertices take no part

    Hold(PixelH(-6), PixelV(6));          // empty space: the first pass already deselects
    EXPECT_EQ(gMouseDownMode, kPressRectangle);
    EXPECT_EQ(Selected(), (Ids{3}));
    Release(PixelH(-6), PixelV(6));
    EXPECT_EQ(drawSelectionRectangle, 0);

    Hold(PixelH(-6), PixelV(6));
    Hold(PixelH(1), PixelV(-6));          // spans x -6 to 1, y -6 to 6
    EXPECT_EQ(drawSelectionRectangle, 1);
    EXPECT_EQ(selStartx, PixelH(-6));
    EXPECT_EQ(Selected(), (Ids{0, 2, 3}));
    Hold(PixelH(6), PixelV(-6));          // grows over the second vertex; the band is recomputed each pass
    EXPECT_EQ(Selected(), (Ids{0, 1, 2, 3}));
    Release(PixelH(6), PixelV(-6));

    gVertices[0].selected = gVertices[1].selected = 0;   // selection at the press: vertex 2
    Hold(PixelH(-6), PixelV(6), true);
    Hold(PixelH(1), PixelV(-6), true);    // Shift toggles inside the band: 0 on, 2 off
    EXPECT_EQ(Selected(), (Ids{0, 3}));
    Release(PixelH(1), PixelV(-6), true);
}

TEST_F(MousePressTest, VertexToolPrefersASelectedVertexInThePickBoxAndDragsOnThePlaneThroughIt)
{
    levelingTool = 2;
    Vertex(0, 0, 1);               // nearer to the eye
    Vertex(0.1f, 0, -1, true);     // farther, selected: it is the pick
    Vertex(5, 5, -1, true);
    Hold(PixelH(0), PixelV(0));
    EXPECT_EQ(gMouseDownMode, kPressDragging);
    EXPECT_EQ(qvx7_PlacementPlaneOffset(1), -1) << "the plane moves through the picked vertex";
    EXPECT_EQ(Selected(), (Ids{1, 2}));
    Hold(PixelH(2), PixelV(-1));
    EXPECT_NEAR(gVertices[1].x, 2.1, 1e-3);
    EXPECT_NEAR(gVertices[1].y, -1, 1e-3);
    EXPECT_NEAR(gVertices[2].x, 7, 1e-3);
    EXPECT_EQ(gVertices[0].x, 0);
    Release(PixelH(2), PixelV(-1));
    EXPECT_EQ(qvx7_PlacementPlaneOffset(1), 0) << "every release puts the plane back";

    Hold(PixelH(2.1f), PixelV(-1), true);    // Shift on a selected vertex deselects it and drags the rest
    EXPECT_EQ(Selected(), (Ids{2}));
    Hold(PixelH(3.1f), PixelV(-1), true);
    EXPECT_NEAR(gVertices[1].x, 2.1, 1e-3);
    EXPECT_NEAR(gVertices[2].x, 8, 1e-3);
    Release(PixelH(3.1f), PixelV(-1), true);

    gCurrentPlacementPlane = 0;    // y = 4 through the pick, seen edge-on: off it a drag moves nothing
    Hold(PixelH(8), PixelV(4));
    EXPECT_EQ(qvx7_PlacementPlaneOffset(0), 4);
    Hold(PixelH(9), PixelV(5));
    EXPECT_NEAR(gVertices[2].x, 8, 1e-3);
    EXPECT_EQ(gLastKnownPos.h, PixelH(8)) << "the drag goes on from the last place it met the plane";
    Release(PixelH(9), PixelV(5));
}

TEST_F(MousePressTest, APointSizeBeyondTheIntegersPicksAVertexFromAnywhereInTheView)
{
    const float pointSize = gPointSize;
    gPointSize = 1e10f;
    levelingTool = 2;
    Vertex(5, 5, -1);
    Hold(PixelH(-8), PixelV(-8));
    EXPECT_EQ(gMouseDownMode, kPressDragging);
    EXPECT_EQ(Selected(), (Ids{0}));
    Release(PixelH(-8), PixelV(-8));
    gPointSize = pointSize;
}

TEST_F(MousePressTest, AVertexDragIsUndoneWholeAndRedone)
{
    levelingTool = 2;
    Vertex(0.1f, 0, -1, true);
    Hold(PixelH(0), PixelV(0));
    Hold(PixelH(1), PixelV(-1));
    Hold(PixelH(2), PixelV(-1));
    Release(PixelH(2), PixelV(-1));
    ASSERT_NEAR(gVertices[0].x, 2.1, 1e-3);
    qvx7_MeshUndo();
    EXPECT_NEAR(gVertices[0].x, 0.1, 1e-3) << "back to where the press found it";
    EXPECT_NEAR(gVertices[0].y, 0, 1e-3);
    qvx7_MeshUndo();
    EXPECT_NEAR(gVertices[0].x, 2.1, 1e-3) << "a second undo redoes the drag";
    EXPECT_NEAR(gVertices[0].y, -1, 1e-3);
}

TEST_F(MousePressTest, ADragStepRefusedAtTheWorldsReachTakesNoUndoStep)
{
    levelingTool = 2;
    Vertex(0.1f, 0, -1, true);
    Hold(PixelH(0), PixelV(0));
    Hold(PixelH(2), PixelV(-1));
    Release(PixelH(2), PixelV(-1));
    ASSERT_NEAR(gVertices[0].x, 2.1, 1e-3);
    Vertex(kCameraFarthestPlace, 0, -1, true);   // any step to the right takes it beyond reach
    Hold(PixelH(2.1f), PixelV(-1));
    Hold(PixelH(4), PixelV(-1));
    Release(PixelH(4), PixelV(-1));
    ASSERT_NEAR(gVertices[0].x, 2.1, 1e-3) << "the step is refused";
    qvx7_MeshUndo();
    ASSERT_EQ(gNumVertices, 1u);
    EXPECT_NEAR(gVertices[0].x, 0.1, 1e-3) << "the undo takes back the drag before the refused one";
}

TEST_F(MousePressTest, PathPointDragMovesTheSelectedPointsAndTheSelectedVertices)
{
    levelingTool = 6;
    Vertex(-8, -8, 0, true);
    qvx7_CreatePath("walk");
    qvx7_AddPointToPath(0, 0, 0, 0);
    qvx7_AddPointToPath(0, 5, 5, 0);
    Hold(PixelH(0), PixelV(0));
    Hold(PixelH(1), PixelV(2));
    Release(PixelH(1), PixelV(2));
    EXPECT_NEAR(gPaths[0].points[0].x, 1, 1e-3);
    EXPECT_NEAR(gPaths[0].points[0].y, 2, 1e-3);
    EXPECT_EQ(gPaths[0].points[1].x, 5) << "not selected";
    EXPECT_NEAR(gVertices[0].x, -7, 1e-3);
    EXPECT_NEAR(gVertices[0].y, -6, 1e-3);
}

TEST_F(MousePressTest, EntityToolPicksAndDragsAnObjectAndEmptySpaceDeselects)
{
    AddObjectsInView(1);              // a unit box from the origin
    qvx7_SelectGroupEntities(&gAllEntities, false);
    gAllEntities.members[8].selected = 1;
    Hold(PixelH(0.5f), PixelV(0.5f));
    EXPECT_EQ(gMouseDownMode, kPressDragging);
    EXPECT_TRUE(gObjects[0].entity->selected);
    EXPECT_FALSE(gAllEntities.members[8].selected) << "a pick without Shift replaces the selection";
    EXPECT_EQ(selHuman, &gObjects[0]) << "the one object picked is the selected object";
    Hold(PixelH(2.5f), PixelV(1.5f));
    Release(PixelH(2.5f), PixelV(1.5f));
    EXPECT_NEAR(gObjects[0].position[0], 2, 1e-3);
    EXPECT_NEAR(gObjects[0].position[1], 1, 1e-3);
    EXPECT_NEAR(gObjects[0].position[2], 0, 1e-3);

    // With a light's entry selected too, Shift takes the object out: no object is the selected one.
    gAllEntities.members[0].selected = 1;
    qvx7_ForgetRootSelection();
    Hold(PixelH(2.5f), PixelV(1.5f), true);
    Release(PixelH(2.5f), PixelV(1.5f));
    EXPECT_FALSE(gObjects[0].entity->selected);
    EXPECT_EQ(selHuman, nullptr) << "the light alone";

    Hold(PixelH(-8), PixelV(-8));
    EXPECT_FALSE(gObjects[0].entity->selected);
    EXPECT_EQ(gMouseDownMode, kPressUndecided);
    Release(PixelH(-8), PixelV(-8));
}

TEST_F(MousePressTest, ModelEditingPicksABoneJointAndTurnsTheBoneOnlyInA2DView)
{
    editMode = kEditModel;
    AddObjects(1);
    qvx7_PoseObjectModel(gObjects[0].model);
    LookAlongMinusZ();
    const Bone &upper = gObjects[0].model->bones[1];
    const int16_t h = PixelH(upper.worldPosition[0]), v = PixelV(upper.worldPosition[1]);
    // The press's own view, and the view under the mouse of the pass before it, which may differ when
    // the pointer came onto the view in the press's frame gap: the press's counts.
    const struct { int view, before; } presses[] = {{0, 0}, {2, 2}, {0, 2}, {2, 0}};
    for (const auto &press : presses) {
        const int view = press.view;
        SCOPED_TRACE(testing::Message() << view << " after " << press.before);
        gSelBone = nullptr;
        gViewUnderMouse = press.before;
        gForcedViewport = view;
        Hold(h, v);
        ASSERT_NE(gSelBone, nullptr);
        EXPECT_TRUE(gObjects[0].entity->selected);
        EXPECT_EQ(selHuman, &gObjects[0]);
        EXPECT_EQ(gStoredViewport, view - 1);
        const float before[3] = {gSelBone->rotation[0], gSelBone->rotation[1], gSelBone->rotation[2]};
        Hold(h + 10, v);
        const float turned = fabsf(gSelBone->rotation[0] - before[0]) + fabsf(gSelBone->rotation[1] - before[1]) +
                             fabsf(gSelBone->rotation[2] - before[2]);
        if (view == 0)
            EXPECT_EQ(turned, 0) << "a bone picked in the perspective view is not turned";
        else
            EXPECT_GT(turned, 1) << "ten pixels turn it ten degrees about the front view's axis";
        Release(h + 10, v);
    }
    gSelBone = nullptr;
}

TEST_F(MousePressTest, ControllerGrabParksTheCursorDragsTheSelectionAndTheReleaseGivesTheCursorBack)
{
    AddObjectsInView(1);
    gObjects[0].entity->selected = 1;
    gOriginVisible = 1;
    gOrigin = {0, 0, 0};          // under pixel (100, 100): the Z positive end is met first from the eye
    qvx7_Calculate3DOriginData();
    startLoc = {150, 150};        // v, h: where the cursor is parked between drag steps
    levelingTool = 0;
    Hold(100, 100);
    EXPECT_EQ(gOriginSelection, 9);
    EXPECT_EQ(gMouseDownMode, kPressDragging);
    PlatPoint at;
    plat_GetGlobalMouse(&at);
    EXPECT_EQ(at.h, 150);
    EXPECT_EQ(at.v, 150);
    Hold(160, 120);               // 10 pixels right of the parking place: 0.5 along z
    EXPECT_NEAR(gObjects[0].position[2], 0.5, 1e-4);
    EXPECT_NEAR(gObjects[0].position[0], 0, 1e-4);
    Release(150, 150);
    plat_GetGlobalMouse(&at);
    EXPECT_EQ(at.h, 100) << "back where the press happened";
    EXPECT_EQ(at.v, 100);
    EXPECT_EQ(gOriginSelection, 0);
    EXPECT_TRUE(gObjects[0].entity->selected) << "no tool action on the release";

    gOriginVisible = 0;           // a hidden controller cannot be grabbed
    Hold(100, 100);
    EXPECT_EQ(gOriginSelection, 0);
    Release(100, 100);
}

TEST_F(MousePressTest, TextBoxIsGrabbedBeforeTheToolsAndDraggedByTheMouse)
{
    levelingTool = 2;
    Vertex(0, 0, 0, true);
    qvx7_AddTextbox("");
    Textbox before = gTextboxes[0];
    Hold(before.left + 5, before.top + 5);
    EXPECT_TRUE(gTextboxes[0].selected);
    EXPECT_EQ(gTextboxSelection, 1);
    Hold(before.left + 12, before.top + 2);
    Release(before.left + 12, before.top + 2);
    EXPECT_EQ(gTextboxes[0].left, before.left + 7);
    EXPECT_EQ(gTextboxes[0].right, before.right + 7);
    EXPECT_EQ(gTextboxes[0].top, before.top - 3);
    EXPECT_EQ(Selected(), (Ids{0})) << "the vertex tool never saw the press";
    EXPECT_EQ(gTextboxSelection, 0);

    Hold(PixelH(8), PixelV(8));            // elsewhere without Shift: the text box is let go
    EXPECT_FALSE(gTextboxes[0].selected);
    Release(PixelH(8), PixelV(8));
}

}  // namespace

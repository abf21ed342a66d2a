// The content of one orthographic view of the four-view layout.
#include <GL/gl.h>

#include "editor/editor_globals.h"
#include "editor/overlay_entities.h"
#include "editor/overlays.h"
#include "editor/tooltip.h"
#include "model/gl/gl_caps.h"
#include "render/model_skeleton.h"
#include "runtime/app_globals.h"
#include "runtime/loop/loop_globals.h"
#include "runtime/shell/shell_globals.h"
#include "scene/scene_globals.h"

namespace {

// Objects, shown lights, particle systems and sound emitters, unselected ones grey in the first
// pass, selected ones light grey in the second; groups as in the perspective view.
void EntityBoxes(void)
{
    qvx7_ForEachEntityInTwoPasses([](Entity &e, int pass) {
        if (!qvx7_EntityHasEditorBox(e) || (e.selected != 0) != (pass == 1))
            return;
        if (e.kind == kEntityObject)
            qvx7_TakeObjectModelBox(e);
        const float grey = pass == 1 ? 0.8f : 0.4f;
        glColor3f(grey, grey, grey);
        qvx7_DrawEntryBox(e);
    });
}

// The view's edges in pixels of the view, red for the view under the mouse; the tooltip when the
// mouse rests in it.
void FrameAndTooltip(void)
{
    const float w = (float)(screenRect.right - screenRect.left), h = (float)(screenRect.bottom - screenRect.top);
    const int32_t view = gCurrentPlacementPlane + 1;
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, w / 2, h / 2, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glLineWidth(2);
    if (view == gViewUnderMouse)
        glColor3f(1, 0, 0);
    else
        glColor3f(0, 0, 0);
    glBegin(GL_LINE_LOOP);
    glVertex2f(0, 0);
    glVertex2f(w / 2, 0);
    glVertex2f(w / 2, h / 2);
    glVertex2f(0, h / 2);
    glEnd();
    glLineWidth(1);
    if (editMode != kEditGame && gOriginSelection == 0 && view == gViewUnderMouse && gDrawTooltip &&
        gTooltipString[0] != '\0') {
        float x = (float)(gMouseLoc.h - screenRect.left), y = (float)(gMouseLoc.v - screenRect.top);
        if (gViewUnderMouse == 1 || gViewUnderMouse == 3)
            x -= w / 2;
        if (gViewUnderMouse == 2 || gViewUnderMouse == 3)
            y -= h / 2;
        qvx7_DrawTooltipBox(x, y);
    }
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

}  // namespace

void qvx7_DrawAll2DRelevant(void)
{
    // A plan shows every depth alike: no fog (the frame sets it again for the perspective view).
    glDisable(GL_FOG);
    glColor3f(1, 1, 1);
    qvx7_DrawAllMeshTrianglesPrimitively();
    glDisable(GL_LIGHTING);  // the overlays below are plain lines and points in their own colours
    qvx7_DisableAllGLTextureUnits();
    qvx7_DrawGridAndAuxiliaryBody();
    qvx7_DrawMeshEdgesAndVertices();
    if (editMode == kEditModel)
        for (uint32_t i = 0; i < gNumObjects; i++)
            qvx7_DrawModelSceleton(gObjects[i].model);
    qvx7_DrawSelectionRectangle();
    if (editMode != kEditGame)
        EntityBoxes();
    FrameAndTooltip();
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
}

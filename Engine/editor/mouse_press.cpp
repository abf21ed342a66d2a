// The press handler: text boxes and the 3D controller are tested before the tools, so a press that
// grabs one of them never reaches the tools.
#include "editor/mouse_press.h"

#include "editor/editor_globals.h"
#include "editor/origin_controller.h"
#include "editor/script_tool_events.h"
#include "runtime/app_globals.h"
#include "runtime/math/math_scalar.h"
#include "runtime/shell/keyboard.h"
#include "runtime/shell/mouse.h"
#include "runtime/shell/shell.h"
#include "scene/scene_globals.h"
#include "scene/textbox.h"

enum { kKeyShift = 310 };

static void qvx7_DeselectTextboxes(void)
{
    for (uint32_t i = 0; i < gNumTextboxes; i++)
        gTextboxes[i].selected = 0;
}

// The text box step: grabbing one on the undecided pass (a heads-up one lets the press through),
// dragging the selected ones while one is grabbed. True when the pass ends here.
static bool qvx7_TextboxPass(const MouseRay &ray)
{
    const bool shift = qvx7_IsKeyDown(kKeyShift);
    if (gMouseDownMode == kPressUndecided && !shift)
        gTextboxSelection = 0;
    for (uint32_t i = 0; i < gNumTextboxes && gMouseDownMode == kPressUndecided; i++) {
        Textbox &box = gTextboxes[i];
        const QvxRect rect = {box.top, box.left, box.bottom, box.right};
        if (box.hud || !qvx7_PtInRect(ray.local, &rect))
            continue;
        if (shift) {
            box.selected = !box.selected;
        } else if (!box.selected) {
            qvx7_DeselectTextboxes();
            box.selected = 1;
        }
        gMouseDownMode = kPressDragging;
        gBeforeOriginClick = ray.global;
        gTextboxSelection = 1;
    }
    if (gMouseDownMode == kPressUndecided && !shift)
        qvx7_DeselectTextboxes();
    if (gMouseDownMode != kPressDragging || !gTextboxSelection)
        return false;
    const QvxPoint mouse = qvx7_GlobalMouse();
    const int16_t dh = (int16_t)(gBeforeOriginClick.h - mouse.h), dv = (int16_t)(gBeforeOriginClick.v - mouse.v);
    gBeforeOriginClick = mouse;
    for (uint32_t i = 0; i < gNumTextboxes; i++) {
        Textbox &box = gTextboxes[i];
        if (!box.selected)
            continue;
        box.left = (int16_t)(box.left - dh);
        box.right = (int16_t)(box.right - dh);
        box.top = (int16_t)(box.top - dv);
        box.bottom = (int16_t)(box.bottom - dv);
    }
    return true;
}

// The 3D controller step: a drag step with the cursor's offset from the window centre, where the
// cursor is parked again after each step; or grabbing a box on the undecided pass. True when the pass
// ends here.
static bool qvx7_ControllerPass(const MouseRay &ray)
{
    if (gMouseDownMode == kPressDragging && gOriginSelection) {
        const QvxPoint mouse = qvx7_GlobalMouse();
        qvx7_Handle3DOriginDrag(mouse.h - startLoc.h, mouse.v - startLoc.v);
        qvx7_MoveTheCursor(startLoc.h, startLoc.v);
        return true;
    }
    Vector3 entry;
    if (gMouseDownMode == kPressUndecided && qvx7_Handle3DOriginCollision(ray.nearPoint, ray.farPoint, &entry)) {
        gMouseDownMode = kPressDragging;
        qvx7_HideCursor();
        gBeforeOriginClick = ray.global;
        qvx7_MoveTheCursor(startLoc.h, startLoc.v);
        return true;
    }
    return false;
}

void qvx7_HandleMouseDown(void)
{
    const QvxPoint global = qvx7_GlobalMouse();
    if (!qvx7_PtInRect(global, &screenRect))
        return;
    qvx7_SendScriptToolPoint("mouseDown", global);
    const MouseRay ray = qvx7_MouseRayAt(global);
    if (editMode != kEditModel && qvx7_TextboxPass(ray))
        return;
    if (gOriginVisible && qvx7_ControllerPass(ray))
        return;
    switch (levelingTool) {
    case 0: qvx7_EntityToolPass(ray); break;
    case 2: qvx7_VertexToolPass(ray); break;
    case 6: qvx7_PathPointToolPass(ray); break;
    default: break;   // the other tools act on release
    }
}

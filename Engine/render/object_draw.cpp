// The level-of-detail dispatch of a placed object.
#include "render/object_draw.h"

#include "model/human.h"
#include "render/model_draw.h"
#include "runtime/app_globals.h"

void qvx7_DrawObjectWithLODHandling(Human *o)
{
    if (!o) return;
    // A just-changed model clears its frustum result, so it is drawn this time even if the last
    // test found it outside.
    if (o->modelChanged) {
        o->outsideView = 0;
        o->modelChanged = 0;
    }
    if (o->outsideView) return;
    if (editMode != kEditGame) {
        // outsideView is always 0 here after the return above, so every branch draws unhidden.
        qvx7_Draw_Quorvex_Mdl(o->model, o->outsideView);
        return;
    }
    switch (o->lodLevel) {
    case 0: qvx7_Draw_Quorvex_Mdl(o->model, o->outsideView); break;
    case 1: qvx7_Draw_Quorvex_Mdl_MirrorMaterials(o->lowDetailModel, o->outsideView, o->model); break;
    case 2: qvx7_Draw_Quorvex_MdlPrimitively(o->lowDetailModel, o->outsideView); break;
    case 3: qvx7_Draw_Quorvex_MdlBoneBoxes(o->model, o->outsideView); break;
    default: break;
    }
}

// The objects' passes of the frame.
#include "render/frame_objects.h"

#include <GL/gl.h>

#include "model/bones/bone_posing.h"
#include "model/gl/gl_caps.h"
#include "render/frustum_planes.h"
#include "render/mesh_draw.h"
#include "render/model_draw.h"
#include "render/object_draw.h"
#include "render/object_loads_ahead.h"
#include "render/render_globals.h"
#include "render/shadow_volume.h"
#include "scene/scene_globals.h"

namespace {

// An object is within shadow reach when its model's size times the distance at `index` of
// gLODDistances (3 casting, 0 receiving) passes its camera distance.
bool WithinShadowReach(const Human *o, int index)
{
    return o->model->maxSize * gLODDistances[index] > o->cameraDistance;
}

bool CastsHere(const Human *o)
{
    return !o->hud && o->castsShadow && WithinShadowReach(o, 3);
}

// Nine copies around the model's own place, one tile size apart on x and z.
void DrawTiled(Human *o)
{
    for (int i = -1; i <= 1; i++)
        for (int j = -1; j <= 1; j++) {
            glPushMatrix();
            glTranslatef((float)i * o->model->size[0], 0.0f, (float)j * o->model->size[2]);
            qvx7_Draw_Quorvex_Mdl(o->model, 0);
            glPopMatrix();
        }
}

// Every caster's volume sides and caps. The volumes are plain vertex lists, drawn in order.
void DrawShadowVolumes(void)
{
    for (uint32_t k = 0; k < gNumObjects; k++) {
        const Human *o = &gObjects[gObjectOrder[k]];
        if (!CastsHere(o)) continue;
        const Model *volume = o->shadowModel;
        glVertexPointer(3, GL_FLOAT, 0, volume->shadowQuads);
        if (volume->numShadowQuads) glDrawArrays(GL_QUADS, 0, (GLsizei)(4 * volume->numShadowQuads));
        glVertexPointer(3, GL_FLOAT, 0, volume->shadowCaps);
        if (volume->numShadowCaps) glDrawArrays(GL_TRIANGLES, 0, (GLsizei)(3 * volume->numShadowCaps));
    }
}

}  // namespace

// Every object is posed and culled before the first is drawn, each pass loading the lines it reads
// of the objects ahead (object_loads_ahead.h): the loads overlap their waits, which the GL driver's
// work between two draws would otherwise leave to each draw. Posing an object reads the camera's
// modelview, which every draw leaves as it found it, and writes only that object's model instances,
// so posing all first does not change what is drawn.
void qvx7_DrawFrameObjects(bool shadowTargets)
{
    qvx7_SettlePoses();
    for (uint32_t k = 0; k < gNumObjects; k++) {
        qvx7_LoadObjectsAheadForPose(k);
        Human *o = &gObjects[gObjectOrder[k]];
        if (o->hud) continue;
        if (o->lodLevel < 4) qvx7_PoseObjectModel(o->model);
        if (shadowTargets && CastsHere(o)) qvx7_CalculateModelShadowVolume(o->shadowModel);
        o->outsideView = (uint8_t)qvx7_CheckBoxWithPlanes(o->model->poseCorners);
    }
    for (uint32_t k = 0; k < gNumObjects; k++) {
        qvx7_LoadObjectsAheadForDraw(k);
        Human *o = &gObjects[gObjectOrder[k]];
        if (o->hud) continue;
        if (o->tiled)
            DrawTiled(o);
        else
            qvx7_DrawObjectWithLODHandling(o);
    }
}

void qvx7_DrawFrameShadows(bool shadowTargets)
{
    if (!shadowTargets) return;
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 0, ~0u);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glEnable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);

    // Front faces that pass the depth test count up, back faces count down.
    glCullFace(GL_BACK);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    DrawShadowVolumes();
    glCullFace(GL_FRONT);
    glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
    DrawShadowVolumes();

    glCullFace(GL_BACK);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_FALSE);
    glStencilFunc(GL_NOTEQUAL, 0, ~0u);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glDepthFunc(GL_EQUAL);
    for (uint32_t k = 0; k < gNumObjects; k++) {
        Human *o = &gObjects[gObjectOrder[k]];
        if (o->receivesShadow && WithinShadowReach(o, 0)) qvx7_Draw_Quorvex_MdlDark(o->model, o->outsideView);
    }
    if (gMeshInShadow) qvx7_DrawOpaqueMeshMaterialsDark();

    glDisable(GL_STENCIL_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LEQUAL);
}

void qvx7_DrawFrameHudObjects(void)
{
    qvx7_SettlePoses();
    glEnable(GL_LIGHTING);
    glEnable(GL_CULL_FACE);
    glLoadIdentity();
    for (uint32_t k = 0; k < gNumObjects; k++) {
        Human *o = &gObjects[gObjectOrder[k]];
        if (!o->hud) continue;
        if (o->lodLevel < 4) qvx7_PoseObjectModel(o->model);
        qvx7_Draw_Quorvex_Mdl(o->model, 0);
    }
}

// The reduced model draws: untextured, dark for the shadow-receiving pass, and bone boxes.
#include <GL/gl.h>

#include "model/gl/gl_caps.h"
#include "render/bending_triangles.h"
#include "render/model_draw.h"
#include "render/model_draw_common.h"
#include "render/render_globals.h"

namespace {

// Bending triangles of every material, then each visible bone's ranges of every material.
void DrawUntexturedGeometry(const Model *model)
{
    for (uint32_t i = 0; i < model->numMaterials; i++) qvx7_DrawMaterialBendingTrianglesPrimitively(model, i);
    for (uint32_t b = 0; b <= model->numBones; b++) {
        if (!model->bones[b].visible) continue;
        qvx7_PushBoneMatrix(&model->bones[b]);
        for (uint32_t i = 0; i < model->numMaterials; i++) {
            const Material *m = &model->materials[i];
            if (m->numTriangles > 0 && m->boneTriangleCount[b] > 0) qvx7_DrawBoneTriangleRange(model, m, b);
        }
        glPopMatrix();
    }
}

// Corners of each face of a bone box, wound counter-clockwise from outside, with the box axis (0 X,
// 1 Y, 2 Z) and sign of its normal.
struct BoxFace {
    int axis;
    float sign;
    int corners[4];
};
const BoxFace kBoxFaces[6] = {
    {2, 1, {0, 3, 2, 1}}, {2, -1, {4, 5, 6, 7}}, {1, -1, {0, 4, 7, 3}},
    {1, 1, {1, 2, 6, 5}}, {0, -1, {0, 1, 5, 4}}, {0, 1, {3, 7, 6, 2}},
};

}  // namespace

void qvx7_Draw_Quorvex_MdlPrimitively(Model *model, uint8_t hidden)
{
    if (!qvx7_ModelDrawable(model, hidden)) return;
    qvx7_PointAtModelArrays(model);
    glDisable(GL_BLEND);
    glEnable(GL_LIGHTING);
    glPolygonMode(GL_FRONT, GL_FILL);
    // Untextured on every unit, and no coordinate array left pointing at another drawer's data.
    qvx7_DisableAllGLTextureUnits();
    DrawUntexturedGeometry(model);
}

void qvx7_Draw_Quorvex_MdlDark(Model *model, uint8_t hidden)
{
    if (!qvx7_ModelDrawable(model, hidden)) return;
    qvx7_PointAtModelPositions(model);
    glEnable(GL_BLEND);
    glDisable(GL_LIGHTING);
    glColor4f(0.0f, 0.0f, 0.0f, 0.6f);
    glPolygonMode(GL_FRONT, GL_FILL);
    // Positions only: the normal and coordinate arrays of earlier drawers are switched off.
    qvx7_DisableAllGLTextureUnits();
    glDisableClientState(GL_NORMAL_ARRAY);
    DrawUntexturedGeometry(model);
}

void qvx7_Draw_Quorvex_MdlBoneBoxes(Model *model, uint8_t hidden)
{
    if (!qvx7_ModelDrawable(model, hidden)) return;
    glDisable(GL_BLEND);
    glColor4f(0.5f, 0.5f, 0.5f, 1.0f);
    glPolygonMode(GL_FRONT, GL_FILL);
    glDisable(GL_TEXTURE_2D);
    for (uint32_t b = 0; b <= model->numBones; b++) {
        const Bone *bone = &model->bones[b];
        qvx7_PushBoneMatrix(bone);
        glBegin(GL_QUADS);
        for (const BoxFace &face : kBoxFaces) {
            const float *axis = &bone->restMatrix[4 * face.axis];
            glNormal3f(face.sign * axis[0], face.sign * axis[1], face.sign * axis[2]);
            for (int c : face.corners) glVertex3fv(bone->boxCorners[c]);
        }
        glEnd();
        glPopMatrix();
    }
    gTrigsDrawn += 12 * (model->numBones + 1);
}

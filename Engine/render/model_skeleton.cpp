// The bone tree of a posed model, drawn over the scene.
#include "render/model_skeleton.h"

#include <GL/gl.h>

#include "model/gl/gl_caps.h"
#include "model/model_globals.h"

void qvx7_DrawModelSceleton(const Model *model)
{
    // A model without a bone array draws nothing, so the loops below never index a null array.
    if (!model || !model->bones)
        return;
    glDisable(GL_BLEND);
    glDisable(GL_LIGHTING);
    qvx7_DisableAllGLTextureUnits();
    glLineWidth(1);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glColor3f(0.25f, 0.25f, 1);
    glBegin(GL_LINES);
    // Bones run from 0 to numBones inclusive: a model has numBones + 1 of them.
    for (uint32_t b = 0; b <= model->numBones; b++) {
        const Bone &bone = model->bones[b];
        for (uint32_t c = 0; c < bone.numChildren; c++) {
            glVertex3fv(bone.worldPosition);
            glVertex3fv(model->bones[bone.children[c]].worldPosition);
        }
    }
    glEnd();
    glPointSize(6);
    glBegin(GL_POINTS);
    for (uint32_t b = 0; b <= model->numBones; b++) {
        const Bone &bone = model->bones[b];
        // The selection is matched by address, so only a gSelBone that points into this model's
        // bone array turns red.
        if (&bone == gSelBone)
            glColor3f(1, 0, 0);
        else
            glColor3f(0, 0, 1);
        glVertex3fv(bone.worldPosition);
    }
    glEnd();
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

// The level mesh in the editor's overlays: its edges, the level bones' boxes, the vertex points, and
// its triangles flat for the orthographic views.
#include <GL/gl.h>

#include "editor/editor_globals.h"
#include "editor/overlays.h"
#include "mesh/mesh_globals.h"
#include "model/bones/bone_boxes.h"
#include "model/gl/gl_caps.h"
#include "model/model_globals.h"
#include "render/box_lines.h"
#include "render/material_draw.h"
#include "render/render_globals.h"
#include "runtime/app_globals.h"

namespace {

void Edges(void)
{
    glColor3f(0, 0, 1);
    glBegin(GL_LINES);
    for (uint32_t i = 0; i < gNumEdges; i++) {
        const MeshEdge &e = gEdges[i];
        if (!e.visible)
            continue;
        const MeshVertex &a = gVertices[e.a], &b = gVertices[e.b];
        glVertex3f(a.x, a.y, a.z);
        glVertex3f(b.x, b.y, b.z);
    }
    glEnd();
}

// Each level bone's box under its rest orientation, with an arrow standing up from the middle of its
// bottom.
void LevelBones(void)
{
    qvx7_UpdateMeshBoneBoundingBoxes();
    glColor3f(0, 1, 0);
    for (uint32_t i = 0; i < gNumBones; i++) {
        const Bone &bone = gBones[i];
        const float *box = bone.meshBox;
        glPushMatrix();
        glMultMatrixf(bone.restMatrix);
        qvx7_DrawAABB(box[0], box[1], box[2], box[3], box[4], box[5]);
        const float cx = (box[0] + box[3]) / 2, cz = (box[2] + box[5]) / 2, y = box[1];
        glBegin(GL_LINES);
        glVertex3f(cx, y, cz);
        glVertex3f(cx, y + 0.1f, cz);
        for (int k = 0; k < 4; k++) {
            glVertex3f(cx, y + 0.1f, cz);
            glVertex3f(cx + (k & 1 ? 0.05f : -0.05f), y + 0.05f, cz + (k & 2 ? 0.05f : -0.05f));
        }
        glEnd();
        glPopMatrix();
    }
}

// The visible vertices with the given selected and joint flags, in one colour.
void Points(bool selected, bool joint, float r, float g, float b)
{
    glColor3f(r, g, b);
    glBegin(GL_POINTS);
    for (uint32_t i = 0; i < gNumVertices; i++) {
        const MeshVertex &v = gVertices[i];
        if (v.visible && (v.selected != 0) == selected && (v.isBoneJoint != 0) == joint)
            glVertex3f(v.x, v.y, v.z);
    }
    glEnd();
}

}  // namespace

void qvx7_DrawMeshEdgesAndVertices(void)
{
    if (editMode == kEditGame || levelingTool < 1)
        return;
    if (!pointsHaveZBuffer)
        glDisable(GL_DEPTH_TEST);
    if (gLineSize != 0)
        Edges();
    LevelBones();
    glPointSize(gPointSize);
    Points(false, false, 0, 0, 1);
    Points(true, false, 1, 0, 0);
    Points(false, true, 0, 0.5f, 0);
    Points(true, true, 0, 1, 0);
    glEnable(GL_DEPTH_TEST);
}

// Every corner of the flat arrays in order: the same as indexing them through the identity list, for
// a level of any size.
void qvx7_DrawAllMeshTrianglesPrimitively(void)
{
    qvx7_DisableAllGLTextureUnits();
    glDisable(GL_LIGHTING);
    glDepthMask(GL_FALSE);
    glDisable(GL_DEPTH_TEST);
    if (gMeshArrayTriangles > 0) {
        glEnableClientState(GL_VERTEX_ARRAY);
        glDisableClientState(GL_COLOR_ARRAY);
        qvx7_PointAtFlatPositions();
        glDrawArrays(GL_TRIANGLES, 0, (GLsizei)(3 * gMeshArrayTriangles));
    }
    glEnable(GL_LIGHTING);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

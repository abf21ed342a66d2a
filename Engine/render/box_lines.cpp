// Boxes as lines.
#include "render/box_lines.h"

#include <GL/gl.h>

// Axis-aligned and eight-corner boxes are emitted as separate GL_LINES vertex pairs, one pair an
// edge. Loop gives the four edges of the rectangle from (x1, z1) to (x2, z2) at height y;
// qvx7_DrawAABB calls it for the top and bottom, then adds the verticals, and the tree walk sets
// white unlit untextured state before each node's box.
static void Loop(float x1, float x2, float y, float z1, float z2)
{
    const float corners[4][2] = {{x1, z1}, {x2, z1}, {x2, z2}, {x1, z2}};
    for (int k = 0; k < 4; k++) {
        glVertex3f(corners[k][0], y, corners[k][1]);
        // (k + 1) % 4 closes the loop: k = 3 pairs corner 3 with corner 0.
        glVertex3f(corners[(k + 1) % 4][0], y, corners[(k + 1) % 4][1]);
    }
}

void qvx7_DrawAABB(float x1, float y1, float z1, float x2, float y2, float z2)
{
    glBegin(GL_LINES);
    Loop(x1, x2, y2, z1, z2);
    Loop(x1, x2, y1, z1, z2);
    const float columns[4][2] = {{x1, z1}, {x2, z1}, {x2, z2}, {x1, z2}};
    for (const auto &c : columns) {
        glVertex3f(c[0], y1, c[1]);
        glVertex3f(c[0], y2, c[1]);
    }
    glEnd();
}

void qvx7_DrawBox(const float corners[8][3])
{
    glBegin(GL_LINES);
    for (int loop = 0; loop < 8; loop += 4)
        for (int k = 0; k < 4; k++) {
            glVertex3fv(corners[loop + k]);
            glVertex3fv(corners[loop + (k + 1) % 4]);
        }
    for (int k = 0; k < 4; k++) {
        glVertex3fv(corners[k]);
        glVertex3fv(corners[k + 4]);
    }
    glEnd();
}

void qvx7_qvx7_DrawAABBsRecursively(const AABBNode *node)
{
    if (!node) return;
    qvx7_qvx7_DrawAABBsRecursively(node->children[0]);
    qvx7_qvx7_DrawAABBsRecursively(node->children[1]);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 1);
    qvx7_DrawAABB(node->min[0], node->min[1], node->min[2], node->max[0], node->max[1], node->max[2]);
}

// Markers of the sound emitters and the lights: where they are, where a light shines and in which
// colours.
#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include "editor/editor_globals.h"
#include "editor/overlays.h"
#include "render/render_globals.h"
#include "render/render_resources.h"
#include "render/view_setup.h"
#include "runtime/app_globals.h"
#include "runtime/math/math_angles.h"
#include "scene/scene_globals.h"

void qvx7_DrawSoundEmitters(void)
{
    if (editMode == kEditGame)
        return;
    // The first kFixedRootEntries entries are skipped, and so is any emitter without a link.
    for (uint32_t i = kFixedRootEntries; i < gAllEntities.count; i++) {
        const Entity &e = gAllEntities.members[i];
        if (e.kind != kEntitySoundEmitter || !e.link)
            continue;
        const Vector3 at = static_cast<const SoundEmitter *>(e.link)->position;
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_BLEND);
        glDisable(GL_LIGHTING);
        glColor3f(0.7f, 0.7f, 1);
        glPushMatrix();
        glTranslatef(at.x, at.y, at.z);
        // The sphere is skipped when no quadric is available, but the state changes around it
        // still happen.
        if (GLUquadric *q = qvx7_Quadric(gParticleQuad))
            gluSphere(q, 0.1, 8, 8);
        glPopMatrix();
        // Blending and lighting are switched on after every emitter, whatever their state was
        // before.
        glEnable(GL_BLEND);
        glEnable(GL_LIGHTING);
    }
}

namespace {

const float kThird = 0.333333f, kTwoThirds = 0.666667f;

struct LightColours {
    GLfloat ambient[4], diffuse[4], specular[4];
};

// Along the axis (0 x, 1 y, 2 z) from 0 to length: a third each in the ambient, diffuse and specular
// colour.
void ColouredLine(const LightColours &c, int axis, float length, float firstCut, float secondCut)
{
    // The cut points along the axis. With length 1 and thirds, the three colours cover 0–0.333,
    // 0.333–0.667 and 0.667–1.
    const float cuts[4] = {0, firstCut * length, secondCut * length, length};
    const GLfloat *colours[3] = {c.ambient, c.diffuse, c.specular};
    glBegin(GL_LINES);
    for (int k = 0; k < 3; k++) {
        glColor4fv(colours[k]);
        float from[3] = {0, 0, 0}, to[3] = {0, 0, 0};
        from[axis] = cuts[k];
        to[axis] = cuts[k + 1];
        glVertex3fv(from);
        glVertex3fv(to);
    }
    glEnd();
}

// Level 0: four spokes along y at 90 degree steps about z. Each further level draws the one below
// twice, the second time turned: 90 degrees about x, 45 about z, 45 about x; level 3 is a star of 32.
void Spokes(const LightColours &c, int level)
{
    // The turn that each level from 1 to 3 adds, as angle and axis.
    static const float turns[3][4] = {{90, 1, 0, 0}, {45, 0, 0, 1}, {45, 1, 0, 0}};
    // A negative level is the base case: one unit spoke along y.
    if (level < 0) {
        ColouredLine(c, 1, 1, kThird, kTwoThirds);
        return;
    }
    if (level == 0) {
        for (int k = 0; k < 4; k++) {
            glPushMatrix();
            glRotatef(90.0f * (float)k, 0, 0, 1);
            Spokes(c, -1);
            glPopMatrix();
        }
        return;
    }
    // Each level doubles the count: 4 spokes at level 0, then 8, 16 and 32.
    Spokes(c, level - 1);
    glPushMatrix();
    glRotatef(turns[level - 1][0], turns[level - 1][1], turns[level - 1][2], turns[level - 1][3]);
    Spokes(c, level - 1);
    glPopMatrix();
}

void Ball(GLUquadric *q, float r, float g, float b)
{
    glColor4f(r, g, b, 0.5f);
    gluSphere(q, 0.1, 16, 16);
}

void Spot(GLUquadric *q, const LightColours &c, float length, float cutoff)
{
    // The cone's radius at the given length from a half-angle in degrees. For example, a cutoff of
    // 45 with length 2 gives a radius of 2.
    const float radius = length * tanf(cutoff * (float)M_PI / 180.0f);
    ColouredLine(c, 2, length, kThird, 0.666666f);
    Ball(q, 1, 1, 1);
    // At the midpoint sit a small black cross and a translucent disc of half the radius; the
    // outline ring is drawn at the full length and radius.
    glTranslatef(0, 0, length / 2);
    glColor4f(0, 0, 0, 1);
    glBegin(GL_LINES);
    glVertex3f(-0.05f, 0, 0);
    glVertex3f(0.05f, 0, 0);
    glVertex3f(0, -0.05f, 0);
    glVertex3f(0, 0.05f, 0);
    glEnd();
    glColor4f(1, 1, 1, 0.4f);
    gluDisk(q, 0, radius / 2, 16, 16);
    glTranslatef(0, 0, length / 2);
    // The ring is drawn as lines, and the style goes back to fill for the quadric's later users.
    gluQuadricDrawStyle(q, GLU_LINE);
    gluDisk(q, radius, radius, 16, 1);
    gluQuadricDrawStyle(q, GLU_FILL);
}

void DrawLight(int n)
{
    GLUquadric *q = qvx7_Quadric(gLightQuadrics[n]);
    if (!q)
        return;
    const float *p = LightPositions[n];
    GLfloat cutoff = 180;
    // GL reports a cutoff of 180 for a light that is not a spot light, so any other value marks a
    // spot.
    glGetLightfv(GL_LIGHT0 + n, GL_SPOT_CUTOFF, &cutoff);
    // A w of 0 in a GL light position marks a directional light. Its marker points along the
    // negated position, the way the light travels.
    const bool directional = p[3] == 0, spot = cutoff != 180;
    LightColours c;
    glGetLightfv(GL_LIGHT0 + n, GL_AMBIENT, c.ambient);
    glGetLightfv(GL_LIGHT0 + n, GL_DIFFUSE, c.diffuse);
    glGetLightfv(GL_LIGHT0 + n, GL_SPECULAR, c.specular);

    glPushMatrix();
    // Inside the pushed matrix, so the caller's matrix comes back when the light is done.
    qvx7_SetStandardMatrix();
    glTranslatef(p[0], p[1], p[2]);
    if (directional || spot) {
        const float *d = LightSpotData[n];
        float ax, ay, az;
        if (directional)
            qvx7_DirToAngles(-p[0], -p[1], -p[2], &ax, &ay, &az);
        else
            qvx7_DirToAngles(d[0], d[1], d[2], &ax, &ay, &az);
        // Applied in z, y, x order, so the marker is turned about x first, then y, then z.
        glRotatef(az, 0, 0, 1);
        glRotatef(ay, 0, 1, 0);
        glRotatef(ax, 1, 0, 0);
    }
    qvx7_SetBlendingToMasking();
    glEnable(GL_BLEND);
    // Markers write no depth, so they never hide the geometry behind them.
    glDepthMask(GL_FALSE);
    if (directional) {
        Ball(q, 1, 1, 0);
        ColouredLine(c, 2, 1, kThird, kTwoThirds);
    } else if (spot) {
        Spot(q, c, gConeLengths[n], cutoff);
    } else {
        Ball(q, 1, 1, 1);
        Spokes(c, 3);
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glPopMatrix();  // the 3D controller is placed and drawn under the camera matrix next
}

}  // namespace

void qvx7_DrawLights(void)
{
    if (editMode == kEditGame || !gLightsVisibleInEditor)
        return;
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    // Only lights that are enabled and not culled get a marker.
    for (int n = 0; n < kNumLights; n++)
        if (glIsEnabled(GL_LIGHT0 + n) && !gLightCulled[n])
            DrawLight(n);
    // Lighting and texturing are left on afterwards, while fog stays off.
    glEnable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
}

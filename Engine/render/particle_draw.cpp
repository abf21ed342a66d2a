// Particle drawing. Billboard quads are built on the CPU into each system's preallocated buffers and
// drawn with one indexed call over the shared index list, so nothing is allocated per frame.
#include "render/particle_draw.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include "model/bones/bone_posing.h"
#include "model/gl/gl_caps.h"
#include "model/gl/textures.h"
#include "model/model_records.h"
#include "model/particle_records.h"
#include "render/model_draw.h"
#include "render/render_globals.h"
#include "render/render_resources.h"
#include "runtime/app_globals.h"
#include "runtime/loop/loop_globals.h"
#include "runtime/math/math_vector.h"
#include "scene/scene_globals.h"

// The remaining life over the fade time: 1 at the start of the fade, 0 at the end of life.
static float FadeValue(const ParticleSystem *s, const Particle *p)
{
    const float age = (float)(gCurrentTime - p->birthTime) / 1000.0f;
    return ((float)p->life / 1000.0f - age) / ((float)s->fade / 1000.0f);
}

// The editor's marker of an emitter: a small white sphere and a line along the emission direction.
static void DrawEmitterMarker(const ParticleSystem *s)
{
    if (editMode == kEditGame) return;
    glColor3f(1, 1, 1);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisable(GL_LIGHTING);
    glPushMatrix();
    glTranslatef(s->position.x, s->position.y, s->position.z);
    if (GLUquadric *q = qvx7_Quadric(gParticleQuad)) gluSphere(q, 0.1, 8, 8);
    glPopMatrix();
    glBegin(GL_LINES);
    glVertex3f(s->position.x, s->position.y, s->position.z);
    glVertex3f(s->position.x + s->emitVelocity.x / s->speed, s->position.y + s->emitVelocity.y / s->speed,
               s->position.z + s->emitVelocity.z / s->speed);
    glEnd();
    glEnable(GL_BLEND);
    glEnable(GL_LIGHTING);
}

void SortParticleQueueByDistance(ParticleSystem *s)
{
    if (s->model) return;
    for (int32_t i = 0; i < s->liveCount; i++) {
        Particle &p = s->particles[qvx7_ParticleSlot(s, i)];
        p.cameraDistance = qvx7_VectorDistance(p.position, gPlayerPos[0]);
    }
    int32_t i = 0;
    while (i < s->liveCount - 1) {
        uint32_t &a = s->drawOrder[qvx7_ParticleSlot(s, i)];
        uint32_t &b = s->drawOrder[qvx7_ParticleSlot(s, i + 1)];
        if (s->particles[b].cameraDistance > s->particles[a].cameraDistance) {
            const uint32_t t = a;
            a = b;
            b = t;
            if (i >= 1) i--;
        } else {
            i++;
        }
    }
}

/*
==============================================================================
Billboards
==============================================================================
*/

static void SetBillboardMaterial(const ParticleSystem *s)
{
    if (s->lux) {
        glColor4f(1, 1, 1, 1);
        glDisable(GL_LIGHTING);
        return;
    }
    const float ambient[4] = {0.2f, 0.2f, 0.2f, 1};
    const float diffuse[4] = {0.8f, 0.8f, 0.8f, 1};
    const float specular[4] = {0, 0, 0, 0};
    const float emission[4] = {tintColor[0] - 1, tintColor[1] - 1, tintColor[2] - 1, gAlpha - 1};
    glMaterialfv(GL_FRONT, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT, GL_SHININESS, 0);
    glMaterialfv(GL_FRONT, GL_EMISSION, emission);
    glEnable(GL_LIGHTING);
}

// A lit fading system takes each particle's fade through the diffuse colour of its corners (colour
// material), so every particle shows its own fade; the corners carry the material's own diffuse
// colour, so a particle that does not fade looks as the plain material makes it.
static bool FadesPerCorner(const ParticleSystem *s) { return !s->lux && s->fade != 0; }

// Writes quad q of the system's buffers for particle p.
static void FillQuad(ParticleSystem *s, const Particle *p, int32_t q, const Vector3 &cameraUp, const Vector3 &cameraRight)
{
    const Vector3 &up = s->planeOriented ? p->planeUp : cameraUp;
    const Vector3 &right = s->planeOriented ? p->planeRight : cameraRight;
    const float h = p->size / 2;
    const Vector3 c = p->position;
    const float corner[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};  // (up, right) factors of corners 0 to 3
    float *v = s->vertexBuffer + q * 12;
    for (int k = 0; k < 4; k++) {
        v[3 * k + 0] = c.x + h * (corner[k][0] * up.x + corner[k][1] * right.x);
        v[3 * k + 1] = c.y + h * (corner[k][0] * up.y + corner[k][1] * right.y);
        v[3 * k + 2] = c.z + h * (corner[k][0] * up.z + corner[k][1] * right.z);
    }
    float *t = s->texCoordBuffer + q * 8;
    for (int k = 0; k < 8; k++) t[k] = p->texCoords[k];
    float rgba[4] = {1, 1, 1, 1};
    if (FadesPerCorner(s)) rgba[0] = rgba[1] = rgba[2] = 0.8f;
    if (s->fade != 0 && p->fading) rgba[3] = FadeValue(s, p);
    float *col = s->colourBuffer + q * 16;
    for (int k = 0; k < 4; k++)
        for (int a = 0; a < 4; a++) col[4 * k + a] = rgba[a];
}

static void DrawBillboardSystem(ParticleSystem *s, const Vector3 &cameraUp, const Vector3 &cameraRight, const float lightNormal[3])
{
    if (s->duration < 0) SortParticleQueueByDistance(s);
    DrawEmitterMarker(s);
    qvx7_DisableAllGLTextureUnits();
    qvx7_glActiveTextureARB(GL_TEXTURE0_ARB);
    qvx7_glClientActiveTextureARB(GL_TEXTURE0_ARB);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    SetBillboardMaterial(s);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    qvx7_PreBindTexture(s->texture);
    s->quadCount = 0;
    for (int32_t i = 0; i < s->liveCount; i++) {
        Particle *p = &s->particles[s->drawOrder[qvx7_ParticleSlot(s, i)]];
        if (!p->alive) continue;
        FillQuad(s, p, s->quadCount, cameraUp, cameraRight);
        s->quadCount++;
    }
    // The normal array may still point at the last model drawn; the quads take one normal for all.
    glDisableClientState(GL_NORMAL_ARRAY);
    glNormal3fv(lightNormal);
    glTexCoordPointer(2, GL_FLOAT, 0, s->texCoordBuffer);
    glVertexPointer(3, GL_FLOAT, 0, s->vertexBuffer);
    glColorPointer(4, GL_FLOAT, 0, s->colourBuffer);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    const bool perCorner = FadesPerCorner(s);
    if (perCorner) {
        glColorMaterial(GL_FRONT, GL_DIFFUSE);
        glEnable(GL_COLOR_MATERIAL);
    }
    qvx7_glDrawRangeElements(GL_QUADS, 0, (GLuint)(s->quadCount * 4), s->quadCount * 4, GL_UNSIGNED_INT, gSortedIndexArray);
    if (perCorner) glDisable(GL_COLOR_MATERIAL);
}

void qvx7_DrawBillboardParticles(void)
{
    float m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    const Vector3 right = {m[0], m[4], m[8]};
    const Vector3 up = {m[1], m[5], m[9]};
    Vector3 light = {LightPositions[0][0], LightPositions[0][1], LightPositions[0][2]};
    qvx7_Normalize(&light);
    const float lightNormal[3] = {light.x, light.y, light.z};
    for (ParticleSystem *s = baseParticleSystem->next; s; s = s->next)
        if (!s->model) DrawBillboardSystem(s, up, right, lightNormal);
}

/*
==============================================================================
Model particles
==============================================================================
*/

// The bone a per-bone particle shows, or none when the model has no such bone (the model may have
// been replaced by one with fewer bones while the particle lived).
static Bone *ShownBone(const ParticleSystem *s, const Particle *p)
{
    if (!s->perBone || p->bone < 0 || (uint32_t)p->bone > s->model->numBones || !s->model->bones) return nullptr;
    return &s->model->bones[p->bone];
}

static void DrawModelParticle(ParticleSystem *s, Particle *p)
{
    Model *m = s->model;
    s->drawnParticle = p;
    qvx7_PoseObjectModel(m);
    Bone *bone = ShownBone(s, p);
    if (bone) bone->visible = 1;
    const Vector3 place = {p->bodyMatrix.m[12], p->bodyMatrix.m[13], p->bodyMatrix.m[14]};
    const float d = qvx7_VectorDistance(place, gPlayerPos[0]);
    if (s->fade != 0) {
        const float alpha = FadeValue(s, p);
        for (uint32_t k = 0; k < m->numMaterials; k++) {
            m->materials[k].blend = 1;
            m->materials[k].diffuse[3] = alpha;
        }
    }
    // Posed but not drawn beyond the last level-of-detail distance, scaled by the model's size.
    qvx7_Draw_Quorvex_Mdl(m, d >= gLODDistances[3] * fmaxf(1.0f, m->maxSize));
    if (bone) bone->visible = 0;
}

void qvx7_DrawModelParticles(void)
{
    for (ParticleSystem *s = baseParticleSystem->next; s; s = s->next) {
        if (!s->model) continue;
        DrawEmitterMarker(s);
        for (int32_t i = 0; i < s->liveCount; i++) {
            Particle *p = &s->particles[s->drawOrder[qvx7_ParticleSlot(s, i)]];
            if (p->alive) DrawModelParticle(s, p);
        }
    }
}

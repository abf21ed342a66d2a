// Drawing resources made once at start-up.
#include "render/render_resources.h"

#include <GL/glu.h>

GLUquadric *boneBall;
GLUquadric *gLightQuadrics[8];
GLUquadric *gParticleQuad;
uint32_t gSortedIndexArray[kSortedIndexCount];

void qvx7_MakeRenderResources(void)
{
    boneBall = gluNewQuadric();
    for (GLUquadric *&q : gLightQuadrics) q = gluNewQuadric();
    gParticleQuad = gluNewQuadric();
    for (uint32_t i = 0; i < kSortedIndexCount; i++) gSortedIndexArray[i] = i;
}

static void DeleteQuadric(GLUquadric *&q)
{
    if (q) gluDeleteQuadric(q);
    q = nullptr;
}

void qvx7_FreeRenderResources(void)
{
    DeleteQuadric(boneBall);
    for (GLUquadric *&q : gLightQuadrics) DeleteQuadric(q);
    DeleteQuadric(gParticleQuad);
}

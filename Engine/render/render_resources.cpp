// Drawing resources made once at start-up.
#include "render/render_resources.h"

#include "render/render_globals.h"

#include <GL/glu.h>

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

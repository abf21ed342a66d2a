// Drawing resources made once at start-up.
#include "render/render_resources.h"

#include "render/render_globals.h"

#include <GL/glu.h>

GLUquadric *qvx7_Quadric(GLUquadric *&slot)
{
    if (!slot) slot = gluNewQuadric();
    return slot;
}

// Each quadric is made only while its slot is null, so one already made by a frame through
// qvx7_Quadric is kept rather than replaced and lost.
void qvx7_MakeRenderResources(void)
{
    qvx7_Quadric(boneBall);
    for (GLUquadric *&q : gLightQuadrics) qvx7_Quadric(q);
    qvx7_Quadric(gParticleQuad);
    // Fills the identity order, so entry 5 holds 5.
    for (uint32_t i = 0; i < kSortedIndexCount; i++) gSortedIndexArray[i] = i;
}

static void DeleteQuadric(GLUquadric *&q)
{
    if (q) gluDeleteQuadric(q);
    // The slot is nulled even when it was empty, so a later qvx7_Quadric makes a fresh quadric
    // instead of handing back a deleted one.
    q = nullptr;
}

void qvx7_FreeRenderResources(void)
{
    DeleteQuadric(boneBall);
    for (GLUquadric *&q : gLightQuadrics) DeleteQuadric(q);
    DeleteQuadric(gParticleQuad);
}

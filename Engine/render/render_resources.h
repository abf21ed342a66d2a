// Drawing resources made once at start-up: the GLU quadrics and the identity index list.
#pragma once

#include <cstdint>

struct GLUquadric;

extern GLUquadric *boneBall;           // bone drawing
extern GLUquadric *gLightQuadrics[8];  // one per light
extern GLUquadric *gParticleQuad;      // particles and the editor's markers
enum { kSortedIndexCount = 65536 };
extern uint32_t gSortedIndexArray[kSortedIndexCount];  // 0, 1, 2 ... 65535

void qvx7_MakeRenderResources(void);
void qvx7_FreeRenderResources(void);

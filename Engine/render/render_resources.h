// Drawing resources made once at start-up: the GLU quadrics and the identity index list.
#pragma once

#include <cstdint>

struct GLUquadric;

void qvx7_MakeRenderResources(void);
void qvx7_FreeRenderResources(void);

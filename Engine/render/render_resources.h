// Drawing resources made once at start-up: the GLU quadrics and the identity index list.
#pragma once

#include <cstdint>

struct GLUquadric;

void qvx7_MakeRenderResources(void);
void qvx7_FreeRenderResources(void);

// The quadric in slot, made there first when start-up has not made it (a program that draws frames
// without the engine's start-up). Null only when it cannot be made: the caller then draws nothing
// with it.
GLUquadric *qvx7_Quadric(GLUquadric *&slot);

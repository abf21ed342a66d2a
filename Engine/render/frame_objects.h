// The frame's passes over the placed objects: the objects in the scene, the stencil shadows, and
// the objects fixed to the screen.
#pragma once

// Every object that is not fixed to the screen, in drawing order: posed unless at level 4, its shadow
// volume rebuilt when it casts one within reach and something receives shadows, tested against the
// frustum, then drawn by its level of detail, or as 3 x 3 tiles without a test.
void qvx7_DrawFrameObjects(bool shadowTargets);

// The stencil shadows when something receives them: the casters' volumes counted into the stencil,
// then the receivers darkened where the count is not zero.
void qvx7_DrawFrameShadows(bool shadowTargets);

// The objects fixed to the screen, in eye coordinates with the identity modelview: posed unless at
// level 4 and drawn with their main model, without frustum test or level of detail.
void qvx7_DrawFrameHudObjects(void);

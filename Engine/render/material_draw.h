// Drawing one level material over the level mesh's flat arrays: the lit pass and the shadow pass.
#pragma once

#include "model/model_records.h"

// Points the vertex array at the flat positions: in memory where the last build kept them there, else
// through their buffer.
void qvx7_PointAtFlatPositions(void);

// Sets the GL state that the level material asks for and draws its listed triangles with one
// indexed call. A blended material with diffuse alpha 0, or one without listed triangles, changes
// nothing. Lighting, blending, the polygon mode and the colours stay as set; depth writing comes
// back on, no program stays in use and the texture matrix returns to identity.
void qvx7_MaterialToRenderer(Material *m);

// The shadow-receiving pass of a level material: its listed triangles, unlit and untextured, in
// black at alpha 0.6, blended; under the frame's stencil test this darkens the shadowed parts.
void qvx7_MaterialToRendererDark(const Material *m);

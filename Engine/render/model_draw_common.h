// What the model drawing routines share: the instance's vertex and normal arrays and one bone's
// range of a material's triangles.
#pragma once

#include <cstdint>

#include "model/bones/bone_posing.h"
#include "model/model_records.h"

// Points the vertex and normal arrays at the instance's positions and normals (through its buffers
// where the GL has them) and enables both.
void qvx7_PointAtModelArrays(const Model *model);

// Points only the vertex array at the instance's positions.
void qvx7_PointAtModelPositions(const Model *model);

// Draws the material's triangles of bone b with one ranged indexed call over the model's vertices
// and counts them in gTrigsDrawn. The caller has the bone's world matrix loaded.
void qvx7_DrawBoneTriangleRange(const Model *model, const Material *m, uint32_t b);

// Multiplies the modelview matrix by the bone's world matrix, after pushing it.
void qvx7_PushBoneMatrix(const Bone *bone);

// Nothing is drawn of a null or suppressed model, or when the caller says it is hidden. The
// drawing reads posed bones, so poses left for later are made first.
inline bool qvx7_ModelDrawable(const Model *model, uint8_t hidden)
{
    qvx7_SettlePoses();
    return model && !model->drawSuppressed && !hidden;
}

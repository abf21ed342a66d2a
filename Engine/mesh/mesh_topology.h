// Topology edits of the level mesh: duplicating, inverting, mirroring, facing, hiding and showing.
#pragma once

#include <cstdint>

#include "runtime/qvx_types.h"

void qvx7_DuplicateVertices(void);
void qvx7_InvertFaces(void);
void qvx7_MirrorSelection(bool x, bool y, bool z);
void qvx7_FaceAway(void);
void qvx7_MakeInvisible2(bool flag);
void qvx7_MakeSmooth(bool flag);

// Editor commands with bodies of their own.
void qvx7_MakeInvisible(void);
void qvx7_ShowAll(void);
void qvx7_MeshSetFacing_b3f(bool away, float x, float y, float z);
void qvx7_SetFacePos_b3f(bool away, float x, float y, float z);

// Editor command bodies of the level mesh that forward to its operations (the command table raises
// the change flag).
#pragma once

#include <cstdint>

void qvx7_DuplicateMesh(void);
void qvx7_InvertMeshFaces(void);
void qvx7_MakeMeshSmoothShaded_b(bool flag);
void qvx7_DeleteMesh_b(bool all);
void qvx7_ExtrudeSelectedMesh_fb(float distance, bool away);
void qvx7_MirrorSelectedMesh_3i(int32_t x, int32_t y, int32_t z);
void qvx7_MeshFaceAwayFromCamera(void);
void qvx7_HideFaces_b(bool flag);
void qvx7_SubdivideMesh(void);

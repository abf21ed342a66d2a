// Selecting level-mesh vertices: along edges, by bone, all, inverted, or the first visible one.
#pragma once

void qvx7_SelectConnected(void);
void qvx7_SelectOfBone(const char *code);
void qvx7_SelectOfBoneAndSubBones(const char *code);
bool qvx7_SelectAVisibleVertex(void);

// Editor commands.
void qvx7_SelectWholeMesh(void);
void qvx7_InvertMeshSelection(void);
void qvx7_SelectConnectedMesh(void);

// Editor command bodies on the level bones that are not operations of their own: clustering and the list.
#pragma once

// Bone clustering from the root.
void qvx7_ClusterMeshBones(void);

// "None 0", then one line per joint vertex in vertex order: its bone's name (the code when the table has
// none) and the line number of its parent; lines separated by line feeds. A new text.
char *qvx7_GetMeshBonesList__s(void);

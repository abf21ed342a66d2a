// Bone clustering: attaching the free level vertices to the level bones by distance and direction.
#pragma once

// Attaches every vertex that is not a joint to the level bone below `parentCode` that scores it lowest,
// walking the bone tree depth first from that code; "None" starts at the root, which first takes
// every free vertex. Each code is walked once, so a cycle of codes ends the walk.
void qvx7_BoneClustering(const char *parentCode);

// The weight that the end of a bone name gives its clustering score: "Arm" 8, "Leg" 2, "Chest" 2,
// "Hand" 9, "Head" 0.1, anything else 1.
float qvx7_BoneClusterWeight(const char *name);

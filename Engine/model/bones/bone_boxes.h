// The boxes of the level bones around their vertices, in each bone's rest frame.
#pragma once

// For every level bone: the box (first six floats of meshBox: minimum, maximum) around the vertices
// that carry its code, joint included, taken in the bone's rest frame and then scaled about its
// centre by the bone's box scale. A bone without vertices keeps its box, scaled again.
void qvx7_UpdateMeshBoneBoundingBoxes(void);

// Pulling the selected level-mesh vertices onto the surrounding surface.
#pragma once

// For each selected vertex in index order: the segment from the vertex to the centre of the selection's
// box (with the level flag, the centre at the height of the latest vertex visited, so the segment is
// horizontal) is tested against every triangle with no selected corner; the vertex moves by factor
// times the way to the nearest hit inside a triangle, when one lies within 65535.5. Then every face
// normal is recomputed. Raises no flag and takes no undo snapshot.
void qvx7_MagicCatch_fb(float factor, bool level);

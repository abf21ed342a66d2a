// The boxes of the level bones around their vertices, in each bone's rest frame.
#pragma once

struct Bone;

// For every level bone: the box (first six floats of meshBox: minimum, maximum) around the vertices
// that carry its code, joint included, taken in the bone's rest frame and then scaled about its
// centre by the bone's box scale. A bone without vertices keeps its box, scaled again.
void qvx7_UpdateMeshBoneBoundingBoxes(void);

// Whether the level bone takes the box scale: its box, turned any way, stays within the widest body
// the physics takes (the diagonal of the box around the vertices that carry its code, times the
// largest factor, is within it), or the scale makes it no wider than its vertices (every factor
// within -1 to 1; a bone spread over a whole level keeps its own box). A bone without vertices takes
// any finite scale. The editor's command and the mesh import both hold a scale to this.
bool qvx7_MeshBoneTakesBoxScale(const Bone *bone, const float scale[3]);

// A scale is held when it is set, but a bone's vertices may grow past it afterwards (a mesh scale, a
// move): each level bone's factor its box no longer takes becomes 1, the bone's own size on that axis,
// with a console line naming the bone. The bone boxes' update and every text of the mesh file do this
// first, so the mesh in memory is the one its file loads back.
void qvx7_HoldOutgrownMeshBoxScales(void);

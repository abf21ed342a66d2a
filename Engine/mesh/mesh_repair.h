// Editor commands that clean up the level mesh: duplicate edges, doubled triangles and disagreeing
// facings, edges of more than two triangles, shared vertices, and selected vertices lying close
// together. None takes an undo snapshot or raises the mesh-changed flag.
#pragma once

#include "mesh/mesh_records.h"

// Deletes every edge that joins the same two vertices as an earlier one, in either direction, and
// writes "Deleted <n> duplicate edges." to the standard error stream.
void qvx7_RemoveDuplicateEdges(void);

// Deletes every triangle on the same corner set as an earlier one and, spreading over shared edges from
// the fully selected triangles, flips neighbours whose facing disagrees.
void qvx7_RemoveDoubleSidedFacesAndFixFacings(void);

// Turns b to agree with a across their shared edge (its second and third corners swapped, its face
// normal reversed): when they face opposite ways, or the point between their centres lies in front of
// one and behind the other.
void qvx7_TurnToAgreeFacing(const MeshTriangle &a, MeshTriangle *b);

// Selects the two end vertices of the first edge that three or more triangles share.
void qvx7_SelectUnclosedEdges(void);

// Gives every triangle three new vertices of its own (the old ones stay, unused) and three edges.
void qvx7_IsolatedTriangles(void);

// Welds each selected vertex, from the highest index down, with the first selected vertex (also from the
// highest down) at most `distance` away: the pair meets at its midpoint.
void qvx7_CombineOverlapsInSelection(float distance);
void qvx7_CombineSelectedMeshOverlaps_f(float distance);

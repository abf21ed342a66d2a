// The click actions of the mesh tools on the level mesh, at the mouse of the release.
#pragma once

#include "editor/editor_mouse.h"

// Vertex placement: selects the vertex under the mouse (the rest of the selection stays), or places a
// new vertex where the mouse meets a triangle or the placement plane and makes it the only selection;
// a placed vertex is an undo step of its own, a selection is none. A click where a new vertex would lie beyond the place the moves hold
// vertices to (qvx7_VertexPlaceWithinReach) changes nothing, with this tool and the two below.
void qvx7_MakeVertexAt(const MouseRay &ray);
// Triangle building: joins every selected vertex to the vertex under the mouse (or a new one) and
// closes a triangle over each edge already joining two of them; the picked vertex becomes the
// selection.
void qvx7_BuildTrianglesAt(const MouseRay &ray);
// Edge split: puts a new vertex in the middle of the line from each selected vertex to the clicked one
// and splits the triangles on those edges.
void qvx7_SplitEdgesAt(const MouseRay &ray);
// Cut: deletes the edges and triangles that join the clicked vertex to the selected ones.
void qvx7_CutAt(const MouseRay &ray);

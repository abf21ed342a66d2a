// The picks of the mesh tools' clicks: which visible vertex, triangle or placement-plane point lies
// under the mouse, in the order each tool prefers them.
#pragma once

#include <cstdint>

#include "editor/editor_mouse.h"

struct MeshPick {
    int32_t vertex;   // the picked vertex, -1 for none
    bool found;       // a point was found (the vertex's own, on a triangle or on the placement plane)
    Vector3 point;
};

// Vertex placement: the nearest triangle hit, then a vertex in the pick box when nearer (or, while
// points are drawn over the mesh, the first one whatever its distance), then the placement plane when
// no vertex was taken and it is nearer.
MeshPick qvx7_TriangleFirstPick(const MouseRay &ray);
// Triangle building and edge split: the nearest vertex in the pick box; its point gives way to a
// nearer triangle hit (only while points are depth-tested) or placement-plane point, the vertex stays.
MeshPick qvx7_VertexFirstPick(const MouseRay &ray);
// Cut: the nearest vertex in the pick box alone.
MeshPick qvx7_NearestVertexPick(const MouseRay &ray);

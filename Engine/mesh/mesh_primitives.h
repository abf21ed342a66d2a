// Appending, deleting, facing and querying the level mesh's records.
#pragma once

#include <cstdint>
#include <vector>

#include "mesh/mesh_globals.h"

// Start-up: the three arrays with room for 16 records each and no record. Arrays made before are released
// with the records in them, so the mesh must be empty (qvx7_DeleteVertices with true) when it is called again.
void qvx7_MakeMeshArrays(void);
// Releases the three arrays (what their records own must be freed first) and leaves them with no room.
void qvx7_FreeMeshArrays(void);

uint32_t qvx7_NewVertex(float x, float y, float z);
uint32_t qvx7_NewEdge(uint32_t a, uint32_t b);
// The three sides of a triangle read from a mesh file, as the edges a-b, b-c and a-c.
void qvx7_NewTriangleSides(uint32_t a, uint32_t b, uint32_t c);
uint32_t qvx7_NewTriangle(uint32_t a, uint32_t b, uint32_t c);
// Appends a copy of the record (taken by value, so it may come from gTriangles) with no box-tree node.
uint32_t qvx7_AppendTriangleCopy(MeshTriangle record);
// Makes room for that many more records of each kind at once, for the bulk edits that know how much they
// will append (the arrays grow as appending would grow them, without the copies on the way; the room
// asked for is mapped at once).
void qvx7_ReserveMeshRecords(uint32_t moreVertices, uint32_t moreEdges, uint32_t moreTriangles);
void qvx7_CreateVertex_3f(float x, float y, float z);

void qvx7_DeleteTriangle(int32_t t);
void qvx7_DeleteEdge(int32_t e);
void qvx7_DeleteVertex(int32_t v);
void qvx7_DeleteVertices(bool all);
// Deletes every vertex whose flag in `gone` (one per vertex) is set, with all that qvx7_DeleteVertex does
// for each (its edges and triangles, its level bone, its group memberships, the renumbering of every
// stored index), in one pass over the records instead of one per vertex.
void qvx7_DeleteFlaggedVertices(const std::vector<uint8_t> &gone);
void qvx7_DeleteVertexDirty(uint32_t v);
void qvx7_IsolateVertex(uint32_t v);

// True when each of the triangle's three corners names an existing vertex. Records may name vertices
// that do not exist; such triangles are skipped by whatever reads their corners.
bool qvx7_TriangleCornersExist(const MeshTriangle &t);

void qvx7_RecomputeFaceNormal(MeshTriangle *t);
void qvx7_InvertTrigFacing(MeshTriangle *t);
// Turns t so that its front faces away from p (away true) or toward it; one naming a missing vertex stays.
void qvx7_FixTriangleFacing(MeshTriangle *t, float px, float py, float pz, bool away);

int32_t qvx7_EdgeExists(uint32_t a, uint32_t b);
int32_t qvx7_EqualEdges(uint32_t a1, uint32_t b1, uint32_t a2, uint32_t b2);
MeshEdge *qvx7_GetEdgeFromVertexIndices(uint32_t a, uint32_t b);

// Snaps both planes (normal x, y, z, distance) in place to multiples of 0.1, component by component,
// and tells whether they agree; it stops at the first component that differs or is not a number.
bool qvx7_PlaneComp(float p[4], float q[4]);

// True when triangle t has all three corners selected (a missing corner is not).
bool qvx7_TriangleFullySelected(const MeshTriangle &t);

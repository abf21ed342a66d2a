// Topology edits of the level mesh: duplicating, inverting, mirroring, facing, hiding and showing.
#include "mesh/mesh_topology.h"

#include <cstring>
#include <vector>

#include "mesh/mesh_globals.h"
#include "mesh/mesh_groups.h"
#include "mesh/mesh_primitives.h"
#include "mesh/mesh_rebuild.h"
#include "mesh/mesh_transforms.h"
#include "runtime/app_globals.h"

// ---------------------------------------------------------------- duplicating

// Copies the selected vertices with the edges and triangles among them; the copies lie on their sources,
// join their sources' mesh groups and end up the only selected vertices.
void qvx7_DuplicateVertices(void)
{
    if (gNumVertices == 0) return;
    const uint32_t v0 = gNumVertices, e0 = gNumEdges, t0 = gNumTriangles;
    std::vector<uint32_t> copyOf(v0, kNoIndex);
    for (uint32_t v = 0; v < v0; v++) {
        if (!gVertices[v].selected) continue;
        uint32_t w = qvx7_NewVertex(gVertices[v].x, gVertices[v].y, gVertices[v].z);
        MeshVertex &source = gVertices[v], &copy = gVertices[w];
        copy.selected = 1;
        memcpy(copy.normal, source.normal, sizeof copy.normal);
        memcpy(copy.boneCode, source.boneCode, sizeof copy.boneCode);
        memcpy(copy.parentBoneCode, source.parentBoneCode, sizeof copy.parentBoneCode);
        for (uint32_t k = 0; k < gVertices[v].numGroups; k++)
            qvx7_AddVertexToMG((int32_t)gVertices[v].groups[k], (int32_t)w);
        copyOf[v] = w;
    }
    for (uint32_t e = 0; e < e0; e++) {
        const MeshEdge edge = gEdges[e];
        if (gVertices[edge.a].selected && gVertices[edge.b].selected) qvx7_NewEdge(copyOf[edge.a], copyOf[edge.b]);
    }
    for (uint32_t t = 0; t < t0; t++) {
        if (!qvx7_TriangleFullySelected(gTriangles[t])) continue;
        MeshTriangle copy = gTriangles[t];  // by value: the append may move the array
        for (uint32_t &corner : copy.vertices) corner = copyOf[corner];
        qvx7_AppendTriangleCopy(copy);
    }
    for (uint32_t v = 0; v < v0; v++) gVertices[v].selected = 0;
}

// ---------------------------------------------------------------- facing

void qvx7_InvertFaces(void)
{
    for (uint32_t t = 0; t < gNumTriangles; t++) {
        if (qvx7_TriangleFullySelected(gTriangles[t])) qvx7_InvertTrigFacing(&gTriangles[t]);
    }
}

// Mirrors the selection through the centre of its box on each flagged axis, then inverts the fully
// selected triangles whatever the number of flagged axes.
void qvx7_MirrorSelection(bool x, bool y, bool z)
{
    Vector3 c = qvx7_GetMeshCentroid();
    for (uint32_t i = 0; i < gNumVertices; i++) {
        MeshVertex &v = gVertices[i];
        if (!v.selected) continue;
        if (x) v.x = 2.0f * c.x - v.x;
        if (y) v.y = 2.0f * c.y - v.y;
        if (z) v.z = 2.0f * c.z - v.z;
    }
    qvx7_InvertFaces();
}

static void FaceSelectedTriangles(const Vector3 &p, bool away)
{
    for (uint32_t t = 0; t < gNumTriangles; t++) {
        if (qvx7_TriangleFullySelected(gTriangles[t])) qvx7_FixTriangleFacing(&gTriangles[t], p.x, p.y, p.z, away);
    }
}

void qvx7_FaceAway(void) { FaceSelectedTriangles(gPlayerPos[0], true); }

void qvx7_MeshSetFacing_b3f(bool away, float x, float y, float z)
{
    FaceSelectedTriangles(Vector3{x, y, z}, away);
}

void qvx7_SetFacePos_b3f(bool away, float x, float y, float z)
{
    gFaceOut = away;
    gFacePos = Vector3{x, y, z};
}

// ---------------------------------------------------------------- shading, hiding and showing

void qvx7_MakeInvisible2(bool flag)
{
    for (uint32_t t = 0; t < gNumTriangles; t++) {
        if (qvx7_TriangleFullySelected(gTriangles[t])) gTriangles[t].hidden = flag;
    }
}

void qvx7_MakeSmooth(bool flag)
{
    gDefaultSmooth = flag;
    if (flag) qvx7_MakeMeshVertexNormals();
}

// Hides and deselects the selection; edges and triangles that touch a hidden vertex become invisible.
void qvx7_MakeInvisible(void)
{
    for (uint32_t i = 0; i < gNumVertices; i++) {
        if (gVertices[i].selected) gVertices[i].visible = gVertices[i].selected = 0;
    }
    for (uint32_t e = 0; e < gNumEdges; e++) {
        if (!gVertices[gEdges[e].a].visible || !gVertices[gEdges[e].b].visible) gEdges[e].visible = 0;
    }
    for (uint32_t t = 0; t < gNumTriangles; t++) {
        for (uint32_t corner : gTriangles[t].vertices) {
            if (!gVertices[corner].visible) gTriangles[t].visible = 0;
        }
    }
}

void qvx7_ShowAll(void)
{
    for (uint32_t i = 0; i < gNumVertices; i++) gVertices[i].visible = 1;
    for (uint32_t e = 0; e < gNumEdges; e++) gEdges[e].visible = 1;
    for (uint32_t t = 0; t < gNumTriangles; t++) gTriangles[t].visible = 1;
}

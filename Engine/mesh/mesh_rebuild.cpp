// The rebuild of what the running game derives from the level mesh: normals, boxes, tree, body.
#include "mesh/mesh_rebuild.h"

#include <cmath>

#include "mesh/mesh_globals.h"
#include "physics/box_tree_split.h"
#include "physics/level_faces.h"
#include "physics/newton_world.h"
#include "physics/physics_globals.h"
#include "render/mesh_draw_arrays.h"
#include "render/mesh_draw_lists.h"

// ---------------------------------------------------------------- vertex normals

// Each vertex's normal is the normalised sum of the stored face normals of the triangles that use it, a
// triangle counting once per corner that names the vertex; (0, 1, 0) when the sum is zero. One pass over
// the triangles in index order, corners in order, adds to each vertex exactly the terms, in exactly the
// order, that a scan of every triangle per vertex would, so the float sums are the same bit for bit.
void qvx7_MakeMeshVertexNormals(void)
{
    for (uint32_t i = 0; i < gNumVertices; i++) {
        float *n = gVertices[i].normal;
        n[0] = n[1] = n[2] = 0.0f;
    }
    for (uint32_t t = 0; t < gNumTriangles; t++) {
        const MeshTriangle &tri = gTriangles[t];
        for (uint32_t corner : tri.vertices) {
            if (corner >= gNumVertices) continue;  // names no vertex, so adds to none
            float *n = gVertices[corner].normal;
            n[0] += tri.faceNormal[0];
            n[1] += tri.faceNormal[1];
            n[2] += tri.faceNormal[2];
        }
    }
    for (uint32_t i = 0; i < gNumVertices; i++) {
        float *n = gVertices[i].normal;
        double len = sqrt((double)(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]));
        if (len != 0.0) {
            n[0] = (float)(n[0] / len);
            n[1] = (float)(n[1] / len);
            n[2] = (float)(n[2] / len);
        } else {
            n[0] = 0.0f;
            n[1] = 1.0f;
            n[2] = 0.0f;
        }
    }
}

// ---------------------------------------------------------------- triangle boxes

// The box starts as the point of corner a and is widened by corners b and then c.
static void ComputeTriangleBounds(MeshTriangle &t)
{
    const MeshVertex &a = gVertices[t.vertices[0]];
    float *box = t.bounds;
    box[0] = box[3] = a.x;
    box[1] = box[4] = a.y;
    box[2] = box[5] = a.z;
    for (int k = 1; k < 3; k++) {
        const MeshVertex &c = gVertices[t.vertices[k]];
        const float p[3] = {c.x, c.y, c.z};
        for (int axis = 0; axis < 3; axis++) {
            if (p[axis] < box[axis]) box[axis] = p[axis];
            if (p[axis] > box[axis + 3]) box[axis + 3] = p[axis];
        }
    }
}

// ---------------------------------------------------------------- the box tree

void qvx7_BuildLevelBoxTree(void)
{
    qvx7_FreeAABBTree();
    boxTree.triangleCount = 0;
    uint32_t first = gNumTriangles;  // the first solid face
    for (uint32_t t = 0; t < gNumTriangles; t++) {
        MeshTriangle &tri = gTriangles[t];
        tri.ownerNode = nullptr;
        if (!qvx7_IsSolidLevelFace(tri)) continue;
        ComputeTriangleBounds(tri);
        tri.ownerNode = &boxTree;
        boxTree.triangleCount++;
        if (first == gNumTriangles) first = t;
    }
    if (first == gNumTriangles) return;
    for (int axis = 0; axis < 3; axis++) {
        boxTree.min[axis] = gTriangles[first].bounds[axis];
        boxTree.max[axis] = gTriangles[first].bounds[axis + 3];
    }
    for (uint32_t t = 0; t < gNumTriangles; t++) {
        gTriangles[t].drawn = 0;
        if (!gTriangles[t].ownerNode) continue;
        const float *box = gTriangles[t].bounds;
        for (int axis = 0; axis < 3; axis++) {
            if (box[axis] < boxTree.min[axis]) boxTree.min[axis] = box[axis];
            if (box[axis + 3] > boxTree.max[axis]) boxTree.max[axis] = box[axis + 3];
        }
    }
    gCurTreeDepth = 0;
    qvx7_SubDevideAABB(&boxTree);
}

// ---------------------------------------------------------------- the full rebuild

void qvx7_GenerateLevelFromMesh(void)
{
    qvx7_MakeMeshVertexNormals();
    qvx7_SetupMeshArrays();
    qvx7_SetupMeshMaterialArrays();
    qvx7_BuildLevelBoxTree();
    qvx7_MeshToNewton();
    qvx7_ReportLeftOutLevelFaces();
}

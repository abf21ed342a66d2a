// The level mesh's records: vertices, edges, triangles and mesh groups (models share the first and last layouts).
#pragma once

#include <cstdint>

struct AABBNode;  // a node of the level's bounding-box tree (collision)

// No index in a field that may hold one.
enum : uint32_t { kNoIndex = 0xFFFFFFFFu };

// A four-char bone code and its terminating zero; "None" means no bone.
typedef char BoneCode[5];

// The fields are ordered so that the record packs into 72 bytes with no gap: a level holds one for
// every two triangles or so.
struct MeshVertex {
    uint32_t index;           // the record's own position in its array
    float x, y, z;            // position in engine units
    float u, v;               // texture coordinates, copied into the corners of new triangles
    float normal[3];          // normalised sum of the face normals of the triangles that use it
    uint8_t selected;         // member of the editor's vertex selection
    uint8_t newestPlaced;     // set with selected on the vertex just placed or reused by a click or drawVertex
    uint8_t visible;          // shown and editable; hiding clears it
    uint8_t isBoneJoint;      // the vertex is the joint of a level bone
    uint8_t vertexMark;       // scratch mark of reduction and of the model loader
    uint8_t outsidePlanes;    // bit p: the vertex lay outside view-frustum plane p when last tested
    BoneCode parentBoneCode;  // joint vertex: the code of its parent bone, "None" for none
    BoneCode boneCode;        // the bone that moves the vertex; for a joint vertex its own bone
    float clusterScore;       // work value of the bone clustering
    uint32_t numGroups;       // number of mesh groups that hold the vertex
    uint32_t bone;            // model: number of the bone that moves it; level: scratch of the model writer
    uint32_t *groups;         // those mesh groups in the order of joining (owned, null when empty)
};
static_assert(sizeof(MeshVertex) == 72, "a vertex record without gaps");

struct MeshEdge {
    uint32_t a, b;      // the two end vertices, in either direction
    uint8_t edgeMark;   // work mark of the operations that walk edges
    uint8_t visible;    // false when an end vertex is hidden
};

// 128 bytes with no gap: a level holds one for every triangle. What only a model or a file reader needs
// lives with them (the model's vertex bones, the reader's own numbering).
struct MeshTriangle {
    float centroid[3];       // mean of the corners, written by the render-array build
    float faceNormal[3];     // unit normal of (b - a) x (c - a); zero for a degenerate triangle
    uint32_t vertices[3];    // corners a, b, c; their order fixes the facing
    uint32_t flatCorners[3]; // positions of the corners in the flat render arrays
    uint32_t neighbours[3];  // model: the triangle across edge k (corner k to k + 1), kNoIndex for none
    float u[3], v[3];        // texture coordinates of corners a, b, c
    float viewDistance;      // distance from the camera for the transparent sort
    uint32_t material;       // index into the material list
    uint8_t visible;         // false when a corner vertex is hidden
    uint8_t hidden;          // not drawn, though it stays in the mesh and the collision
    uint8_t drawn;           // set by the frame's culling; a per-triangle work mark elsewhere
    uint8_t facesLight;      // model: faces the shadow-casting light
    float bounds[6];         // minimum x, y, z then maximum x, y, z of the corners
    AABBNode *ownerNode;     // box-tree node holding the triangle; null until the next rebuild
};
static_assert(sizeof(MeshTriangle) == 128, "a triangle record without gaps");

struct MeshGroup {
    char name[256];         // at most 255 characters and a terminating zero; names may repeat
    uint32_t numVertices;   // member count
    uint32_t *vertices;     // member vertex indices in the order of joining (owned, null when empty)
};

// The level's triangles as a Bullet triangle-mesh shape, for the benchmarks that measure the engine
// against Bullet on the same level in the same run.
#pragma once

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "mesh/mesh_globals.h"

struct BulletLevelMesh {
    std::vector<float> corners;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> arrays;
    std::unique_ptr<btBvhTriangleMeshShape> shape;

    // Copies the level's vertices and triangles as they are now and builds the shape on them.
    void CopyLevel()
    {
        for (uint32_t i = 0; i < gNumVertices; i++) corners.insert(corners.end(), {gVertices[i].x, gVertices[i].y, gVertices[i].z});
        for (uint32_t t = 0; t < gNumTriangles; t++)
            for (uint32_t v : gTriangles[t].vertices) indices.push_back((int)v);
        arrays = std::make_unique<btTriangleIndexVertexArray>((int)gNumTriangles, indices.data(), 3 * (int)sizeof(int),
                                                              (int)gNumVertices, corners.data(), 3 * (int)sizeof(float));
        shape = std::make_unique<btBvhTriangleMeshShape>(arrays.get(), true, true);
    }
};

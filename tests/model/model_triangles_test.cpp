// Triangle records built from the material arrays hold, field for field and bit for bit, what each
// triangle gives on its own, whichever place a triangle takes in the groups the builder works in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "model/model_records.h"
#include "model/model_triangles.h"
#include "runtime/math/math_vector.h"

namespace {

uint32_t Bits(float f)
{
    uint32_t u;
    memcpy(&u, &f, 4);
    return u;
}

TEST(ModelTriangles, RecordsHoldWhatEachTriangleGives)
{
    // A fixed seed makes the positions, corners and neighbours the same on every run, so a failing
    // triangle can be reproduced.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> coord(-50.0f, 50.0f);
    const uint32_t kVertices = 40;
    std::vector<float> positions(3 * kVertices), texCoords[3];
    std::vector<int16_t> bones(kVertices);
    for (float &x : positions) x = coord(rng);
    memcpy(&positions[3 * 5], &positions[3 * 4], 12);  // vertices 4 and 5 coincide: a degenerate triangle
    // Every third vertex (0, 3, 6, ...) is on bone 1 and the rest on bone 0.
    for (uint32_t v = 0; v < kVertices; v++) bones[v] = int16_t(v % 3 == 0);
    // Materials of 7, 4 and 1 triangles: groups of four and every tail after them.
    const uint32_t kCounts[3] = {7, 4, 1};
    std::vector<uint32_t> corners[3], neighbours[3];
    std::vector<float> normals[3];
    Material materials[3] = {};
    uint32_t total = 0;
    for (int m = 0; m < 3; m++) {
        for (uint32_t k = 0; k < 3 * kCounts[m]; k++) {
            corners[m].push_back(rng() % kVertices);
            // The condition counts corners, not triangles: corner slots 0, 4, 8, ... of each
            // material get kNoIndex and the others a random index below 12.
            neighbours[m].push_back(k % 4 == 0 ? kNoIndex : uint32_t(rng() % 12));
        }
        // Texture coordinates are two floats per vertex, not per corner, so a record's u and v
        // come from its corner's vertex index.
        for (uint32_t v = 0; v < 2 * kVertices; v++) texCoords[m].push_back(coord(rng));
        // Prefilled with -9 so that any normal the builder fails to write back shows up in the bit
        // check below.
        normals[m].assign(3 * kCounts[m], -9.0f);
        materials[m].numTriangles = kCounts[m];
        materials[m].triangleVertices = corners[m].data();
        materials[m].triangleNeighbours = neighbours[m].data();
        materials[m].faceNormals = normals[m].data();
        materials[m].texCoords = texCoords[m].data();
        total += kCounts[m];
    }
    corners[0][0] = 4, corners[0][1] = 5, corners[0][2] = 6;  // the degenerate one
    // Vertices 0, 3 and 6 all have v % 3 == 0, so this triangle's corners share bone 1.
    corners[0][3] = 0, corners[0][4] = 3, corners[0][5] = 6;  // all three corners on bone 1

    Model model = {};
    model.positions = positions.data();
    model.vertexBones = bones.data();
    model.materials = materials;
    model.numMaterials = 3;
    model.numTriangles = total;
    // With kComputeFaceNormals the builder works out each face normal and also writes it into the
    // material's faceNormals array, which the bit check below reads.
    qvx7_RebuildModelTriangles(&model, kComputeFaceNormals);

    // Records follow material order and then triangle order, so one pointer walks them while the
    // loops step through materials and triangles.
    const MeshTriangle *tri = model.triangles;
    for (uint32_t m = 0; m < 3; m++)
        for (uint32_t t = 0; t < kCounts[m]; t++, tri++) {
            const uint32_t *idx = &corners[m][3 * t];
            const float *p[3] = {&positions[3 * idx[0]], &positions[3 * idx[1]], &positions[3 * idx[2]]};
            const Vector3 n = qvx7_GetNormalOfTrig(p[0][0], p[0][1], p[0][2], p[1][0], p[1][1], p[1][2], p[2][0], p[2][1], p[2][2]);
            MeshTriangle want;
            // Zeroing the whole struct first makes padding and every unset field zero, which the
            // whole-struct memcmp below needs.
            memset(&want, 0, sizeof want);
            const float normal[3] = {n.x, n.y, n.z};
            memcpy(want.faceNormal, normal, sizeof normal);
            // The centroid is summed and scaled in double and then narrowed, so the builder must
            // use the same arithmetic to match bit for bit.
            for (int a = 0; a < 3; a++) want.centroid[a] = float(0.333333 * (p[0][a] + p[1][a] + p[2][a]));
            for (int c = 0; c < 3; c++) {
                want.vertices[c] = idx[c];
                want.neighbours[c] = neighbours[m][3 * t + c];
                want.u[c] = texCoords[m][2 * idx[c]];
                want.v[c] = texCoords[m][2 * idx[c] + 1];
            }
            want.material = m;
            want.visible = 1;
            ASSERT_EQ(memcmp(tri, &want, sizeof want), 0) << "material " << m << ", triangle " << t;
            const bool shared = bones[idx[0]] == bones[idx[1]] && bones[idx[0]] == bones[idx[2]];
            // The shared bone is expected only when all three corners agree, otherwise
            // kSeveralBones: triangle 1 (vertices 0, 3, 6) gives 1, and a mix of bones 0 and 1
            // gives kSeveralBones.
            ASSERT_EQ(qvx7_TriangleBone(model.vertexBones, tri->vertices), shared ? uint16_t(bones[idx[0]]) : kSeveralBones)
                << m << ", " << t;
            for (int a = 0; a < 3; a++) ASSERT_EQ(Bits(normals[m][3 * t + a]), Bits(normal[a])) << m << ", " << t;
        }
    // Vertices 4 and 5 coincide, so the cross product has zero length; the record's normal must
    // then be 0, not a NaN.
    EXPECT_EQ(model.triangles[0].faceNormal[0], 0.0f);  // the degenerate triangle
    EXPECT_EQ(qvx7_TriangleBone(model.vertexBones, model.triangles[1].vertices), 1);

    // Normals the caller made already are taken as they are.
    normals[1][0] = 0.25f;
    // With kFaceNormalsCurrent the arrays are read, not recomputed: normals[1][0] belongs to
    // material 1's first triangle, which is record 7 after material 0's seven.
    qvx7_RebuildModelTriangles(&model, kFaceNormalsCurrent);
    EXPECT_EQ(model.triangles[7].faceNormal[0], 0.25f);
    // The test owns the record array the builder allocated.
    free(model.triangles);
}

}  // namespace

// Face normals of many triangles at once must be the very bits of one triangle at a time.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "runtime/math/face_normals.h"
#include "runtime/math/math_vector.h"

namespace {

uint32_t Bits(float f)
{
    uint32_t u;
    memcpy(&u, &f, 4);
    return u;
}

// Points with x, y, z at the front of records of `stride` floats, and one triangle per three points.
struct Triangles {
    explicit Triangles(size_t stride) : stride(stride) {}
    size_t stride;
    std::vector<float> points;
    std::vector<uint32_t> corners;

    void Add(const float (&p)[9])
    {
        for (int k = 0; k < 3; k++) {
            corners.push_back(uint32_t(points.size() / stride));
            points.insert(points.end(), p + 3 * k, p + 3 * k + 3);
            points.resize(points.size() + stride - 3, -7.0f);  // the rest of the record
        }
    }
};

void ExpectSameAsOneByOne(const Triangles &tris, const char *name)
{
    const size_t n = tris.corners.size() / 3;
    std::vector<float> out(3 * n, -1.0f);
    qvx7_FaceNormals(tris.points.data(), tris.stride, tris.corners.data(), n, out.data());
    for (size_t t = 0; t < n; t++) {
        const float *a = &tris.points[tris.stride * tris.corners[3 * t]];
        const float *b = &tris.points[tris.stride * tris.corners[3 * t + 1]];
        const float *c = &tris.points[tris.stride * tris.corners[3 * t + 2]];
        const Vector3 want = qvx7_GetNormalOfTrig(a[0], a[1], a[2], b[0], b[1], b[2], c[0], c[1], c[2]);
        const float w[3] = {want.x, want.y, want.z};
        for (int k = 0; k < 3; k++)
            ASSERT_EQ(Bits(out[3 * t + k]), Bits(w[k])) << name << ": triangle " << t << " axis " << k;
    }
}

}  // namespace

TEST(FaceNormals, OddTrianglesMatchOneByOneInEveryLane)
{
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const float big = 3e19f, tiny = 1e-23f, sub = 1e-40f;
    const float cases[][9] = {
        {0, 0, 0, 1, 0, 0, 0, 1, 0},                // unit right triangle
        {1, 2, 3, 1, 2, 3, 1, 2, 3},                // all corners the same: zero normal
        {0, 0, 0, 1, 1, 1, 2, 2, 2},                // collinear
        {0, 0, 0, 0, 1, 0, 1, 0, 0},                // reversed winding
        {0, 0, 0, big, 0, 0, 0, big, 0},            // the length overflows to infinity
        {0, 0, 0, tiny, 0, 0, 0, tiny, 0},          // the squared length underflows to zero
        {0, 0, 0, sub, 0, 0, 0, 1, 0},              // subnormal corner
        {0, 0, 0, inf, 0, 0, 0, 1, 0},              // infinite corner
        {nan, 0, 0, 1, 0, 0, 0, 1, 0},              // NaN corner
        {-0.0f, -0.0f, 0, 0, -0.0f, 0, -0.0f, 0, 0}, // signed zeros
        {1e6f, -3e5f, 7.5f, 1e6f + 1, -3e5f, 7.5f, 1e6f, -3e5f + 0.5f, 7.25f},  // far from the origin
    };
    // Every case in every lane of a group of four, and in the tail after the groups.
    for (size_t shift = 0; shift < 5; shift++) {
        Triangles tris(5);
        for (size_t i = 0; i < shift; i++) tris.Add(cases[0]);
        for (const auto &c : cases) tris.Add(c);
        ExpectSameAsOneByOne(tris, "odd cases");
    }
}

TEST(FaceNormals, RandomTrianglesSharingPointsMatchOneByOne)
{
    std::mt19937 rng(13);
    std::uniform_real_distribution<float> coord(-500.0f, 500.0f);
    Triangles tris(3);
    for (int i = 0; i < 2000; i++) {
        float p[9];
        for (float &x : p) x = coord(rng);
        tris.Add(p);
    }
    // Also corners that point back at earlier points, as a mesh's triangles share vertices.
    std::uniform_int_distribution<uint32_t> pick(0, uint32_t(tris.points.size() / 3 - 1));
    for (int i = 0; i < 3 * 1001; i++) tris.corners.push_back(pick(rng));
    ExpectSameAsOneByOne(tris, "random");
}

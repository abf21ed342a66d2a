// Geometric tests: point-in-triangle, point-on-segment, line-plane, facing, segment crossing and the
// ordering of a polygon's corners.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "runtime/math/geometry_tests.h"

static const float A[3] = {0, 0, 0}, B[3] = {1, 0, 0}, C[3] = {0, 1, 0};

TEST(GeometryTests, PointInField)
{
    struct { float p[3]; bool in; } cases[] = {
        {{0.25f, 0.25f, 0}, true}, {{0.5f, 0.5f, 0}, true},  // on the far edge
        {{1, 1, 0}, false},        {{-0.1f, 0.2f, 0}, false},
        {{0.25f, 0.25f, 7}, true},                             // projected onto the plane
    };
    for (auto &c : cases)
        EXPECT_EQ(qvx7_Point_in_field(c.p, A, B, C), c.in) << c.p[0] << "," << c.p[1] << "," << c.p[2];
    const float D[3] = {2, 0, 0};
    EXPECT_FALSE(qvx7_Point_in_field(A, A, B, D));  // zero area
}

TEST(GeometryTests, PointInFace2ProjectsAlongTheLargestNormalAxis)
{
    const float up[3] = {0, 0, 1}, down[3] = {0, 0, -1};
    struct { float p[3]; const float *n; bool in; } cases[] = {
        {{0.5f, -0.0005f, 0}, up, true},  // within the tolerance
        {{0.5f, -0.01f, 0}, up, false},
        {{0.25f, 0.25f, 3}, up, true},
        {{0.6f, 0.6f, 0}, up, false},
        {{0.25f, 0.25f, 0}, down, true},  // a flipped normal swaps the coordinates
        {{0.5f, 0.5001f, 0}, up, true},
    };
    for (auto &c : cases)
        EXPECT_EQ(qvx7_Point_in_face2(c.p, A, B, C, c.n), c.in) << c.p[0] << "," << c.p[1];

    // A triangle in the plane x = 1 with a normal along x; the second branch (b_i away from 0).
    const float A2[3] = {1, 0, 0}, B2[3] = {1, 1, 0}, C2[3] = {1, 0, 1}, nx[3] = {-1, 0, 0};
    const float inside[3] = {1, 0.2f, 0.2f}, outside[3] = {1, 0.8f, 0.8f};
    EXPECT_TRUE(qvx7_Point_in_face2(inside, A2, B2, C2, nx));
    EXPECT_FALSE(qvx7_Point_in_face2(outside, A2, B2, C2, nx));
}

TEST(GeometryTests, PointOnLineSegment)
{
    Vector3 a = {0, 0, 0}, b = {1, 0, 0}, diagA = {0, 0, 0}, diagB = {2, 2, 0};
    struct { Vector3 a, b, p; bool on; } cases[] = {
        {a, b, {0.5f, 0, 0}, true},
        {a, b, {1.5f, 0, 0}, false},
        {a, b, {0.5f, 5, 5}, true},  // no extent on y and z: not compared
        {a, b, {1, 0, 0}, true},
        {diagA, diagB, {1, 1, 0}, true},
        {diagA, diagB, {1, 1.1f, 0}, false},  // the axes disagree
        {a, a, {0, 0, 0}, false},             // zero length
    };
    for (auto &c : cases)
        EXPECT_EQ(qvx7_PointOnLineSegment(c.a, c.b, c.p), c.on) << c.p.x << "," << c.p.y << "," << c.p.z;
}

TEST(GeometryTests, RayPlaneAndFacing)
{
    Vector3 q = {0, 1, 0}, n = {0, 1, 0}, point = {9, 9, 9};
    float t = -7;
    EXPECT_FALSE(qvx7_IntersectionPointRayPlane(q, n, Vector3{0, 2, 0}, Vector3{5, 2, 5}, &point, &t));
    EXPECT_EQ(t, -7);
    EXPECT_TRUE(qvx7_IntersectionPointRayPlane(q, n, Vector3{1, 3, 0}, Vector3{1, -1, 0}, &point, &t));
    EXPECT_FLOAT_EQ(t, 0.5f);
    EXPECT_FLOAT_EQ(point.y, 1);
    EXPECT_TRUE(qvx7_IntersectionPointRayPlane(q, n, Vector3{0, 5, 0}, Vector3{0, 4, 0}, &point, &t));
    EXPECT_FLOAT_EQ(t, 4);  // beyond P2 still counts

    Vector3 a = {0, 0, 0}, b = {1, 0, 0}, c = {0, 1, 0}, up = {0, 0, 1};
    EXPECT_TRUE(qvx7_TriangleFrontFacing(a, b, c, Vector3{0, 0, 2}, up));
    EXPECT_FALSE(qvx7_TriangleFrontFacing(a, b, c, Vector3{0, 0, -2}, up));
    EXPECT_FALSE(qvx7_TriangleFrontFacing(a, b, c, Vector3{5, 5, 0}, up));  // in the plane
}

TEST(GeometryTests, LineCrossPoint)
{
    Vector3 a1 = {0, 0, 0}, a2 = {2, 0, 0}, out;
    EXPECT_TRUE(qvx7_GetLineCrossPoint(a1, a2, Vector3{1, 1, 0}, Vector3{1, -1, 0}, &out));
    EXPECT_NEAR(out.x, 1, 1e-6f);
    EXPECT_NEAR(out.y, 0, 1e-6f);
    EXPECT_FALSE(qvx7_GetLineCrossPoint(a1, a2, Vector3{1, 2, 0}, Vector3{1, 1, 0}, &out));  // short
    EXPECT_NEAR(out.y, 0, 1e-6f);  // the point is written anyway
    EXPECT_FALSE(qvx7_GetLineCrossPoint(a1, a2, Vector3{3, 1, 0}, Vector3{3, -1, 0}, &out));  // past a2
    EXPECT_FALSE(qvx7_GetLineCrossPoint(a1, a2, Vector3{1, 0, 0}, Vector3{1, 1, 0}, &out));  // b1 on line a
}

static std::vector<Vector3> Shape(std::vector<Vector3> in, Vector3 normal)
{
    int n = (int)in.size();
    std::vector<Vector3> out(in.size() + 1, Vector3{-9, -9, -9});
    qvx7_ConcaveShape(&n, in.data(), out.data(), normal.x, normal.y, normal.z);
    out.resize(n);
    return out;
}

static bool Same(Vector3 a, Vector3 b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

TEST(GeometryConcaveShape, DropsCopiesAndSideMidpointsAndOrdersTheCorners)
{
    Vector3 up = {0, 0, 1};
    std::vector<Vector3> square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    std::vector<Vector3> inputs[] = {
        {{0, 0, 0}, {1, 1, 0}, {1, 0, 0}, {0, 1, 0}},                     // scrambled
        {{0, 0, 0}, {1, 1, 0}, {1, 0, 0}, {0.5f, 0, 0}, {0, 1, 0}},       // a side's midpoint
        {{0, 0, 0}, {1, 1, 0}, {1, 0, 0}, {1, 1.0001f, 0}, {0, 1, 0}},    // a corner given twice
    };
    for (auto &in : inputs) {
        std::vector<Vector3> out = Shape(in, up);
        ASSERT_EQ(out.size(), 4u);
        for (size_t i = 0; i < 4; i++)
            EXPECT_TRUE(Same(out[i], square[i])) << i << ": " << out[i].x << "," << out[i].y;
    }
    // A reference normal that disagrees with the winding reverses the output.
    std::vector<Vector3> out = Shape(inputs[0], Vector3{0, 0, -1});
    ASSERT_EQ(out.size(), 4u);
    for (size_t i = 0; i < 4; i++)
        EXPECT_TRUE(Same(out[i], square[3 - i])) << i;
}

TEST(GeometryConcaveShape, FewPointsUnchangedAndManyPointsFit)
{
    std::vector<Vector3> two = {{3, 0, 0}, {3, 0.00001f, 0}};
    std::vector<Vector3> out = Shape(two, Vector3{0, 0, 1});
    ASSERT_EQ(out.size(), 2u);
    EXPECT_TRUE(Same(out[0], two[0]) && Same(out[1], two[1]));

    // Three points of which two coincide: nothing left to order, no read past the points.
    out = Shape({{0, 0, 0}, {0, 0, 0}, {1, 0, 0}}, Vector3{0, 0, 1});
    EXPECT_EQ(out.size(), 2u);

    // More than 64 points: a regular polygon keeps every corner, each next to its neighbours.
    std::vector<Vector3> ring;
    const int kCorners = 100;
    for (int i = 0; i < kCorners; i++) {
        double a = 2 * M_PI * i / kCorners;
        ring.push_back(Vector3{(float)std::cos(a), (float)std::sin(a), 0});
    }
    out = Shape(ring, Vector3{0, 0, 1});
    ASSERT_EQ(out.size(), (size_t)kCorners);
    for (int i = 0; i < kCorners; i++)
        EXPECT_TRUE(Same(out[i], ring[i])) << i;
}

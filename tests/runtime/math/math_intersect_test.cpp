// Perpendicular feet, segment-plane and plane-plane intersections.
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/math/math_helpers.h"

static void ExpectVec(Vector3 v, float x, float y, float z, float tol = 1e-5f)
{
    EXPECT_NEAR(v.x, x, tol);
    EXPECT_NEAR(v.y, y, tol);
    EXPECT_NEAR(v.z, z, tol);
}

TEST(MathIntersect, PerpendicularFootOnRayAndSegment)
{
    Vector3 a = {0, 0, 0}, b = {2, 0, 0}, out = {9, 9, 9};
    EXPECT_TRUE(qvx7_PointOnRayPerpendicularToPoint(Vector3{3, 1, 0}, a, b, &out));
    ExpectVec(out, 3, 0, 0);  // beyond b still counts on the ray
    EXPECT_TRUE(qvx7_PointOnLinePerpendicularToPoint(Vector3{0.5f, 4, 1}, a, b, &out));
    ExpectVec(out, 0.5f, 0, 0);

    out = {9, 9, 9};
    EXPECT_FALSE(qvx7_PointOnLinePerpendicularToPoint(Vector3{3, 1, 0}, a, b, &out));
    EXPECT_FALSE(qvx7_PointOnLinePerpendicularToPoint(Vector3{-0.1f, 1, 0}, a, b, &out));
    ExpectVec(out, 9, 9, 9, 0);  // untouched
    EXPECT_TRUE(qvx7_PointOnLinePerpendicularToPoint(Vector3{2, 1, 0}, a, b, &out));  // end included

    // A zero-length line gives NaN and still reports true.
    EXPECT_TRUE(qvx7_PointOnRayPerpendicularToPoint(Vector3{1, 1, 1}, a, a, &out));
    EXPECT_TRUE(std::isnan(out.x));
}

TEST(MathIntersect, SegmentAgainstTrianglePlane)
{
    // The plane y = 1 (unbounded: the triangle's extent does not matter).
    Vector3 a = {0, 1, 0}, b = {0, 1, 1}, c = {1, 1, 0};
    struct { Vector3 p0, p1; int result; Vector3 hit; } cases[] = {
        {{5, 3, 5}, {5, -1, 5}, 3, {5, 1, 5}},     // crossing far outside the triangle
        {{0, 0, 0}, {0, 1, 0}, 3, {0, 1, 0}},      // ending exactly on the plane
        {{0, 1, 0}, {0, 3, 0}, 3, {0, 1, 0}},      // starting on it
        {{0, 2, 0}, {0, 3, 0}, 0, {7, 7, 7}},      // short of the plane
        {{0, 2, 0}, {4, 2, 0}, 0, {7, 7, 7}},      // parallel, off the plane
        {{2, 1, 2}, {4, 1, 9}, 3, {2, 1, 2}},      // lying in the plane: p0
    };
    for (auto &t : cases) {
        Vector3 hit = {7, 7, 7};
        EXPECT_EQ(qvx7_LineSegmentCollidesWithPlane(a, b, c, t.p0, t.p1, &hit), t.result);
        ExpectVec(hit, t.hit.x, t.hit.y, t.hit.z);
        EXPECT_EQ(qvx7_LineSegmentCollidesWithPlane(a, b, c, t.p0, t.p1, nullptr), t.result);
    }
}

TEST(MathIntersect, PlaneToPlaneLine)
{
    float z0[4] = {0, 0, 1, 0}, x2[4] = {1, 0, 0, 2}, z5[4] = {0, 0, 2, 10};
    Vector3 p = {9, 9, 9}, q = {9, 9, 9};
    EXPECT_EQ(qvx7_GetPlaneToPlaneIntersectionLine(z0, x2, &p, &q), 1);
    ExpectVec(p, 2, 0, 0);
    ExpectVec(q, 2, 1, 0);
    EXPECT_EQ(qvx7_GetPlaneToPlaneIntersectionLine(z0, z5, &p, &q), 0);
    ExpectVec(p, 2, 0, 0);
}

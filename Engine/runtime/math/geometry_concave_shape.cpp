// Cleaning and ordering the corner points of a flat polygon so that they wind around the shape.
#include <cmath>
#include <vector>

#include "runtime/math/geometry_tests.h"
#include "runtime/math/math_angles.h"
#include "runtime/math/math_vector.h"

// Points closer than this count as one.
static const float kSamePointDistance = 0.0002f;

static Vector3 qvx7_DirectionTo(Vector3 from, Vector3 to)
{
    Vector3 d = {to.x - from.x, to.y - from.y, to.z - from.z};
    return qvx7_Normalize(&d);
}

// Angle in degrees between two unit directions.
static float qvx7_AngleBetween(Vector3 d1, Vector3 d2)
{
    return (float)(std::acos((double)qvx7_DotProduct(d1, d2)) * kDegreesPerRadian);
}

// Removes one point closer than kSamePointDistance to another; false when there is none.
static bool qvx7_RemoveOneClosePoint(std::vector<Vector3> &pts)
{
    int n = (int)pts.size();
    for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++)
            if (i != j && qvx7_VectorDistance(pts[i], pts[j]) < kSamePointDistance) {
                pts.erase(pts.begin() + j);
                return true;
            }
    return false;
}

// Of three points on one line, removes the one between the other two: the one opposite the strictly
// longest distance. False when no such point is found.
static bool qvx7_RemoveOneCollinearPoint(std::vector<Vector3> &pts)
{
    int n = (int)pts.size();
    for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++)
            for (int k = 0; k < n; k++) {
                if (j == i || k == i || k == j)
                    continue;
                Vector3 d1 = qvx7_DirectionTo(pts[i], pts[j]);
                Vector3 d2 = qvx7_DirectionTo(pts[i], pts[k]);
                if (std::fabs(qvx7_DotProduct(d1, d2)) != 1.0f)
                    continue;
                float lij = qvx7_VectorDistance(pts[i], pts[j]);
                float lik = qvx7_VectorDistance(pts[i], pts[k]);
                float ljk = qvx7_VectorDistance(pts[j], pts[k]);
                int middle = -1;
                if (ljk > lij && ljk > lik)
                    middle = i;
                else if (lik > lij && lik > ljk)
                    middle = j;
                else if (lij > lik && lij > ljk)
                    middle = k;
                if (middle >= 0) {
                    pts.erase(pts.begin() + middle);
                    return true;
                }
            }
    return false;
}

// Orders the points: the pair seen from point 0 under the widest angle become its two neighbours,
// then each next position takes the point that turns least away from the way back. order[] holds
// the input index at each position; points already placed are not excluded as candidates.
static std::vector<Vector3> qvx7_OrderAroundShape(const std::vector<Vector3> &pts)
{
    int n = (int)pts.size();
    std::vector<Vector3> S = pts;
    std::vector<int> order(n);
    for (int i = 0; i < n; i++)
        order[i] = i;

    float widest = 0.0f;
    for (int j = 1; j < n; j++)
        for (int k = 1; k < n; k++) {
            if (k == j)
                continue;
            float angle = qvx7_AngleBetween(qvx7_DirectionTo(S[0], pts[j]), qvx7_DirectionTo(S[0], pts[k]));
            if (angle > widest) {
                widest = angle;
                S[1] = pts[j], order[1] = j;
                S[n - 1] = pts[k], order[n - 1] = k;
            }
        }

    for (int c = 1; c <= n - 3; c++) {
        Vector3 back = qvx7_DirectionTo(S[c], S[c - 1]);
        float best = 0.0f;
        for (int k = 0; k < n; k++) {
            if (k == order[c] || k == order[c - 1])
                continue;
            float angle = qvx7_AngleBetween(back, qvx7_DirectionTo(S[c], pts[k]));
            if (angle > best) {
                best = angle;
                S[c + 1] = pts[k], order[c + 1] = k;
            }
        }
    }
    return S;
}

void qvx7_ConcaveShape(int *count, const Vector3 *points, Vector3 *out, float nx, float ny, float nz)
{
    int n = *count > 0 ? *count : 0;
    std::vector<Vector3> pts(points, points + n);
    if (n < 3) {
        for (int i = 0; i < n; i++)
            out[i] = pts[i];
        return;
    }
    while (qvx7_RemoveOneClosePoint(pts)) {
    }
    while (qvx7_RemoveOneCollinearPoint(pts)) {
    }
    n = (int)pts.size();
    *count = n;
    if (n < 3) {  // nothing left to order
        for (int i = 0; i < n; i++)
            out[i] = pts[i];
        return;
    }

    std::vector<Vector3> S = qvx7_OrderAroundShape(pts);
    Vector3 normal = qvx7_GetNormalOfTrig(S[0], S[1], S[2]);
    bool reverse = qvx7_DotProduct(normal.x, normal.y, normal.z, nx, ny, nz) < 0.9f;
    for (int i = 0; i < n; i++)
        out[i] = reverse ? S[n - 1 - i] : S[i];
}

// The part of a segment within the world's reach: its ends within reach, on the segment, in order.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "runtime/app_globals.h"
#include "runtime/math/segment_reach.h"

namespace {

struct Segment {
    double a[3], b[3];
};

bool WithinReach(const double p[3])
{
    for (int k = 0; k < 3; k++)
        if (!(std::fabs(p[k]) <= kCameraFarthestPlace)) return false;
    return true;
}

// Distance of p from the line through a and b, relative to the segment's length.
double RelativelyOffTheLine(const double p[3], const Segment &s)
{
    double d[3], q[3], len2 = 0, t = 0;
    for (int k = 0; k < 3; k++) {
        d[k] = s.b[k] - s.a[k];
        len2 += d[k] * d[k];
    }
    for (int k = 0; k < 3; k++) t += (p[k] - s.a[k]) * d[k] / len2;
    double off = 0;
    for (int k = 0; k < 3; k++) {
        q[k] = s.a[k] + t * d[k] - p[k];
        off += q[k] * q[k];
    }
    return std::sqrt(off / len2);
}

}  // namespace

TEST(SegmentReach, KeepsThePartWithinReach)
{
    const struct {
        const char *name;
        Segment given;
        bool kept;
        Segment part;
    } rows[] = {
        {"within reach: as it is", {{1, 2, 3}, {-4, 5, 6}}, true, {{1, 2, 3}, {-4, 5, 6}}},
        {"leaving on x", {{0, 0, 0}, {2e6, 0, 0}}, true, {{0, 0, 0}, {1e6, 0, 0}}},
        {"coming in on y", {{0, -3e6, 5}, {0, 0, 5}}, true, {{0, -1e6, 5}, {0, 0, 5}}},
        {"through the whole reach", {{-1.33e6, 0, 0}, {1.33e6, 0, 0}}, true, {{-1e6, 0, 0}, {1e6, 0, 0}}},
        {"a mouse ray of an isometric box of 1e37", {{-1.25e37, 1.33e37, 1000}, {-1.25e37, 1.33e37, -1000}}, false, {}},
        {"beside the reach, parallel to an axis", {{2e6, 0, -5}, {2e6, 0, 5}}, false, {}},
        {"passing beyond a corner", {{2.5e6, 0, 0}, {0, 2.5e6, 0}}, false, {}},
        {"a point beyond reach", {{0, 0, 1.1e6}, {0, 0, 1.1e6}}, false, {}},
        {"a point within reach", {{7, 8, 9}, {7, 8, 9}}, true, {{7, 8, 9}, {7, 8, 9}}},
        {"at the edge but for rounding", {{1000000.06, -5, 0}, {1000000.06, 5, 0}}, true, {{1e6, -5, 0}, {1e6, 5, 0}}},
        {"a unit beyond the edge", {{1000002, -5, 0}, {1000002, 5, 0}}, false, {}},
        {"not finite", {{0, 0, 0}, {NAN, 0, 0}}, false, {}},
        {"infinite", {{0, 0, 0}, {INFINITY, 0, 0}}, false, {}},
    };
    for (const auto &row : rows) {
        Segment s = row.given;
        ASSERT_EQ(qvx7_ClipSegmentToReach(s.a, s.b), row.kept) << row.name;
        const Segment &expected = row.kept ? row.part : row.given;
        for (int k = 0; k < 3; k++) {
            if (!std::isfinite(expected.b[k])) {
                EXPECT_TRUE(std::isnan(s.b[k]) ? std::isnan(expected.b[k]) : s.b[k] == expected.b[k]) << row.name;
                continue;
            }
            EXPECT_NEAR(s.a[k], expected.a[k], 1e-6) << row.name << ", a " << k;
            EXPECT_NEAR(s.b[k], expected.b[k], 1e-6) << row.name << ", b " << k;
        }
    }
}

// Any segment, near the reach or far beyond it: the part kept lies within reach, on the segment's
// line and in its direction (as closely as the ends' own rounding lets a segment 1e37 long say);
// a segment with points within reach (its ends or its middle) is never refused, and one within reach
// is kept whole.
TEST(SegmentReach, SeededSweepOfSegments)
{
    const double scales[] = {1, 1e3, 9e5, 1e6, 1.2e6, 1e7, 1e20, 1e37};
    for (const unsigned seed : {1u, 42u, 20261216u}) {
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> unit(-1.0, 1.0);
        std::uniform_int_distribution<int> scale(0, int(std::size(scales)) - 1);
        for (int i = 0; i < 20000; i++) {
            Segment given;
            for (int k = 0; k < 3; k++) {
                given.a[k] = unit(random) * scales[scale(random)];
                given.b[k] = unit(random) * scales[scale(random)];
            }
            double middle[3];
            for (int k = 0; k < 3; k++) middle[k] = 0.5 * (given.a[k] + given.b[k]);
            const bool anyWithin = WithinReach(given.a) || WithinReach(given.b) || WithinReach(middle);
            Segment s = given;
            const bool kept = qvx7_ClipSegmentToReach(s.a, s.b);
            const std::string where = "seed " + std::to_string(seed) + ", segment " + std::to_string(i);
            if (anyWithin) {
                ASSERT_TRUE(kept) << where;
            }
            if (!kept) continue;
            ASSERT_TRUE(WithinReach(s.a) && WithinReach(s.b)) << where;
            if (WithinReach(given.a) && WithinReach(given.b)) {
                for (int k = 0; k < 3; k++) ASSERT_TRUE(s.a[k] == given.a[k] && s.b[k] == given.b[k]) << where;
                continue;
            }
            // The ends may move onto the reach's edge from within a millionth of it beyond.
            double length = 0;
            for (int k = 0; k < 3; k++) length += (given.b[k] - given.a[k]) * (given.b[k] - given.a[k]);
            length = std::sqrt(length);
            ASSERT_LT(RelativelyOffTheLine(s.a, given) * length, 2 + 1e-6 * length) << where;
            ASSERT_LT(RelativelyOffTheLine(s.b, given) * length, 2 + 1e-6 * length) << where;
            double along = 0, length2 = 0;
            for (int k = 0; k < 3; k++) {
                along += (s.b[k] - s.a[k]) * (given.b[k] - given.a[k]);
                length2 += (given.b[k] - given.a[k]) * (given.b[k] - given.a[k]);
            }
            ASSERT_GE(along, -1e-9 * length2) << where;
        }
    }
}

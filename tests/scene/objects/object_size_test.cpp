// Object sizes in percent and model scales: a size written as its percent and set again keeps the
// scale, so that a level saved, loaded and saved again writes the same sizes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "scene/objects/object_size.h"

// Scales as sizes give them (any percent set once), small to large: the percent written for one
// gives it back, or, where no float percent does, a scale that the next save writes again.
TEST(ObjectSize, AWrittenPercentGivesTheScaleBack)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> digits(1.0f, 10.0f);
    std::uniform_int_distribution<int> exponent(-30, 6);
    int unreachable = 0;
    for (int i = 0; i < 100000; i++) {
        const float scale = qvx7_ScaleOfPercent(digits(random) * std::pow(10.0f, float(exponent(random))));
        const float back = qvx7_ScaleOfPercent(qvx7_PercentOfScale(scale));
        if (back != scale) unreachable++;
        ASSERT_EQ(qvx7_ScaleOfPercent(qvx7_PercentOfScale(back)), back) << "scale " << scale;
    }
    EXPECT_EQ(unreachable, 0);
}

TEST(ObjectSize, RowsThatDriftedAtEachSave)
{
    const struct {
        const char *what;
        float percent;
    } rows[] = {
        {"an ordinary size whose hundredfold scale gave another", 16.3864594f},
        {"a tiny size", 4e-7f},
        {"a whole size", 150.0f},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        const float scale = qvx7_ScaleOfPercent(row.percent);
        EXPECT_EQ(qvx7_ScaleOfPercent(qvx7_PercentOfScale(scale)), scale);
    }
    EXPECT_EQ(qvx7_PercentOfScale(1.5f), 150.0f);
}

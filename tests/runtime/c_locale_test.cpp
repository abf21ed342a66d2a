// Texts formatted in the C locale: the texts made without printf equal printf's.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "runtime/c_locale.h"

namespace {

std::string Formatted(const char *format, ...) __attribute__((format(printf, 1, 2)));
std::string Formatted(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    char *text = qvx7_NewFormattedTextVC(format, args);
    va_end(args);
    std::string out = text ? text : "(none)";
    free(text);
    return out;
}

std::string Printed(const char *format, double x)
{
    char text[512];
    snprintf(text, sizeof text, format, x);
    return text;
}

TEST(CLocaleFormat, FloatValuesGivePrintfDigits)
{
    const float cases[] = {0.0f, -0.0f, 1.0f, -1.5f, 0.1f, 3.4028235e+38f, 1e12f, 999999.9f, 1e-7f, -1e-9f,
                           1.0f / 128, 3.0f / 128, -5.0f / 128, 1.4e-45f, 123456.789f, 16777217.0f};
    for (float x : cases) EXPECT_EQ(Formatted("%f", x), Printed("%f", x)) << x;
    uint32_t r = 1;
    for (int k = 0; k < 200000; k++) {
        r = r * 1664525u + 1013904223u;
        float x;
        memcpy(&x, &r, 4);
        if (!std::isfinite(x)) continue;
        ASSERT_EQ(Formatted("%f", x), Printed("%f", x)) << r;
        float small = float(int32_t(r) % 2000000) / 1024.0f;
        ASSERT_EQ(Formatted("%f", small), Printed("%f", small)) << r;
    }
}

TEST(CLocaleFormat, MixedTextsEqualPrintf)
{
    char expected[2048];
    snprintf(expected, sizeof expected, "%d,%d,%d,%d", INT_MIN, -1, 0, INT_MAX);
    EXPECT_EQ(Formatted("%d,%d,%d,%d", INT_MIN, -1, 0, INT_MAX), expected);
    EXPECT_EQ(Formatted("%s,%f,%f\n", "true", 0.25f, -2.0f), "true,0.250000,-2.000000\n");
    EXPECT_EQ(Formatted("100%% %s", ""), "100% ");
    // Shapes printf formats: doubles that are no float's value, widths, other conversions, long texts.
    EXPECT_EQ(Formatted("%f", 0.1), "0.100000");
    EXPECT_EQ(Formatted("%f", 1e300), Printed("%f", 1e300));
    EXPECT_EQ(Formatted("%f,%f", double(INFINITY), double(NAN)), "inf,nan");
    EXPECT_EQ(Formatted("%5.2f|%x|%3d", 2.0, 255u, 7), " 2.00|ff|  7");
    std::string longText(3000, 'x');
    EXPECT_EQ(Formatted("%s,%d", longText.c_str(), 5), longText + ",5");
}

// A block handed back serves the next text only when it holds it: short and long texts in turn,
// each after a spare block of another size (an overrun would stop the sanitizer run).
TEST(CLocaleFormat, HandedBackBlocksServeOnlyTextsThatFit)
{
    const std::string longWord(300, 'x');
    const struct {
        int spare;  // bytes of the block handed back; -1 for none
        const char *word;
    } rows[] = {{1, "ab"}, {64, longWord.c_str()}, {400, "ab"}, {2, longWord.c_str()}, {-1, "c"}, {0, "c"}, {0, ""}};
    for (const auto &row : rows) {
        qvx7_RecycleText(row.spare >= 0 ? static_cast<char *>(malloc((size_t)row.spare)) : nullptr);
        EXPECT_EQ(Formatted("%s,%d", row.word, 7), std::string(row.word) + ",7") << row.spare;
    }
    qvx7_RecycleText(nullptr);
}

}  // namespace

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

// printf's text of a "%f" number, without the minus sign of one whose digits are all zero.
std::string Printed(const char *format, double x)
{
    char text[512];
    snprintf(text, sizeof text, format, x);
    const std::string printed = text;
    const bool zero = printed.find_first_of("123456789") == std::string::npos;
    return zero && printed[0] == '-' ? printed.substr(1) : printed;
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
    // Every argument kind, and the widths and precisions taken from the arguments.
    const wchar_t wide[] = L"w";
    const int value = 0;
    snprintf(expected, sizeof expected, "%lld|%hhd|%zu|%lu|%jd|%c|%ls|%5.2s|%*d|%-*d|%.*f|%.*f|%p|%o|%X|%Lf|%%", -5LL, 300,
             size_t(7), 9UL, intmax_t(-3), 'q', wide, "abc", 4, 1, 3, 2, 2, 0.125, -1, 0.5, (const void *)&value, 8u, 255u,
             1.5L);
    EXPECT_EQ(Formatted("%lld|%hhd|%zu|%lu|%jd|%c|%ls|%5.2s|%*d|%-*d|%.*f|%.*f|%p|%o|%X|%Lf|%%", -5LL, 300, size_t(7), 9UL,
                        intmax_t(-3), 'q', wide, "abc", 4, 1, 3, 2, 2, 0.125, -1, 0.5, (const void *)&value, 8u, 255u, 1.5L),
              expected);
}

// A value whose digits round to zero is written as zero, whatever the conversion, width or flags,
// in every form of the formatting; texts of other kinds keep their minus signs.
TEST(CLocaleFormat, ZerosHaveNoMinusSign)
{
    const struct {
        const char *format;
        double value;
        const char *text;
    } rows[] = {
        {"%f", -0.0, "0.000000"},
        {"%f", double(-1e-9f), "0.000000"},
        {"%f", -0.0000004, "0.000000"},
        {"%f", -0.000001, "-0.000001"},
        {"%.2f", -0.004, "0.00"},
        {"%.0f", -0.4, "0"},
        {"%8.3f|", -0.0, "   0.000|"},
        {"%-8.1f|", -0.01, "0.0     |"},
        {"%08.2f", -0.001, "00000.00"},
        {"%+.1f", -0.0, "+0.0"},
        {"%e", -0.0, "0.000000e+00"},
        {"%e", -1e-300, "-1.000000e-300"},
        {"%g", -0.0, "0"},
        {"%a", -0.0, "0x0p+0"},
        {"%a", -1.0, "-0x1p+0"},
        {"%f", -double(INFINITY), "-inf"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.format);
        EXPECT_EQ(Formatted(row.format, row.value), row.text) << row.value;
        char out[64];
        EXPECT_EQ(qvx7_FormatC(out, sizeof out, row.format, row.value), int(strlen(row.text)));
        EXPECT_STREQ(out, row.text);
        std::string appended = "[";
        qvx7_AppendFormatC(&appended, row.format, row.value);
        EXPECT_EQ(appended, std::string("[") + row.text);
    }
    EXPECT_EQ(Formatted("%s %d %.1f", "-0.0", -0, -0.0), "-0.0 0 0.0");
    char cut[4];
    EXPECT_EQ(qvx7_FormatC(cut, sizeof cut, "%f", -0.0), 8);  // the length, and what fits
    EXPECT_STREQ(cut, "0.0");
}

// A Lua script has no literal for NaN or the infinities: the script texts write them as 0, and
// every finite value as qvx7_AppendFormatC does.
TEST(CLocaleFormat, ScriptTextsWriteNonFiniteAsZero)
{
    std::string script;
    qvx7_AppendScriptFormatC(&script, "f(%f, %f,%f, %.2f, %d)\n", double(NAN), -double(INFINITY), double(INFINITY), -0.004, 7);
    EXPECT_EQ(script, "f(0.000000, 0.000000,0.000000, 0.00, 7)\n");
    const double finite[] = {1.5, -2.25, double(3.4028235e+38f), 1e300, -0.0};
    for (double x : finite) {
        std::string plain, scripted;
        qvx7_AppendFormatC(&plain, "{%f,%e}", x, x);
        qvx7_AppendScriptFormatC(&scripted, "{%f,%e}", x, x);
        EXPECT_EQ(scripted, plain) << x;
    }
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

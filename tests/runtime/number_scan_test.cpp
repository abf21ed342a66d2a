// The comma-separated number reader against sscanf on the same texts: the same count, the same values,
// bit for bit.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "runtime/number_scan.h"

namespace {

bool SameBits(float a, float b) { return memcmp(&a, &b, sizeof a) == 0; }

void ExpectAsSscanfFFFD(const std::string &text)
{
    float x[3] = {7, 7, 7}, y[3] = {7, 7, 7};
    int bone = 99, bone2 = 99;
    int expected = sscanf(text.c_str(), "%f,%f,%f,%d", &x[0], &x[1], &x[2], &bone);
    int got = qvx7_ScanNumbers(text.c_str(), y[0], y[1], y[2], bone2);
    ASSERT_EQ(got, expected) << '"' << text << '"';
    for (int k = 0; k < 3; k++) EXPECT_TRUE(SameBits(x[k], y[k])) << '"' << text << "\" field " << k << ": " << x[k] << " vs " << y[k];
    EXPECT_EQ(bone, bone2) << '"' << text << '"';
}

void ExpectAsSscanfDDF(const std::string &text)
{
    int a = 5, b = 5, a2 = 5, b2 = 5;
    float f = 3, f2 = 3;
    ASSERT_EQ(qvx7_ScanNumbers(text.c_str(), a2, b2, f2), sscanf(text.c_str(), "%d,%d,%f", &a, &b, &f)) << '"' << text << '"';
    EXPECT_EQ(a, a2) << '"' << text << '"';
    EXPECT_EQ(b, b2) << '"' << text << '"';
    EXPECT_TRUE(SameBits(f, f2)) << '"' << text << '"';
}

}  // namespace

TEST(NumberScan, ReadsEveryTextAsSscanfDoes)
{
    static const char *const kTexts[] = {
        // ordinary lines
        "0.125000,-1.500000,2.000000,3", "1,2,3,4", "-0.000000,+0.5,.5,-7", "3.,4.,5.,6",
        // blanks before fields, none allowed before a comma
        "  1.5,\t2.5,\n3.5, 4", "1.5 ,2.5,3.5,4", "1.5, 2.5 ,3.5,4",
        // lines that end early, are empty or hold only blanks
        "", "   ", "1.5", "1.5,", "1.5,2.5,3.5", "1.5,2.5,3.5,", ",1,2,3",
        // signs without digits, a lone point, junk in and after fields
        "-,1,2,3", "+.,1,2,3", ".,1,2,3", "1.5x,2,3,4", "1.5,2,3,4xyz", "1.5,2,3,4.9", "1.2.3,4,5,6", "1;2;3;4",
        // exponents, infinities, NaNs and hexadecimal numbers
        "1e3,2E-2,3e+1,4", "1e,2,3,4", "1e+,2,3,4", "inf,-INF,infinity,1", "nan,NaN(123),nan(),2",
        "0x1p3,0X.8,0x10,5", "1.5,2.5,3.5,0x10", "in,1,2,3", "i,1,2,3",
        // long, huge and tiny numbers, integers that overflow
        "123456789012345678901234567890,1,2,3", "0.000000000000000000000000000000000000000001,1,2,3",
        "340282356779733661637539395458142568448,1,2,3", "1e39,1e-46,1e-39,4", "1,2,3,2147483647",
        "1,2,3,2147483648", "1,2,3,-2147483649", "1,2,3,99999999999999999999999", "1,2,3,0000000000000012",
        "1,2,3,+", "1,2,3,-0",
        // trailing zeros, and mantissas at the edge of what a float holds exactly
        "2.500000,-0.100000,16777216.000000,1", "16777217.0,16777218.50,0.16777217,2", "33554433.000000,1.0000000001,0.00000000010,3",
        "123.456789,0.000001,-7.0000000,4",
        // bytes above 127 and control characters where numbers stand
        "\xC2\xA0" "1,2,3,4", "1,\x01" "2,3,4", "1,2,3,\xFF",
    };
    for (const char *text : kTexts) {
        ExpectAsSscanfFFFD(text);
        ExpectAsSscanfDDF(text);
    }
}

TEST(NumberScan, RoundsRandomDecimalsExactlyAsSscanf)
{
    std::mt19937_64 rng(11);
    char text[96];
    for (int i = 0; i < 200000; i++) {
        // Numbers as the writers print them, and digit strings of every length around the fast path's limit.
        if (i % 2 == 0) {
            float v;
            uint32_t bits = (uint32_t)rng();
            memcpy(&v, &bits, sizeof v);
            snprintf(text, sizeof text, "%f,%.9g,%.3f,%d", v, v, v * 1e-3f, (int)(rng() % 2000001) - 1000000);
        } else {
            int whole = (int)(rng() % 12), fraction = (int)(rng() % 12);
            std::string number = rng() % 2 ? "-" : "";
            for (int k = 0; k < whole; k++) number += (char)('0' + rng() % 10);
            number += '.';
            for (int k = 0; k < fraction; k++) number += (char)('0' + rng() % 10);
            snprintf(text, sizeof text, "%s,%s1,0.%s,7", number.c_str(), number.c_str(), number.c_str() + (number[0] == '-'));
        }
        ExpectAsSscanfFFFD(text);
        if (HasFailure()) return;
    }
}

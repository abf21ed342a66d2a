// Tests of the one rule the mesh file writers choose their numbers by: the number written reads back
// as the mesh's number, the same again after a round, and in text with the fewest digits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "meshfiles/mesh_file_number_choice.h"

namespace {

// The fewest significant digits of a "%.*g" text that reads back as x.
int Digits(float x)
{
    for (int digits = 1;; digits++) {
        char text[40];
        snprintf(text, sizeof text, "%.*g", digits, x);
        if (strtof(text, nullptr) == x) return digits;
    }
}

struct Arithmetic {
    const char *name;
    std::function<float(float)> write, read;
};

// The writers' arithmetic: a place at 100 % and at other scales (the import at the inverse scale),
// and a texture's v, which the readers turn into 1 - v.
std::vector<Arithmetic> Arithmetics()
{
    std::vector<Arithmetic> out;
    for (float scale : {1.0f, 2.0f, 0.5f, 0.3f}) {
        const float f = 660.0f * scale, inverse = 1.0f / scale;
        out.push_back({"place", [f](float m) { return m * f; }, [inverse](float c) { return c / 660.0f * inverse; }});
    }
    const auto turn = [](float x) { return 1.0f - x; };
    out.push_back({"turned v", turn, turn});
    return out;
}

// Whether any float a few steps from what the writer's arithmetic gives reads back as m.
bool SomeFloatReadsBack(const Arithmetic &a, float m)
{
    float below = a.write(m), above = below;
    for (int step = 0; step <= 4; step++, below = nextafterf(below, -INFINITY), above = nextafterf(above, INFINITY))
        if (a.read(below) == m || a.read(above) == m) return true;
    return false;
}

// The fewest digits among the floats that read back as `target` next to x (searched up to `reach`
// steps either side), or 0 when the run of them goes on past that.
int FewestDigitsReadingBackAs(const Arithmetic &a, float x, float target, int reach)
{
    int fewest = Digits(x);
    for (float way : {-INFINITY, INFINITY}) {
        float c = x;
        for (int step = 0;; step++) {
            c = nextafterf(c, way);
            if (a.read(c) != target) break;
            if (step == reach) return 0;
            fewest = std::min(fewest, Digits(c));
        }
    }
    return fewest;
}

}  // namespace

// Numbers as files give them (a typed decimal turned into the mesh's number) and as edits leave them
// (any float): the binary choice reads back as the mesh's number wherever some float near the
// writer's own does, and is the choice again for what it reads back as (a file written, read and
// written again is the same); the text choice reads back alike with the fewest digits that do, and a
// typed decimal of up to six digits goes back as itself. Fixed seeds.
TEST(MeshFileNumberChoice, NumbersReadBackAndTextTakesTheFewestDigits)
{
    std::mt19937 random(42);
    for (const Arithmetic &a : Arithmetics()) {
        for (int k = 0; k < 3000; k++) {
            float m, typed = NAN;
            if (k % 2) {
                const int digits = 1 + int(random() % 6), point = int(random() % 7);
                long long whole = (long long)(random() % 1000000);
                for (int d = digits; d < 6; d++) whole /= 10;
                char text[40];
                snprintf(text, sizeof text, "%s%.*f", random() % 2 ? "-" : "", point, double(whole) / std::pow(10.0, point));
                typed = strtof(text, nullptr);
                m = a.read(typed);
            } else {
                m = std::ldexp(float(random() % (1u << 24)) / float(1u << 24), int(random() % 40) - 30) * (random() % 2 ? -1.0f : 1.0f);
            }
            char trace[80];
            snprintf(trace, sizeof trace, "%s: mesh %.9g, typed %.9g", a.name, m, typed);
            SCOPED_TRACE(trace);
            const float binary = qvx7_FileFloatReadingBack(m, a.write, a.read);
            if (SomeFloatReadsBack(a, m)) EXPECT_EQ(a.read(binary), m);
            EXPECT_EQ(qvx7_FileFloatReadingBack(a.read(binary), a.write, a.read), binary) << "the same again after a round";
            const float text = qvx7_FileNumberReadingBack(m, a.write, a.read);
            EXPECT_EQ(a.read(text), a.read(binary));
            EXPECT_EQ(qvx7_FileNumberReadingBack(a.read(text), a.write, a.read), text) << "the same again after a round";
            const int fewest = FewestDigitsReadingBackAs(a, text, a.read(text), 64);
            if (fewest) EXPECT_EQ(Digits(text), fewest);
            if (typed == typed) EXPECT_EQ(text, typed) << "a typed decimal goes back as itself";
        }
    }
}

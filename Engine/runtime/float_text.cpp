// Float numbers as text that the model file readers take back as the same float.
#include "runtime/float_text.h"

#include <cmath>
#include <cstdlib>

#include "runtime/c_locale.h"
#include "runtime/number_scan.h"

namespace {

// The float a number's text reads back as.
float ReadBack(const char *text)
{
    float read = 0;
    number_scan::ReadFloat(text, &read);
    return read;
}

// Appends "%f" of x and gives what the text reads back as.
float AppendSixDecimals(std::string *out, float x)
{
    const size_t at = out->size();
    qvx7_AppendFormatC(out, "%f", x);
    return ReadBack(out->c_str() + at);
}

}  // namespace

float qvx7_SixDecimalsReadBackAs(float x)
{
    std::string text;
    return AppendSixDecimals(&text, x);
}

void qvx7_SignificantDigitsAround(float x, int digits, float *nearest, float *beside)
{
    std::string text;
    qvx7_AppendFormatC(&text, "%.*e", digits - 1, x);
    *nearest = *beside = ReadBack(text.c_str());
    if (*nearest == x || !std::isfinite(x)) return;
    // The digits as a whole number and the power of ten of its last digit, one step on to x's side.
    long long digitsValue = 0;
    const size_t e = text.find('e');
    for (size_t k = 0; k < e; k++)
        if (number_scan::IsDigit(text[k])) digitsValue = digitsValue * 10 + (text[k] - '0');
    const int power = atoi(text.c_str() + e + 1) - (digits - 1);
    digitsValue += std::fabs(*nearest) < std::fabs(x) ? 1 : -1;
    text.clear();
    qvx7_AppendFormatC(&text, "%s%llde%d", x < 0 ? "-" : "", digitsValue, power);
    *beside = ReadBack(text.c_str());
}

void qvx7_AppendExactFloatC(std::string *out, float x)
{
    const size_t at = out->size();
    if (AppendSixDecimals(out, x) == x) return;
    out->resize(at);
    qvx7_AppendFormatC(out, "%.9g", x);
}

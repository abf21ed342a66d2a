// Float numbers as text that the model file readers take back as the same float.
#include "runtime/float_text.h"

#include "runtime/c_locale.h"
#include "runtime/number_scan.h"

namespace {

// Appends "%f" of x and gives what the text reads back as.
float AppendSixDecimals(std::string *out, float x)
{
    const size_t at = out->size();
    qvx7_AppendFormatC(out, "%f", x);
    float read = 0;
    number_scan::ReadFloat(out->c_str() + at, &read);
    return read;
}

}  // namespace

float qvx7_SixDecimalsReadBackAs(float x)
{
    std::string text;
    return AppendSixDecimals(&text, x);
}

void qvx7_AppendExactFloatC(std::string *out, float x)
{
    const size_t at = out->size();
    if (AppendSixDecimals(out, x) == x) return;
    out->resize(at);
    qvx7_AppendFormatC(out, "%.9g", x);
}

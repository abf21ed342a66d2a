// Float numbers as text that the model file readers take back as the same float.
#pragma once

#include <string>

// The float that "%f" of x (six decimals, C locale) reads back as.
float qvx7_SixDecimalsReadBackAs(float x);

// The floats that the two decimals of this many significant digits (1 to 9) on either side of x read
// back as: `nearest` of the one nearer x (x itself at nine digits, for every finite float), `beside`
// of the other, both x where x has no more digits.
void qvx7_SignificantDigitsAround(float x, int digits, float *nearest, float *beside);

// Appends x in the C locale as "%f" where that reads back as x, so that a file of such numbers saved
// again keeps its text; else as "%.9g", which reads back as x for every finite float (an exponent
// too, which the readers take).
void qvx7_AppendExactFloatC(std::string *out, float x);

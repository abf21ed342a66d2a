// Reading comma-separated numbers from a line, as sscanf reads a format of "%d" and "%f" conversions
// joined by commas, without its cost.
//
// The model and animation files hold lines such as
//     "0.125000,-1.500000,2.000000,3"        read as float, float, float, int
//     "4,5,6,0.000000,0.500000,1.000000"     read as int, int, int, float, float, float
// qvx7_ScanNumbers(line, x, y, z, bone) stores what it reads and returns what sscanf(line, "%f,%f,%f,%d",
// &x, &y, &z, &bone) returns: the number of fields stored before the first that does not match, or -1
// when the line ends (or holds only blanks) before the first field. Each field may follow blanks; a comma
// must follow the previous field directly; whatever follows the last field is ignored.
//
// Plain decimal numbers ("-12", "0.500000", ".5", "3.") are read here, rounded exactly as strtof rounds
// them; a field of any other form (exponents, "inf", "nan", hexadecimal, a sign with no digits, digits
// beyond what is exact) is read by sscanf itself, so every text reads the same as before.
#pragma once

#include <cstdint>

namespace number_scan {

// One field at text (after its blanks are skipped): the position after it, or null when the field does
// not match.
const char *ReadInt(const char *text, int *out);
const char *ReadFloat(const char *text, float *out);

inline const char *Read(const char *text, int *out) { return ReadInt(text, out); }
inline const char *Read(const char *text, float *out) { return ReadFloat(text, out); }

// True when only blanks are left.
bool OnlyBlanks(const char *text);

inline int Scan(const char *, int stored) { return stored; }

template <class First, class... Rest>
int Scan(const char *text, int stored, First *first, Rest *...rest)
{
    if (stored > 0) {
        if (*text != ',') return stored;
        text++;
    } else if (OnlyBlanks(text)) {
        return -1;
    }
    text = Read(text, first);
    if (!text) return stored;
    return Scan(text, stored + 1, rest...);
}

}  // namespace number_scan

template <class... Fields>
int qvx7_ScanNumbers(const char *line, Fields &...fields)
{
    return number_scan::Scan(line, 0, &fields...);
}

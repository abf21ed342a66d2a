// The signature suffix of an editor command name, read at compile time.
//
// A name ends in an underscore and its argument letters, then, when the command returns values, a
// further underscore and its result letters (s text, i integer, f real number, b boolean; a digit
// repeats the letter after it): qvx7_SetMode_i, qvx7_GetMode__i, qvx7_GetPlaneInfo__if,
// qvx7_GetObjectInfo_s_s. A name part counts as a signature group only when it is made of nothing
// but digits and those four letters, so entity words keep their own underscore
// (qvx7_SetSound_emitterInfo_2s).
#pragma once

#include <cstddef>

enum { kMaxSignatureLetters = 16 };

struct CommandSignature {
    char args[kMaxSignatureLetters + 1];     // expanded argument letters
    char results[kMaxSignatureLetters + 1];  // expanded result letters
    bool valid;                              // the suffix is well formed and fits
};

constexpr bool qvx7_IsSignatureChar(char c)
{
    return (c >= '0' && c <= '9') || c == 's' || c == 'i' || c == 'f' || c == 'b';
}

// Whether name[begin, end) is made only of signature characters (an empty part is not).
constexpr bool qvx7_IsSignaturePart(const char *name, size_t begin, size_t end)
{
    if (begin >= end)
        return false;
    for (size_t k = begin; k < end; k++)
        if (!qvx7_IsSignatureChar(name[k]))
            return false;
    return true;
}

// Expands name[begin, end) ("2s6f") into out ("ssffffff"); false when it does not fit or a digit
// repeats nothing.
constexpr bool qvx7_ExpandSignature(const char *name, size_t begin, size_t end, char *out)
{
    size_t n = 0;
    for (size_t k = begin; k < end; k++) {
        size_t count = 1;
        if (name[k] >= '0' && name[k] <= '9') {
            count = (size_t)(name[k] - '0');
            k++;
            if (k >= end || !(name[k] == 's' || name[k] == 'i' || name[k] == 'f' || name[k] == 'b'))
                return false;
        }
        for (size_t c = 0; c < count; c++) {
            if (n >= kMaxSignatureLetters)
                return false;
            out[n++] = name[k];
        }
    }
    out[n] = '\0';
    return true;
}

constexpr CommandSignature qvx7_ParseSignature(const char *name)
{
    CommandSignature sig{};
    sig.valid = true;
    size_t len = 0;
    while (name[len])
        len++;
    // The last underscore, and the one before it.
    size_t last = len, before = len;
    for (size_t k = 0; k < len; k++)
        if (name[k] == '_') {
            before = last;
            last = k;
        }
    if (last == len || !qvx7_IsSignaturePart(name, last + 1, len))
        return sig;  // no signature at all
    bool resultGroup = before != len &&
        (before + 1 == last || qvx7_IsSignaturePart(name, before + 1, last));
    if (resultGroup)
        sig.valid = qvx7_ExpandSignature(name, before + 1, last, sig.args) &&
            qvx7_ExpandSignature(name, last + 1, len, sig.results);
    else
        sig.valid = qvx7_ExpandSignature(name, last + 1, len, sig.args);
    return sig;
}

constexpr bool qvx7_SameLetters(const char *a, const char *b)
{
    size_t k = 0;
    for (; a[k] && b[k]; k++)
        if (a[k] != b[k])
            return false;
    return a[k] == b[k];
}

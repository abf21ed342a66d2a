// Reading the numbers of a text mesh file's line, in the C locale.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "runtime/c_locale.h"

class MeshTextNumbers {
public:
    explicit MeshTextNumbers(const char *text) : at_(text) {}

    // The next number; false (and 0) when there is none.
    bool Real(float *value)
    {
        char *end = nullptr;
        *value = (float)qvx7_ReadRealC(at_, &end);
        if (end == at_) return false;
        at_ = end;
        return true;
    }

    // The next whole number, which must lie in 0 .. 2^32 - 2; false when there is none or it is outside.
    bool Index(uint32_t *value)
    {
        char *end = nullptr;
        long long n = strtoll(at_, &end, 10);
        if (end == at_) return false;
        at_ = end;
        *value = (uint32_t)n;
        return n >= 0 && n < 0xFFFFFFFFLL;
    }

    const char *rest() const { return at_; }

    // Whether only blanks are left of the line behind the numbers read: anything more is not read.
    bool AtLineEnd() const { return at_[strspn(at_, " \t")] == '\0'; }

private:
    const char *at_;
};

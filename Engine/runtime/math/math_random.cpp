// The engine's random generator: a two-word RANROT sequence.
#include "runtime/math/math_random.h"

// The generator's state: the low and high words.
static uint32_t ranrotLow = 0;
static uint32_t ranrotHigh = 0xFFFFFFFFu;

void qvx7_RANROT_init(uint32_t seed)
{
    ranrotLow = seed;
    ranrotHigh = ~seed;
}

// The word read as signed and shifted right by 16 with its sign bit copied in.
static uint32_t qvx7_ArithmeticShiftRight16(uint32_t word)
{
    uint32_t shifted = word >> 16;
    return (word & 0x80000000u) ? (shifted | 0xFFFF0000u) : shifted;
}

uint32_t qvx7_RANROT_rand(void)
{
    // For a negative high word this is the rotation by 16 minus 65536, not a pure rotation.
    ranrotHigh = (ranrotHigh << 16) + qvx7_ArithmeticShiftRight16(ranrotHigh);
    ranrotHigh += ranrotLow;
    ranrotLow += ranrotHigh;
    return ranrotHigh;
}

float qvx7_RandomOfTwo(float a, float b)
{
    return (qvx7_RANROT_rand() & 1u) ? b : a;
}

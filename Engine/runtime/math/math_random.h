// The engine's random generator: a two-word RANROT sequence.
#pragma once

#include <cstdint>

void qvx7_RANROT_init(uint32_t seed);

// The next value of the sequence.
uint32_t qvx7_RANROT_rand(void);

// b when the next value is odd, else a.
float qvx7_RandomOfTwo(float a, float b);

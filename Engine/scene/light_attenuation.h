// A light's attenuation factors: constant, linear and quadratic.
#pragma once

// Gives light 0 to 7 the attenuation factor `which` (0 constant, 1 linear, 2 quadratic) in GL.
// Refused (false, nothing changes) unless the factor is 0 or a positive normal float: GL refuses a
// negative one and keeps its old value, and a subnormal one would be read back and saved as a number
// the lighting flushes to 0. Refused too when it would leave all three factors 0: GL divides the
// light by their sum.
bool qvx7_SetLightAttenuation(int light, int which, float factor);

// Gives light 0 to 7 its three factors at once: a factor refused as above keeps its value, and the
// three are refused whole (false) when they would all be 0.
bool qvx7_SetLightAttenuations(int light, const float factors[3]);

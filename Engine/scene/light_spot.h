// A light's spot: the direction it shines along, the cutoff and the exponent.
#pragma once

// Gives light 0 to 7 the spot x, y, z, cutoff, exponent, in the scene's record and in GL. Refused
// (false, nothing changes) when the direction is not within the world's reach, the cutoff is
// neither 180 (no spot) nor within 0 to 90 degrees, or the exponent is not 0 or a normal float up to
// 128: GL refuses such a value and keeps its old one, so the record would name a spot that is not
// lit, and the level save would write it.
bool qvx7_SetLightSpot(int light, const float spot[5]);

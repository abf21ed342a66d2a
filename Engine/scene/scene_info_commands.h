// Editor commands that write and read the info texts of a light, the camera and a group.
#pragma once

#include <cstdint>

// Light n (1 to 8): "true" or "false", then position x,y,z,w, ambient, diffuse and specular r,g,b,a,
// spot direction x,y,z with cutoff and exponent, constant, linear and quadratic attenuation, one line
// each; the empty text for another number. w is written in full (nine digits), so a small w reads back
// as itself and not as 0, which would make the light directional.
char *qvx7_GetLightInfo_i_s(int32_t n);
// Reads a light text back onto light n (numbers above 8 wrap round to 1 to 8; below 1 do nothing).
// The fields a short text does not reach keep their values; so do a position beyond the world's
// reach (qvx7_PlaceLight) and a spot GL would not take (qvx7_SetLightSpot).
void qvx7_SetLightInfo_is(int32_t n, const char *text);

// "x,y,z\n" of the camera position and "pitch,heading,roll\n" with the script heading (180 minus
// viewangle, wrapped).
char *qvx7_GetCameraInfo__s(void);
void qvx7_SetCameraInfo_s(const char *text);

// The group's name, the centroid of all its members and their mean angles, one line each; the empty
// text when no group bears the name.
char *qvx7_GetGroupInfo_s_s(const char *name);
// Moves and turns the group to the text's centroid and angles, then renames it unless another group
// bears the new name.
void qvx7_SetGroupInfo_2s(const char *name, const char *text);

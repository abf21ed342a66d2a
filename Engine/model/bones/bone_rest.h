// The rest orientation and box scale of the level bones, set from angles or turned further.
#pragma once

// The first level bone with the name takes the box scale (sx, sy, sz) and the rest orientation of the
// Euler angles (rx, ry, rz) in degrees, with its inverse. An unknown name, or a box scale the bone does
// not take (qvx7_MeshBoneTakesBoxScale), changes nothing.
void qvx7_SetMeshBoneRotationAndScale_s6f(const char *name, float rx, float ry, float rz, float sx, float sy,
                                          float sz);

// Turns the rest orientation of the first level bone with the code about the world X, then Y, then Z
// axis by the angles in degrees. An unknown code changes nothing.
void qvx7_HandleBoneTransforms2(const char *code, float ax, float ay, float az);

// The binary model cache file: a finished model written beside its text file (path + "b") as
// 32-bit little-endian records with 4-byte pointer fields, and read back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/model_records.h"

// Record sizes in the file.
enum {
    kBinaryModelSize = 1736,
    kBinaryBoneSize = 676,
    kBinaryAnimationSize = 276,
    kBinaryInstructionSize = 96,
    kBinaryMaterialSize = 344,
    kBinaryPathSize = 268,
    kBinaryPathPointSize = 16,
    kBinaryShaderSize = 1048,
    kBinaryTexturePathSize = 256,
    kBinaryIndexSize = 4,             // a vertex, triangle, bone or slot index
    kBinaryVertexSize = 26,           // position, normal and 16-bit bone, in three arrays
    kBinaryTriangleSize = 36,         // three vertices, three neighbours, a bone and two zero words
    kBinaryTexCoordSize = 8,          // per vertex, in each material
    kBinaryBendingCornersSize = 12,   // the three vertices of a bending triangle
    kBinaryBendingTriangleSize = 16,  // its triangle and the bones of its three corners
};

// Sets every byte behind the terminating zero of the model's, bones', materials', animations' and
// used textures' name fields to zero.
void qvx7_FillLongStringsWithZeros(Model *model);

// The file's bytes for a model, in the order model_binary_layout.h lists.
std::vector<uint8_t> qvx7_EncodeBinaryModel(const Model *model);

// Writes the binary file at path, replacing it; false (and no file left behind) when it cannot be
// written completely or a float of the model is not finite (the old file then stays).
bool qvx7_Export_Quorvex_Binary_Mdl(const Model *model, const char *path);

// Fills `model` from a binary file's bytes, all but its name and folder. False, with the record
// cleared, when the bytes are fewer than their counts need, hold counts or indices that do not fit
// together, or hold a float that is not finite.
bool qvx7_DecodeBinaryModel(Model *model, const uint8_t *bytes, size_t size);

// Fills `model` (a cleared record) from the binary file at path. False, with the record cleared,
// when the file cannot be opened, is shorter than its counts need, holds counts or indices that do
// not fit together, or holds a float that is not finite.
bool qvx7_Load_Quorvex_Binary_Mdl(Model *model, const char *path);

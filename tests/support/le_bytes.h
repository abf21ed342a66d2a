// Little-endian fields of binary mesh files, built as strings for test files and benchmark data.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

inline std::string U16(uint32_t x) { return std::string{(char)(x & 255), (char)(x >> 8 & 255)}; }
inline std::string U32(uint32_t x) { return U16(x & 0xFFFF) + U16(x >> 16); }
inline std::string F32(float f)
{
    uint32_t u;
    memcpy(&u, &f, 4);
    return U32(u);
}
// A 3DS chunk: its id, its whole length (the 6 header bytes included) and its data.
inline std::string Chunk(uint16_t id, const std::string &data) { return U16(id) + U32((uint32_t)data.size() + 6) + data; }

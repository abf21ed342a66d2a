// The CRC-32 that PNG chunks carry: register started at all ones, inverted at the end.
#pragma once

#include <cstddef>
#include <cstdint>

// Builds the 256-entry table once; later calls do nothing.
void qvx7_Make_crc_table(void);

// Continues a register (not inverted) over the bytes; start with 0xffffffff.
uint32_t qvx7_Update_crc(uint32_t crc, const uint8_t *bytes, size_t length);

// The finished CRC-32 of the bytes.
uint32_t qvx7_Crc(const uint8_t *bytes, size_t length);

// The CRC-32 of PNG chunks, from a table built on first use.
#include "render/png_crc.h"

// Computes the CRC of PNG chunks one byte at a time through a 256-entry table, which the first
// update fills.
static uint32_t sCrcTable[256];
static bool sCrcTableBuilt = false;

void qvx7_Make_crc_table(void)
{
    if (sCrcTableBuilt)
        return;
    for (uint32_t n = 0; n < 256; n++) {
        uint32_t c = n;
        for (int k = 0; k < 8; k++)
            c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
        sCrcTable[n] = c;
    }
    sCrcTableBuilt = true;
}

uint32_t qvx7_Update_crc(uint32_t crc, const uint8_t *bytes, size_t length)
{
    // Each update checks the flag, so the table is built before its first read; later checks
    // return at once.
    qvx7_Make_crc_table();
    for (size_t n = 0; n < length; n++)
        crc = sCrcTable[(crc ^ bytes[n]) & 0xff] ^ (crc >> 8);
    return crc;
}

uint32_t qvx7_Crc(const uint8_t *bytes, size_t length)
{
    return qvx7_Update_crc(0xffffffffu, bytes, length) ^ 0xffffffffu;
}

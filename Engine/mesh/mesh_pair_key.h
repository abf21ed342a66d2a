// A key for an unordered pair of vertex indices, for the hash indexes of the bulk mesh edits.
#pragma once

#include <cstdint>

inline uint64_t qvx7_VertexPairKey(uint32_t p, uint32_t q)
{
    return p < q ? ((uint64_t)p << 32) | q : ((uint64_t)q << 32) | p;
}

// Hand-set key snapshots for tests of the key queries.
#pragma once

#include <cstring>
#include <initializer_list>

#include "runtime/shell/keyboard.h"
#include "runtime/shell/shell_globals.h"

// Sets the key codes down in this pass and in the previous one.
inline void qvx7_TestKeySnapshot(std::initializer_list<int> now, std::initializer_list<int> before)
{
    memset(keyMap, 0, sizeof keyMap);
    memset(oldKeyMap, 0, sizeof oldKeyMap);
    for (int code : now)
        keyMap[code >> 3] |= (uint8_t)(1 << (code & 7));
    for (int code : before)
        oldKeyMap[code >> 3] |= (uint8_t)(1 << (code & 7));
}

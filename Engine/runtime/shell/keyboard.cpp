// Keyboard state: per-pass key snapshots, the character-to-key layout table and the key-number queries.
#include "runtime/shell/keyboard.h"

#include <cstdarg>

#include "platform/plat_input.h"
#include "runtime/lua/lua_output.h"
#include "runtime/shell/shell_globals.h"

// Key codes of the special key numbers 300 to 462; -1 where the number names no key.
#define K_ -1
// Indexed by key number minus kFirstSpecialKey. A -1 entry reaches qvx7_BitOf as a negative code,
// so that key number always tests as up.
const int16_t gKeyConversionArray[kLastSpecialKey - kFirstSpecialKey + 1] = {
    /* 300 */ K_, K_, K_, K_, K_, K_, K_, 48, 117, 36,
    /* 310 */ 56, 59, K_, K_, 57, 58, K_, K_, K_, K_,
    /* 320 */ K_, 53, K_, K_, K_, K_, K_, K_, K_, 2,
    /* 330 */ 115, 123, 126, 124, 125, K_, K_, K_, K_, K_,
    /* 340 */ 51, 114, 55, 55, K_, K_, 82, 83, 84, 85,
    /* 350 */ 86, 87, 88, 89, 91, 92, 67, 69, K_, 78,
    /* 360 */ 65, 75, K_, K_, K_, K_, K_, K_, K_, K_,
    /* 370 */ K_, K_, K_, K_, K_, K_, K_, K_, K_, K_,
    /* 380 */ K_, 81, 10, 27, 24, 50, 71, 33, 41, 39,
    /* 390 */ 42, 43, 47, 44, 30, K_, K_, K_, K_, K_,
    /* 400 */ K_, K_, K_, K_, K_, K_, K_, K_, K_, K_,
    /* 410 */ K_, K_, K_, K_, K_, K_, K_, K_, K_, 69,
    /* 420 */ K_, 78, K_, K_, K_, K_, K_, K_, K_, K_,
    /* 430 */ K_, K_, K_, K_, K_, K_, K_, K_, K_, K_,
    /* 440 */ K_, K_, K_, K_, K_, K_, K_, K_, K_, K_,
    /* 450 */ K_, K_, K_, K_, K_, K_, K_, K_, K_, 121,
    /* 460 */ 116, 76, 55,
};
#undef K_

// ---------------------------------------------------------------- layout table

int InitAscii2KeyCodeTable(uint16_t *table)
{
    // The platform fills the whole table. BuildKeyMapsAndTables treats a nonzero result as
    // failure.
    return plat_BuildLayoutTable(table);
}

int ValidateAscii2KeyCodeTable(uint16_t *table)
{
    // table[0] holds the layout id the table was built for. When it matches the current layout the
    // table is kept and 0 is returned, otherwise it is rebuilt.
    if ((uint16_t)plat_LayoutId() == table[0])
        return 0;
    return InitAscii2KeyCodeTable(table);
}

const uint8_t *GetKchrName(const uint16_t *table)
{
    // The name is read as bytes starting at element 1, directly after the layout id.
    return (const uint8_t *)&table[1];
}

uint16_t AsciiToKeyCode(const uint16_t *table, int character)
{
    // Characters 0 to 255 map to elements 129 onward, for example character 65 reads element 194.
    // Out-of-range characters give 0.
    if (character < 0 || character > 255)
        return 0;
    return table[129 + character];
}

uint8_t KeyCodeToAscii(int keyCode)
{
    return (uint8_t)plat_KeyCodeToChar(keyCode);
}

void BuildKeyMapsAndTables(void)
{
    // The table is brought up to date with the current layout before any key is read this pass.
    if (ValidateAscii2KeyCodeTable(ttable) != 0)
        qvx7_OutputToDialog("Error on initalizing keyboard input.");
    // The previous pass's keys must be copied before keyMap is overwritten. Copying afterwards
    // would make the old and new maps equal, so no key would ever test as just pressed or
    // released.
    for (int k = 0; k < 16; k++)
        oldKeyMap[k] = keyMap[k];
    uint8_t pressedAgain[16];
    plat_GetPassKeys(keyMap, pressedAgain);
    // A key let go and pressed again within one pass is down in both passes: the previous one shows
    // it up, so that the second press is a press of its own.
    for (int k = 0; k < 16; k++)
        oldKeyMap[k] &= (uint8_t)~pressedAgain[k];
}

// ---------------------------------------------------------------- key-code tests

static bool qvx7_BitOf(const uint8_t map[16], int code)
{
    // The 128 key codes are packed eight to a byte. Code 57 reads bit 1 of byte 7, and codes below
    // 0 or above 127 test as up.
    return code >= 0 && code <= 127 && ((map[code >> 3] >> (code & 7)) & 1);
}

bool TestForKeyDown(int code) { return qvx7_BitOf(keyMap, code); }
bool TestForWasKeyDown(int code) { return qvx7_BitOf(oldKeyMap, code); }
bool TestForKeyDownNow(int code) { return TestForKeyDown(code) && !TestForWasKeyDown(code); }
bool TestForKeyDownOld(int code) { return !TestForKeyDown(code) && TestForWasKeyDown(code); }

bool TestForArrayOfKeysDown(int count, const uint16_t *codes)
{
    // An empty list is false rather than true.
    if (count <= 0)
        return false;
    uint8_t live[16];
    // The live keys are read here, not the pass snapshot, so the result can differ from
    // TestForKeyDown within the same pass.
    plat_GetKeys(live);
    for (int k = 0; k < count; k++)
        if (!qvx7_BitOf(live, codes[k]))
            return false;
    return true;
}

bool TestForMultipleKeysDown(int count, ...)
{
    if (count <= 0)
        return false;
    uint8_t live[16];
    plat_GetKeys(live);
    va_list codes;
    va_start(codes, count);
    bool down = true;
    for (int k = 0; k < count; k++)
        down = qvx7_BitOf(live, va_arg(codes, int)) && down;
    va_end(codes);
    return down;
}

// The key code of a character by the table, or -1 when it has none.
static int qvx7_CodeOfCharacter(const uint16_t *table, int character)
{
    // kNoKeyCode marks characters with no key; they become -1, which every bit test reads as up.
    if (character < 0 || character > 255 || table[129 + character] == kNoKeyCode)
        return -1;
    return table[129 + character];
}

bool TestForAsciiKeyDown(const uint16_t *table, int c) { return TestForKeyDown(qvx7_CodeOfCharacter(table, c)); }
bool TestForWasAsciiKeyDown(const uint16_t *table, int c) { return TestForWasKeyDown(qvx7_CodeOfCharacter(table, c)); }
bool TestForAsciiKeyDownNow(const uint16_t *table, int c) { return TestForKeyDownNow(qvx7_CodeOfCharacter(table, c)); }
bool TestForAsciiKeyDownOld(const uint16_t *table, int c) { return TestForKeyDownOld(qvx7_CodeOfCharacter(table, c)); }

bool TestForArrayOfAsciiKeysDown(const uint16_t *table, int count, const uint8_t *characters)
{
    if (count <= 0)
        return false;
    uint8_t live[16];
    plat_GetKeys(live);
    for (int k = 0; k < count; k++)
        if (!qvx7_BitOf(live, qvx7_CodeOfCharacter(table, characters[k])))
            return false;
    return true;
}

bool TestForMultipleAsciiKeysDown(const uint16_t *table, int count, ...)
{
    if (count <= 0)
        return false;
    uint8_t live[16];
    plat_GetKeys(live);
    va_list characters;
    va_start(characters, count);
    bool down = true;
    for (int k = 0; k < count; k++)
        down = qvx7_BitOf(live, qvx7_CodeOfCharacter(table, va_arg(characters, int))) && down;
    va_end(characters);
    return down;
}

// ---------------------------------------------------------------- key numbers

// Key numbers below 300 name the character of their low byte read as a signed character (so 128 to
// 255 name nothing and 256 to 299 are characters 0 to 43).
static int qvx7_CharacterOfKeyNumber(int32_t key)
{
    // For example, key number 65 gives character 65, 200 gives -56 (no key), and 260 gives 4.
    return (int8_t)(uint8_t)(key & 0xFF);
}

// The key code a key number names, or -1 when it names none.
static int qvx7_KeyCodeOfNumber(int32_t key)
{
    // Negative numbers and numbers above kLastSpecialKey name no key.
    if (key < 0 || key > kLastSpecialKey)
        return -1;
    if (key >= kFirstSpecialKey)
        return gKeyConversionArray[key - kFirstSpecialKey];
    // Below kFirstSpecialKey the character is looked up in the current layout table ttable.
    return qvx7_CodeOfCharacter(ttable, qvx7_CharacterOfKeyNumber(key));
}

bool qvx7_IsKeyDown(int32_t key)
{
    return TestForKeyDown(qvx7_KeyCodeOfNumber(key));
}

bool qvx7_WasKeyDown(int32_t key)
{
    return TestForWasKeyDown(qvx7_KeyCodeOfNumber(key));
}

bool qvx7_IsKeyDownNow(int32_t key)
{
    // This compares the two pass snapshots, so a key counts as pressed only in the first pass it
    // is down.
    return qvx7_IsKeyDown(key) && !qvx7_WasKeyDown(key);
}

bool qvx7_IsKeyReleased(int32_t key)
{
    return !qvx7_IsKeyDown(key) && qvx7_WasKeyDown(key);
}

bool qvx7_IsAcceptedSpecialKeyCode(int32_t key)
{
    switch (key) {
    case 8: case 9: case 10: case 27: case 32: case 61: case 256: case 260: case 298:
    case 308: case 309: case 310: case 311: case 314: case 315:
    case 330: case 331: case 332: case 333: case 334: case 341: case 356: case 360: case 361:
    case 419: case 421: case 459: case 460: case 461: case 462:
        return true;
    default:
        // Besides the listed values, every number from 381 to 394 is accepted.
        return key >= 381 && key <= 394;
    }
}

// Keyboard state: the per-pass key snapshots, the layout table and the key-number queries.
#pragma once

#include <cstdint>

enum {
    kAscii2KeyCodeWords = 385,   // word 0 layout id, words 1-128 name, words 129-384 characters 0-255
    kFirstSpecialKey = 300,
    kLastSpecialKey = 462,
    kShiftKey = 310,             // the special key the editors test for extending a selection
    kNoKeyCode = 0xFFFF,
};

typedef uint16_t Ascii2KeyCodeTable[kAscii2KeyCodeWords];

extern const int16_t gKeyConversionArray[kLastSpecialKey - kFirstSpecialKey + 1];

// Layout table.
int InitAscii2KeyCodeTable(uint16_t *table);       // 0, or -192 when the layout has no data
int ValidateAscii2KeyCodeTable(uint16_t *table);   // rebuilds when the layout changed
const uint8_t *GetKchrName(const uint16_t *table); // length-prefixed name
uint16_t AsciiToKeyCode(const uint16_t *table, int character);
uint8_t KeyCodeToAscii(int keyCode);

// Snapshot: validates the layout (the dialog once per failing change), keeps the previous key map
// and reads the pass's one (plat_GetPassKeys).
void BuildKeyMapsAndTables(void);

// Key-code tests (codes 0 to 127; others are false).
bool TestForKeyDown(int code);
bool TestForWasKeyDown(int code);
bool TestForKeyDownNow(int code);
bool TestForKeyDownOld(int code);
bool TestForMultipleKeysDown(int count, ...);
bool TestForArrayOfKeysDown(int count, const uint16_t *codes);
bool TestForAsciiKeyDown(const uint16_t *table, int character);
bool TestForWasAsciiKeyDown(const uint16_t *table, int character);
bool TestForAsciiKeyDownNow(const uint16_t *table, int character);
bool TestForAsciiKeyDownOld(const uint16_t *table, int character);
bool TestForMultipleAsciiKeysDown(const uint16_t *table, int count, ...);
bool TestForArrayOfAsciiKeysDown(const uint16_t *table, int count, const uint8_t *characters);

// Key-number queries: characters 0 to 127 by layout, 256 to 299 as characters 0 to 43, special keys
// 300 to 462 through gKeyConversionArray; every other number is never down.
bool qvx7_IsKeyDown(int32_t key);
bool qvx7_WasKeyDown(int32_t key);
bool qvx7_IsKeyDownNow(int32_t key);
bool qvx7_IsKeyReleased(int32_t key);
bool qvx7_IsAcceptedSpecialKeyCode(int32_t key);

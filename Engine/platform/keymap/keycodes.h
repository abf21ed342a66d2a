// Physical keys by XKB key name, and the character-to-key layout table built over a keymap snapshot.
#pragma once

#include <cstdint>

enum { kSnapshotKeycodes = 256, kSnapshotLevels = 4 };

// The engine's key codes of the modifier keys (left and right share one).
enum { kCommandKeyCode = 55, kShiftKeyCode = 56, kOptionKeyCode = 58, kControlKeyCode = 59 };

// The keys of a keyboard map as the layout table needs them: per X keycode its XKB key name and the
// keysyms of the current group's first four shift levels (0 where a level has none).
struct KeymapKey {
    char name[5];
    uint32_t keysyms[kSnapshotLevels];
};

struct KeymapSnapshot {
    KeymapKey keys[kSnapshotKeycodes];
    char layoutName[256];
};

// The engine's key code (0 to 127) of an XKB key name, or -1 for a key without a place.
int qvx7_KeyCodeOfXkbName(const char *name);

// Whether the key also counts as Command (key code 55): both Control keys.
bool qvx7_XkbNameIsCommandToo(const char *name);

// The character a keysym types for the layout table, or -1 when it types none.
int qvx7_CharacterOfKeysym(uint32_t keysym);

// Fills the 385 words of the layout table: word 0 the layout id, words 1 to 128 the layout name
// (length-prefixed), words 129 to 384 the key code typing each character (0xFFFF for none). Levels
// are walked first, then key codes, so the plainest key and the lowest code win.
void qvx7_FillLayoutTable(const KeymapSnapshot *snapshot, uint16_t layoutId, uint16_t table[385]);

// Level-0 character of the first key with this code, 0 when none.
int qvx7_CharacterOfKeyCode(const KeymapSnapshot *snapshot, int code);

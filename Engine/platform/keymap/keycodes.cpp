// Physical keys by XKB key name, and the character-to-key layout table over a keymap snapshot.
#include "platform/keymap/keycodes.h"

#include <X11/keysym.h>
#include <cstring>

// The code is stored as int8_t because every engine key code lies in 0 to 127.
struct XkbPlace {
    const char *name;
    int8_t code;
};

// XKB key names (physical positions) and the engine's key codes of the same places.
static const XkbPlace kXkbPlaces[] = {
    {"AC01", 0}, {"AC02", 1}, {"AC03", 2}, {"AC04", 3}, {"AC06", 4}, {"AC05", 5},
    {"AB01", 6}, {"AB02", 7}, {"AB03", 8}, {"AB04", 9}, {"LSGT", 10}, {"AB05", 11},
    {"AD01", 12}, {"AD02", 13}, {"AD03", 14}, {"AD04", 15}, {"AD06", 16}, {"AD05", 17},
    {"AE01", 18}, {"AE02", 19}, {"AE03", 20}, {"AE04", 21}, {"AE06", 22}, {"AE05", 23},
    {"AE12", 24}, {"AE09", 25}, {"AE07", 26}, {"AE11", 27}, {"AE08", 28}, {"AE10", 29},
    {"AD12", 30}, {"AD09", 31}, {"AD07", 32}, {"AD11", 33}, {"AD08", 34}, {"AD10", 35},
    {"RTRN", 36}, {"AC09", 37}, {"AC07", 38}, {"AC11", 39}, {"AC08", 40}, {"AC10", 41},
    {"BKSL", 42}, {"AC12", 42}, {"AB08", 43}, {"AB10", 44}, {"AB06", 45}, {"AB07", 46}, {"AB09", 47},
    {"TAB", 48}, {"SPCE", 49}, {"TLDE", 50}, {"BKSP", 51}, {"ESC", 53},
    {"LWIN", 55}, {"RWIN", 55}, {"LCTL", 59}, {"RCTL", 59},
    {"LFSH", 56}, {"RTSH", 56}, {"CAPS", 57}, {"LALT", 58}, {"RALT", 58},
    {"KPDL", 65}, {"KPMU", 67}, {"KPAD", 69}, {"NMLK", 71}, {"KPDV", 75}, {"KPEN", 76},
    {"KPSU", 78}, {"KPEQ", 81},
    {"KP0", 82}, {"KP1", 83}, {"KP2", 84}, {"KP3", 85}, {"KP4", 86}, {"KP5", 87}, {"KP6", 88},
    {"KP7", 89}, {"KP8", 91}, {"KP9", 92},
    {"FK05", 96}, {"FK06", 97}, {"FK07", 98}, {"FK03", 99}, {"FK08", 100}, {"FK09", 101},
    {"FK11", 103}, {"FK10", 109}, {"FK12", 111},
    {"FK13", 105}, {"PRSC", 105}, {"FK14", 107}, {"SCLK", 107}, {"FK15", 113}, {"PAUS", 113},
    {"FK16", 106}, {"FK17", 64}, {"FK18", 79}, {"FK19", 80}, {"FK20", 90},
    {"INS", 114}, {"HOME", 115}, {"PGUP", 116}, {"DELE", 117}, {"FK04", 118}, {"END", 119},
    {"FK02", 120}, {"PGDN", 121}, {"FK01", 122}, {"LEFT", 123}, {"RGHT", 124}, {"DOWN", 125},
    {"UP", 126}, {"AE13", 93}, {"AB11", 94},
};

// The search is linear, and several names can share one code (BKSL and AC12, or both Control
// keys), so the map runs many names to one code. Any name not in the table gives -1.
int qvx7_KeyCodeOfXkbName(const char *name)
{
    for (const XkbPlace &place : kXkbPlaces)
        if (strcmp(place.name, name) == 0)
            return place.code;
    return -1;
}

bool qvx7_XkbNameIsCommandToo(const char *name)
{
    return strcmp(name, "LCTL") == 0 || strcmp(name, "RCTL") == 0;
}

// Keysyms 0x20 to 0x7E are the ASCII characters themselves. Keysym 0, which marks an empty level,
// falls below that range and gives -1.
int qvx7_CharacterOfKeysym(uint32_t keysym)
{
    if (keysym >= 0x20 && keysym <= 0x7E)
        return (int)keysym;
    // Every function key from F1 to F15 types the same character, 16.
    if (keysym >= XK_F1 && keysym <= XK_F15)
        return 16;
    if (keysym >= XK_KP_0 && keysym <= XK_KP_9)
        return '0' + (int)(keysym - XK_KP_0);
    switch (keysym) {
    case XK_BackSpace: return 8;
    case XK_Tab: return 9;
    case XK_Return: return 13;
    case XK_KP_Enter: return 3;
    case XK_Escape: return 27;
    case XK_Delete: return 127;
    case XK_Home: return 1;
    case XK_End: return 4;
    case XK_Insert: case XK_Help: return 5;
    case XK_Prior: return 11;
    case XK_Next: return 12;
    case XK_Left: return 28;
    case XK_Right: return 29;
    case XK_Up: return 30;
    case XK_Down: return 31;
    case XK_KP_Multiply: return '*';
    case XK_KP_Add: return '+';
    case XK_KP_Subtract: return '-';
    case XK_KP_Divide: return '/';
    case XK_KP_Decimal: return '.';
    case XK_KP_Equal: return '=';
    default: return -1;
    }
}

// Stores the layout name as a length-prefixed text in words 1 to 128 (at most 255 characters).
static void qvx7_StoreLayoutName(const char *name, uint16_t table[385])
{
    // The name starts at word 1; 256 bytes span words 1 to 128, and the memset leaves the bytes
    // after a shorter name as zero.
    uint8_t *bytes = (uint8_t *)&table[1];
    memset(bytes, 0, 256);
    // The length is capped at 255 so that it fits in the single prefix byte.
    size_t n = strnlen(name, 255);
    bytes[0] = (uint8_t)n;
    memcpy(bytes + 1, name, n);
}

void qvx7_FillLayoutTable(const KeymapSnapshot *snapshot, uint16_t layoutId, uint16_t table[385])
{
    table[0] = layoutId;
    qvx7_StoreLayoutName(snapshot->layoutName, table);
    uint16_t *entry = &table[129];
    for (int c = 0; c < 256; c++)
        entry[c] = 0xFFFF;
    // Engine key code of every X keycode, so that the walk can go by engine code.
    int8_t codeOf[kSnapshotKeycodes];
    // Engine codes are worked out once per X keycode. A name without a place gives -1, which
    // matches no code from 0 to 127, so that key is skipped.
    for (int x = 0; x < kSnapshotKeycodes; x++)
        codeOf[x] = (int8_t)qvx7_KeyCodeOfXkbName(snapshot->keys[x].name);
    for (int level = 0; level < kSnapshotLevels; level++)
        for (int code = 0; code < 128; code++)
            for (int x = 0; x < kSnapshotKeycodes; x++) {
                // Among X keycodes that share an engine code, the lowest one sets the entry first.
                // The full walk is 4 × 128 × 256 = 131072 steps.
                if (codeOf[x] != code)
                    continue;
                int c = qvx7_CharacterOfKeysym(snapshot->keys[x].keysyms[level]);
                // The entry is written only while it is still 0xFFFF, so the first key the walk
                // order finds keeps it. c never goes past 127, so the index stays inside the 256
                // entries.
                if (c >= 0 && entry[c] == 0xFFFF)
                    entry[c] = (uint16_t)code;
            }
    // Control and a letter types characters 1 to 26: those still without a key get the letter's key.
    for (int c = 1; c <= 26; c++)
        if (entry[c] == 0xFFFF)
            entry[c] = entry['a' + c - 1];
}

int qvx7_CharacterOfKeyCode(const KeymapSnapshot *snapshot, int code)
{
    // The key code of each key name is looked up again on every call, and the lowest matching X
    // keycode wins. Only level 0 is read.
    for (int x = 0; x < kSnapshotKeycodes; x++)
        if (qvx7_KeyCodeOfXkbName(snapshot->keys[x].name) == code) {
            int c = qvx7_CharacterOfKeysym(snapshot->keys[x].keysyms[0]);
            // A key that types nothing returns 0, the same as no matching key, so -1 never
            // escapes.
            return c < 0 ? 0 : c;
        }
    return 0;
}

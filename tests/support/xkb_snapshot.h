// Keymap snapshots of named layouts compiled by libxkbcommon, without an X server.
#pragma once

#include <cstring>
#include <string>

#include <xkbcommon/xkbcommon.h>

#include "platform/keymap/keycodes.h"

// Fills the snapshot from the layout ("us", "de", "fr", ...); false when it cannot be compiled.
inline bool qvx7_TestSnapshotOfLayout(const char *layout, KeymapSnapshot *snapshot)
{
    // Zeroing first means keys without a name, levels without a keysym and the unused tail of each
    // string all stay 0.
    memset(snapshot, 0, sizeof *snapshot);
    xkb_context *context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (!context)
        return false;
    xkb_rule_names names = {"evdev", "pc105", layout, "", ""};
    xkb_keymap *keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!keymap) {
        xkb_context_unref(context);
        return false;
    }
    // Keycodes at or above kSnapshotKeycodes are dropped, so keys[x] stays inside the array.
    for (xkb_keycode_t x = xkb_keymap_min_keycode(keymap); x <= xkb_keymap_max_keycode(keymap) && x < kSnapshotKeycodes; x++) {
        const char *name = xkb_keymap_key_get_name(keymap, x);
        if (!name)
            continue;
        strncpy(snapshot->keys[x].name, name, 4);
        // Only layout 0 is read; a level with several keysyms keeps its first, and a level with
        // none keeps 0.
        for (int level = 0; level < kSnapshotLevels; level++) {
            const xkb_keysym_t *syms;
            if (xkb_keymap_key_get_syms_by_level(keymap, x, 0, level, &syms) > 0)
                snapshot->keys[x].keysyms[level] = syms[0];
        }
    }
    // Copying at most size - 1 bytes leaves the last byte zero from the memset, so the name stays
    // terminated even when truncated.
    strncpy(snapshot->layoutName, xkb_keymap_layout_get_name(keymap, 0) ? xkb_keymap_layout_get_name(keymap, 0) : "",
            sizeof snapshot->layoutName - 1);
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    return true;
}

// The Lua texts compiled into the engine (generated from Engine/platform/guikit/texts and Debian's copas).
#pragma once

#include <cstddef>

struct KitText {
    const char *name;
    const char *text;   // NUL-terminated
    size_t length;      // without the terminator
};

extern const KitText kitBuiltInTexts[];
extern const int kitBuiltInTextCount;

// The text of that name, or null.
const KitText *kit_FindBuiltInText(const char *name);

// Lookup of the built-in Lua texts by name.
#include "platform/guikit/texts/kit_texts.h"

#include <cstring>

const KitText *kit_FindBuiltInText(const char *name)
{
    for (int i = 0; i < kitBuiltInTextCount; i++)
        if (strcmp(kitBuiltInTexts[i].name, name) == 0) return &kitBuiltInTexts[i];
    return nullptr;
}

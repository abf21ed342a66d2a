// Lists of names handed to scripts: one name a line, as a new text.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>

enum NameListEnds {
    kNewlineAfterEach,  // "a\nb\n": every line ends in a newline
    kNewlineBetween,    // "a\nb": newlines only between names
};

// A new text (free() it) of name(0) to name(count - 1), one a line; the empty text for none.
template <typename Name>
char *qvx7_NameListText(size_t count, Name name, NameListEnds ends)
{
    std::string list;
    for (size_t i = 0; i < count; i++) {
        if (i > 0 && ends == kNewlineBetween) list += '\n';
        list += name(i);
        if (ends == kNewlineAfterEach) list += '\n';
    }
    return strdup(list.c_str());
}

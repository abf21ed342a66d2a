// Line-by-line reading of a text held in memory, with the engine's line rules.
#pragma once

#include <cstddef>

enum { kLineChars = 513 };  // a longer line is read as two lines

// A text in memory and a read position (a byte offset, as in the file it came from).
struct TextLines {
    const char *data;
    size_t size;
    size_t pos;
};

// Reads one line: up to a carriage return or a line feed (read, not stored) or kLineChars characters,
// terminated in `line` (room for kLineChars + 1). A CR LF pair gives an empty second line.
// Returns false, with an empty line, when the text had ended before the call.
bool qvx7_NextLine(TextLines *t, char line[kLineChars + 1]);

// Copies at most n - 1 characters of `src` into the n-byte field `dst` and terminates it.
void qvx7_CopyField(char *dst, size_t n, const char *src);

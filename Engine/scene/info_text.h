// Reading the info texts of the editor's entity panels: one field group per line, numbers separated by
// commas, names as single words.
#pragma once

#include <cstddef>

// Reads up to `count` numbers "a,b,...\n" from `at` in the C locale into v, advancing `at` past the
// line's end; stops at the first field that is not there and gives how many were read. A number
// that is not finite as a float (NaN, an infinity, or beyond the float range), or is below the
// normal floats, reads as 0.
int qvx7_ReadInfoNumbers(const char *&at, float *v, int count);

// Reads one blank-free word after any leading white space into `word`, cut to room - 1 characters
// (the rest of the word is skipped), and advances `at` past it and the one character after it.
void qvx7_ReadInfoWord(const char *&at, char *word, size_t room);

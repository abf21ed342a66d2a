// Number texts in the C locale, whatever locale the process or a script has set. A finite real number
// whose digits round to zero is written as zero without a minus sign ("0.000000" for -0.0 or -1e-9):
// a text read back cannot tell 0 from -0, and a file saved again must come out the same.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>

// snprintf in the C locale (zeros unsigned); returns what snprintf returns.
int qvx7_FormatC(char *out, size_t cap, const char *format, ...) __attribute__((format(printf, 3, 4)));

// vsnprintf in the C locale (zeros unsigned) into a new malloc'd text (the caller frees it). Short
// texts of the usual result shapes ("%d", "%f" of float values, "%s", "%%") are formatted without
// printf, to the same text.
char *qvx7_NewFormattedTextVC(const char *format, va_list args);

// Takes back a malloc'd text that its holder would free (or null): the next short text that
// qvx7_NewFormattedTextVC makes on this thread may reuse the block. The Lua wrappers of the editor
// commands give back every result text this way.
void qvx7_RecycleText(char *text);

// Appends the text formatted in the C locale (the same text as qvx7_NewFormattedTextVC) to out.
void qvx7_AppendFormatC(std::string *out, const char *format, ...) __attribute__((format(printf, 2, 3)));

// As qvx7_AppendFormatC for a Lua script's text, which has no literal for NaN or the infinities: a
// real number that is not finite is written as 0, so that the script still runs to its end.
void qvx7_AppendScriptFormatC(std::string *out, const char *format, ...) __attribute__((format(printf, 2, 3)));

// strtod in the C locale.
double qvx7_ReadRealC(const char *text, char **end);

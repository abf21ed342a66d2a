// Result texts of editor commands.
#include "runtime/result_string.h"

#include <cstdarg>

#include "runtime/c_locale.h"

char *qvx7_NewResultString(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    // The caller's argument list is formatted into a new text, which is handed back unchanged for
    // the caller to free.
    char *text = qvx7_NewFormattedTextVC(format, args);
    va_end(args);
    return text;
}

char *qvx7_BooleanResult(bool value)
{
    return qvx7_NewResultString("%s", value ? "true" : "false");
}

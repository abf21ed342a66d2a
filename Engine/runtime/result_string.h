// Result texts of editor commands: new malloc'd texts that the Lua wrapper or the host frees.
#pragma once

// A result text formatted in the C locale (numbers always with a decimal point).
char *qvx7_NewResultString(const char *format, ...) __attribute__((format(printf, 1, 2)));

// "true" or "false".
char *qvx7_BooleanResult(bool value);

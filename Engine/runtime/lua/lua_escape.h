// Decoding of backslash escape sequences in console and dialog texts.
#pragma once

// Decodes the escapes of a NUL-terminated text in place and returns it. The text must be
// writable storage of the caller's own, never a string of the Lua state.
char *qvx7_InterpretEscapeSequences(char *text);

// Texts written into generated Lua programs as string literals.
#pragma once

#include <cstddef>
#include <string>

// Appends length bytes of text as the inside of a Lua string literal between double quotes: quote,
// backslash, line feed, carriage return and the zero byte escaped, every other byte as it is, so
// that Lua reads back the same bytes.
void qvx7_AppendLuaStringBody(std::string *out, const char *text, size_t length);

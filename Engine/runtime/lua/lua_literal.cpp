// Texts written into generated Lua programs as string literals.
#include "runtime/lua/lua_literal.h"

void qvx7_AppendLuaStringBody(std::string *out, const char *text, size_t length)
{
    for (size_t k = 0; k < length; k++) {
        switch (text[k]) {
        case '"': *out += "\\\""; break;
        case '\\': *out += "\\\\"; break;
        case '\n': *out += "\\n"; break;
        case '\r': *out += "\\r"; break;
        case '\0': *out += "\\000"; break;  // three digits: a digit after it cannot join the escape
        default: *out += text[k];
        }
    }
}

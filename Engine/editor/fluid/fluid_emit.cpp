// Writing the Lua program of a FLUID conversion.
#include "editor/fluid/fluid_emit.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>

#include "editor/fluid/fluid_globals.h"
#include "model/files/text_lines.h"
#include "runtime/lua/lua_literal.h"

// Nothing is written while no output is open, which is the case after qvx7_ResetFluidGlobals and
// again after a conversion closes its stream.
void qvx7_FluidWrite(const char *text, size_t length)
{
    if (gParserOutput) fwrite(text, 1, length, gParserOutput);
}

void qvx7_FluidWriteString(const char *text) { qvx7_FluidWrite(text, strlen(text)); }

void qvx7_FluidWriteFreeText(const char *text, size_t length)
{
    // Code is copied byte for byte; only text inside a literal goes through
    // qvx7_AppendLuaStringBody.
    if (!quotedText) return qvx7_FluidWrite(text, length);
    std::string escaped;
    qvx7_AppendLuaStringBody(&escaped, text, length);
    qvx7_FluidWrite(escaped.data(), escaped.size());
}

// Shared by both printf forms, so each of them only starts and ends its own va_list.
static void WriteFormatted(const char *format, va_list args)
{
    if (gParserOutput) vfprintf(gParserOutput, format, args);
}

void qvx7_FluidPrintf(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    WriteFormatted(format, args);
    va_end(args);
}

void qvx7_FluidAttribute(const char *format, ...)
{
    // The "--" prefix makes whatever the format produces a Lua line comment.
    if (gFluidInMenuEntry) qvx7_FluidWriteString("--");
    va_list args;
    va_start(args, format);
    WriteFormatted(format, args);
    va_end(args);
}

// Token texts stay where they are while more are kept (a deque never moves its elements).
static std::deque<std::string> gTokenTexts;

// Every call stores a new copy, even of text already kept. The returned pointer stays valid until
// qvx7_FluidForgetTokenTexts is called.
const char *qvx7_FluidKeepTokenText(const char *text, size_t length)
{
    gTokenTexts.emplace_back(text, length);
    return gTokenTexts.back().c_str();
}

// Swapping with an empty deque releases the storage, where clear() might keep it.
void qvx7_FluidForgetTokenTexts(void) { std::deque<std::string>().swap(gTokenTexts); }

int FluidConstantToNumber(const char *word)
{
    static const struct {
        const char *word;
        int number;
    } kTypes[] = {
        {"Normal", 0},     {"Vertical", 0},   {"Dot", 0},       {"Integer", 0},      {"normal", 0},
        {"No_Select", 0},  {"BOTH", 0},       {"Toggle", 1},    {"Horizontal", 1},   {"Simple", 1},
        {"Line", 1},       {"Float", 1},      {"popup1", 1},    {"Select", 1},       {"HORIZONTAL", 1},
        {"Vert_Fill", 2},  {"Fill", 2},       {"Int", 2},       {"popup2", 2},       {"Hold", 2},
        {"VERTICAL", 2},   {"Horz_Fill", 3},  {"popup3", 3},    {"Multi", 3},        {"Vert_Knob", 4},
        {"Multiline", 4},  {"popup12", 4},    {"Horz_Knob", 5}, {"Secret", 5},       {"popup23", 5},
        {"HORIZONTAL_ALWAYS", 5},             {"popup13", 6},   {"VERTICAL_ALWAYS", 6},
        {"popup123", 7},   {"BOTH_ALWAYS", 7}, {"Radio", 102},
    };
    // Linear search with exact, case-sensitive matching, so "Multi" gives 3 and "multi" gives -1;
    // different widget families share numbers (0 to 7).
    for (const auto &type : kTypes) {
        if (strcmp(word, type.word) == 0) return type.number;
    }
    return -1;
}

int FluidMenuConstantToNumber(const char *word)
{
    if (strcmp(word, "Toggle") == 0) return 2;
    if (strcmp(word, "Radio") == 0) return 8;
    return 0;
}

void ResetMenuItemSettings(void)
{
    // Each copy is bounded by the size of its destination field; qvx7_ResetFluidGlobals calls this
    // so every conversion starts with these values.
    qvx7_CopyField(gMenuItemName, sizeof gMenuItemName, "Item");
    qvx7_CopyField(gMenuItemCallback, sizeof gMenuItemCallback, "nil");
    qvx7_CopyField(gMenuItemUserdata, sizeof gMenuItemUserdata, "nil");
    gMenuItemType = 0;
    gMenuItemShortcut = 0;
}

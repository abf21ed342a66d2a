// Writing the Lua program of a FLUID conversion: copied text as it stands, templates with the
// converter's names and numbers, and the type words of the interface file as FLTK numbers.
#pragma once

#include <cstddef>

// Copies text to the output unchanged.
void qvx7_FluidWrite(const char *text, size_t length);
void qvx7_FluidWriteString(const char *text);

// Copies text of the interface file's free text: unchanged where it is Lua code, escaped where it
// stands inside a Lua string literal (quotedText), so that the string holds the same characters.
void qvx7_FluidWriteFreeText(const char *text, size_t length);

// Writes one of the converter's own templates; the arguments are never read as formats.
void qvx7_FluidPrintf(const char *format, ...) __attribute__((format(printf, 1, 2)));

// As qvx7_FluidPrintf for a line that applies an attribute to the current widget. Menu items and
// submenus are no Lua variables, so there the line is written as a comment: running it would stop
// the program or change another widget.
void qvx7_FluidAttribute(const char *format, ...) __attribute__((format(printf, 1, 2)));

// A copy of a token's text that lives until the next conversion starts.
const char *qvx7_FluidKeepTokenText(const char *text, size_t length);
void qvx7_FluidForgetTokenTexts(void);

// The FLTK type number of a FLUID type word ("Vert_Knob" 4, "Radio" 102, ...), -1 for an unknown word.
int FluidConstantToNumber(const char *word);

// 2 for "Toggle", 8 for "Radio", 0 for anything else: FLTK's menu item flags.
int FluidMenuConstantToNumber(const char *word);

// The current menu item back to the label "Item", no callback and no user data, type and shortcut 0.
void ResetMenuItemSettings(void);

// The FLUID converter's state: the scanner's free-text flags and brace depth, the grammar's current
// widget, window, menu bar and menu item, and the output. One conversion at a time; every conversion
// starts from qvx7_ResetFluidGlobals.
#pragma once

#include <cstdint>
#include <cstdio>

// ---------------------------------------------------------------- scanner
extern bool pureText;           // inside free text: every match is copied and reported as TEXT
extern bool breakOnWhiteSpace;  // the free text is one unbraced word, ended by a space or newline
extern bool quotedText;         // the free text goes inside a Lua string literal (a label, not code)
extern int32_t brackLevel;      // brace depth, counted on every brace, in free text too
extern int32_t brackStart;      // the depth at which the current free text ends

// ---------------------------------------------------------------- grammar
enum { kFluidNameChars = 64, kFluidTextChars = 1023 };

extern FILE *gParserOutput;                             // the Lua program being written
extern char widgetIdentifier[kFluidNameChars + 1];      // Lua name of the current widget or menu entry
extern char widgetType[kFluidNameChars + 1];            // FLTK class of the current widget
extern bool ignoreType;                                 // type attributes are dropped (windows)
extern uint8_t widgetLevel;                             // depth of open widgets (groups, menu bars not counted)
extern char gWindowToCreate[kFluidTextChars + 1];       // the last window opened, shown at the outermost end
extern char gCurrentMenubar[kFluidTextChars + 1];       // the menu bar that receives menu items
extern int8_t gMenuLevel;                               // submenu depth, 0 in the menu bar itself
extern char gFluidConstant[kFluidTextChars + 1];        // a two-word type joined by "_"
extern char gMenuItemName[kFluidTextChars + 1];         // the Lua expressions of the current menu item
extern char gMenuItemCallback[kFluidTextChars + 1];
extern char gMenuItemUserdata[kFluidTextChars + 1];
extern uint8_t gMenuItemType;                           // menu item flags
extern int32_t gMenuItemShortcut;
extern int32_t rectx, recty, rectw, recth;              // the numbers of the last xywh or size_range

// Keeping the widget tree of the interface file under FLTK's rules of the current group:
extern uint32_t gFluidOpenContainers;  // widgets, groups and menu bars open around the current point
extern bool gFluidTopLevelGroupOpen;   // a top-level window or group was left current at its end
extern bool gFluidInMenuEntry;         // the attributes being read belong to a menu item or submenu

// Back to the start values; the output is not closed here.
void qvx7_ResetFluidGlobals(void);

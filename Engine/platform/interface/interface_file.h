// The interface file (Resources/<name>.xml): menu bars and window descriptions, parsed without a display.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct InterfaceItem {
    bool separator;         // a divider line; it still counts as an item when menus are numbered
    std::string title;
    uint32_t command;       // four-character command id, blank-padded; 0 when the item has none
    std::string url;        // address that the command opens (url1 ... url3), may be empty
    int shortcut;           // FLTK shortcut value, 0 for none
};

struct InterfaceMenu {
    int id;
    std::string title;
    std::vector<InterfaceItem> items;   // item n of the menu is items[n - 1]
};

struct InterfaceMenuBar {
    std::string name;
    std::vector<InterfaceMenu> menus;
};

struct InterfaceWindow {
    std::string name;
    std::string title;
    std::string text;       // body text (the About window)
    int x, y, width, height;
    bool hasPosition;
};

struct InterfaceDesc {
    std::vector<InterfaceMenuBar> menuBars;
    std::vector<InterfaceWindow> windows;
};

// Parses the text of an interface file. Returns 0, or -1 with a message in *err for text that is not
// an interface file. Unknown elements are skipped.
int iface_Parse(const char *text, InterfaceDesc *out, std::string *err);

// A command id from one to four characters, padded with blanks ("url1", "ok" -> 'ok  '); 0 when
// the text is empty or longer than four characters.
uint32_t iface_CommandFromText(const char *text);

// "Ctrl+Q", "Shift+F5", "Alt+Enter" -> FLTK shortcut value; 0 for an empty or unknown key.
int iface_ParseShortcut(const char *text);

const InterfaceMenuBar *iface_FindMenuBar(const InterfaceDesc &d, const char *name);
const InterfaceWindow *iface_FindWindow(const InterfaceDesc &d, const char *name);

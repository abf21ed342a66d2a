// Interface file parser: menu bars with numbered items and window descriptions, from XML text.
#include "platform/interface/interface_file.h"

#include <FL/Enumerations.H>
#include <tinyxml.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "platform/xml/xml_text.h"

// ---------------------------------------------------------------- attributes

static std::string attr_Text(const TiXmlElement *e, const char *name)
{
    // A missing attribute reads as an empty string, so the callers always get a usable std::string
    // back.
    const char *v = e->Attribute(name);
    return v ? v : "";
}

// An integer attribute, or def when it is missing or not an integer; *present tells whether it is there.
static int attr_Int(const TiXmlElement *e, const char *name, int def, bool *present = nullptr)
{
    const char *v = e->Attribute(name);
    // *present reports only that the attribute exists, so a present but malformed value still sets
    // it to true while def is returned.
    if (present)
        *present = v != nullptr;
    if (!v)
        return def;
    char *end = nullptr;
    long n = strtol(v, &end, 10);
    // strtol must use the whole value and land in the 16-bit signed range: "12" gives 12, while
    // "12px", "" and "40000" all give def.
    if (end == v || *end != '\0' || n < -32768 || n > 32767)
        return def;
    return (int)n;
}

// ---------------------------------------------------------------- commands and shortcuts

uint32_t iface_CommandFromText(const char *text)
{
    // Null text is treated as empty and gives 0, just as text longer than four characters does.
    size_t n = text ? strlen(text) : 0;
    if (n == 0 || n > 4)
        return 0;
    uint32_t id = 0;
    // The first character goes into the high byte, and missing places are filled with blanks: "ok"
    // gives the bytes 'o', 'k', ' ', ' '.
    for (size_t i = 0; i < 4; i++)
        id = (id << 8) | (uint8_t)(i < n ? text[i] : ' ');
    return id;
}

static const struct { const char *name; int key; } kNamedKeys[] = {
    {"Enter", FL_Enter}, {"Return", FL_Enter}, {"Escape", FL_Escape}, {"Esc", FL_Escape},
    {"Tab", FL_Tab}, {"BackSpace", FL_BackSpace}, {"Delete", FL_Delete}, {"Insert", FL_Insert},
    {"Home", FL_Home}, {"End", FL_End}, {"Page_Up", FL_Page_Up}, {"Page_Down", FL_Page_Down},
    {"Left", FL_Left}, {"Right", FL_Right}, {"Up", FL_Up}, {"Down", FL_Down}, {"Space", ' '},
};

static const struct { const char *prefix; int flag; } kModifiers[] = {
    {"Ctrl+", FL_CTRL}, {"Shift+", FL_SHIFT}, {"Alt+", FL_ALT}, {"Meta+", FL_META},
};

static int shortcut_Key(const char *s)
{
    // One character is the key itself, lowercased, so "Ctrl+Q" and "Ctrl+q" give the same
    // shortcut. A lone "F" is caught here and never reaches the function-key branch.
    if (s[0] && !s[1])
        return tolower((unsigned char)s[0]);
    for (const auto &k : kNamedKeys)
        if (strcasecmp(s, k.name) == 0)
            return k.key;
    // "F5" gives FL_F + 5; "F0", "F36" and "F5x" all fall through to 0.
    if ((s[0] == 'F' || s[0] == 'f') && isdigit((unsigned char)s[1])) {
        char *end = nullptr;
        long n = strtol(s + 1, &end, 10);
        if (*end == '\0' && n >= 1 && n <= 35)
            return FL_F + (int)n;
    }
    return 0;
}

int iface_ParseShortcut(const char *text)
{
    if (!text)
        return 0;
    int flags = 0;
    // Each pass tries every prefix, and passes repeat until one strips nothing, so the order of
    // modifiers is free. For "Shift+Ctrl+Q", the first pass strips Shift and the second strips
    // Ctrl.
    for (bool more = true; more;) {
        more = false;
        for (const auto &m : kModifiers) {
            size_t n = strlen(m.prefix);
            // A prefix counts only when something follows it, so "Ctrl++" keeps "+" as its key,
            // while "Ctrl+" stays whole and fails as a key.
            if (strncasecmp(text, m.prefix, n) == 0 && text[n]) {
                flags |= m.flag;
                text += n;
                more = true;
            }
        }
    }
    int key = shortcut_Key(text);
    // Modifiers without a known key give 0 rather than a bare modifier mask.
    return key ? (flags | key) : 0;
}

// ---------------------------------------------------------------- elements

static InterfaceMenu parse_Menu(const TiXmlElement *m)
{
    InterfaceMenu menu;
    menu.id = attr_Int(m, "id", 0);
    menu.title = attr_Text(m, "title");
    // Children are taken in document order; a separator takes an item slot, but unknown elements
    // take none.
    for (const TiXmlElement *e = m->FirstChildElement(); e; e = e->NextSiblingElement()) {
        InterfaceItem item{};
        if (strcmp(e->Value(), "separator") == 0) {
            item.separator = true;
        } else if (strcmp(e->Value(), "item") == 0) {
            item.title = attr_Text(e, "title");
            item.command = iface_CommandFromText(e->Attribute("command"));
            item.url = attr_Text(e, "url");
            // A missing or unknown key attribute gives shortcut 0.
            item.shortcut = iface_ParseShortcut(e->Attribute("key"));
        } else {
            continue;
        }
        menu.items.push_back(item);
    }
    return menu;
}

static InterfaceMenuBar parse_MenuBar(const TiXmlElement *b)
{
    InterfaceMenuBar bar;
    bar.name = attr_Text(b, "name");
    // Only <menu> children are read; any other child of a menu bar is ignored.
    for (const TiXmlElement *m = b->FirstChildElement("menu"); m; m = m->NextSiblingElement("menu"))
        bar.menus.push_back(parse_Menu(m));
    return bar;
}

static InterfaceWindow parse_Window(const TiXmlElement *w)
{
    InterfaceWindow win;
    win.name = attr_Text(w, "name");
    win.title = attr_Text(w, "title");
    bool hasX = false, hasY = false;
    win.x = attr_Int(w, "x", 0, &hasX);
    win.y = attr_Int(w, "y", 0, &hasY);
    // A position is only marked present when both x and y exist; a malformed x or y still counts
    // and reads as 0.
    win.hasPosition = hasX && hasY;
    win.width = attr_Int(w, "width", 0);
    win.height = attr_Int(w, "height", 0);
    // Only the first <text> child is read, and an empty one leaves text empty.
    const TiXmlElement *t = w->FirstChildElement("text");
    if (t && t->GetText())
        win.text = t->GetText();
    return win;
}

int iface_Parse(const char *text, InterfaceDesc *out, std::string *err)
{
    *out = InterfaceDesc();
    TiXmlDocument doc;
    // A false return from xml_ParseText is reported as XML_TOO_DEEP; other syntax errors are
    // caught by doc.Error() just after.
    if (!xml_ParseText(doc, text ? text : "", text ? strlen(text) : 0)) {
        *err = XML_TOO_DEEP;
        return -1;
    }
    if (doc.Error()) {
        *err = doc.ErrorDesc();
        return -1;
    }
    const TiXmlElement *root = doc.RootElement();
    if (!root || strcmp(root->Value(), "interface") != 0) {
        *err = "the root element is not <interface>";
        return -1;
    }
    // Menu bars and windows keep their document order, and duplicate names are all kept.
    for (const TiXmlElement *e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        if (strcmp(e->Value(), "menubar") == 0)
            out->menuBars.push_back(parse_MenuBar(e));
        else if (strcmp(e->Value(), "window") == 0)
            out->windows.push_back(parse_Window(e));
    }
    return 0;
}

// The first menu bar with the name wins; the pointer points into d.menuBars and stays valid only
// while that vector is unchanged.
const InterfaceMenuBar *iface_FindMenuBar(const InterfaceDesc &d, const char *name)
{
    for (const auto &b : d.menuBars)
        if (b.name == name)
            return &b;
    return nullptr;
}

// The first window with the name wins; like the menu-bar lookup, the pointer points into
// d.windows.
const InterfaceWindow *iface_FindWindow(const InterfaceDesc &d, const char *name)
{
    for (const auto &w : d.windows)
        if (w.name == name)
            return &w;
    return nullptr;
}

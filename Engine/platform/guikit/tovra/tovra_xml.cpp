// XML texts and files as Lua element tables {name=, attr={}, child or text, ...} on TinyXML.
#include <cstdio>
#include <string>

#include <tinyxml.h>

#include "platform/guikit/modules/kit_support.h"
#include "platform/guikit/tovra/tovra.h"
#include "platform/plat_file.h"
#include "platform/xml/xml_text.h"

namespace {

// ---------------------------------------------------------------- XML to tables

bool pushElement(lua_State *L, const TiXmlElement *element, int depth)
{
    // Each level of recursion keeps its element table on the stack, so both the depth cap and
    // lua_checkstack bound the nesting. Either failing returns false with the partial tables still
    // pushed.
    if (depth > XML_MAX_DEPTH || !lua_checkstack(L, 8)) return false;
    // Room is reserved for the two keys `name` and `attr`; the children go into the array part.
    lua_createtable(L, 0, 2);
    lua_pushstring(L, element->Value());
    lua_setfield(L, -2, "name");
    lua_newtable(L);
    for (const TiXmlAttribute *a = element->FirstAttribute(); a; a = a->Next()) {
        // Attribute values are always pushed as strings, keyed by attribute name.
        lua_pushstring(L, a->Value());
        lua_setfield(L, -2, a->Name());
    }
    lua_setfield(L, -2, "attr");
    // Elements and texts share one numbering from 1 in document order, and skipped nodes use no
    // index. For `<a>x<b/>y</a>` this gives [1]="x", [2]=the b table, [3]="y".
    int index = 1;
    for (const TiXmlNode *child = element->FirstChild(); child; child = child->NextSibling()) {
        if (const TiXmlElement *e = child->ToElement()) {
            if (!pushElement(L, e, depth + 1)) return false;
        } else if (const TiXmlText *t = child->ToText()) {
            lua_pushstring(L, t->Value());
        } else {
            continue;       // comments, declarations and unknown nodes are left out
        }
        lua_rawseti(L, -2, index++);
    }
    return true;
}

int parseAndPush(lua_State *L, const char *text, size_t n)
{
    TiXmlDocument doc;
    // A false return is reported as too deep; syntax errors are reported through doc.Error below.
    if (!xml_ParseText(doc, text, n)) return kit_PushFailure(L, XML_TOO_DEEP);
    if (doc.Error()) {
        char message[256];
        // The description is truncated if the message exceeds 256 bytes.
        snprintf(message, sizeof message, "%s (line %d, column %d)", doc.ErrorDesc(),
                 doc.ErrorRow(), doc.ErrorCol());
        return kit_PushFailure(L, message);
    }
    const TiXmlElement *root = doc.RootElement();
    if (!root) return kit_PushFailure(L, "no element in the text");
    // The stack height is saved so that settop can discard the half-built tables a failed
    // pushElement leaves behind.
    int top = lua_gettop(L);
    if (!pushElement(L, root, 0)) {
        lua_settop(L, top);
        return kit_PushFailure(L, XML_TOO_DEEP);
    }
    return 1;
}

int xmlParse(lua_State *L)
{
    size_t n;
    const char *text = luaL_checklstring(L, tovra_FirstArg(L), &n);
    return parseAndPush(L, text, n);
}

int xmlLoad(lua_State *L)
{
    const char *path = luaL_checkstring(L, tovra_FirstArg(L));
    std::string text;
    // Any read failure is reported as "cannot open". lua_pushstring copies the message before the
    // temporary string is destroyed.
    if (!plat_ReadFileToString(path, &text)) return kit_PushFailure(L, (std::string("cannot open ") + path).c_str());
    return parseAndPush(L, text.data(), text.size());
}

// ---------------------------------------------------------------- tables to XML

// Builds the element of the table at `index`; on failure sets `error`.
TiXmlElement *buildElement(lua_State *L, int index, int depth, std::string &error)
{
    // The same limits as pushElement apply, so a table that contains itself stops here with
    // XML_TOO_DEEP instead of recursing forever.
    if (depth > XML_MAX_DEPTH || !lua_checkstack(L, 8)) {
        error = XML_TOO_DEEP;
        return nullptr;
    }
    lua_getfield(L, index, "name");
    // Only a real string counts as a name; a number name is refused.
    if (lua_type(L, -1) != LUA_TSTRING) {
        lua_pop(L, 1);
        error = "an element has no name";
        return nullptr;
    }
    // The caller owns the element once it is returned; on a failure below, it is deleted here.
    TiXmlElement *element = new TiXmlElement(lua_tostring(L, -1));
    lua_pop(L, 1);
    lua_getfield(L, index, "attr");
    if (lua_istable(L, -1)) {
        lua_pushnil(L);
        while (lua_next(L, -2)) {
            // Only string keys are used. Values may be strings or numbers, since lua_isstring
            // accepts both; other pairs are skipped silently.
            if (lua_type(L, -2) == LUA_TSTRING && lua_isstring(L, -1)) {
                lua_pushvalue(L, -1);           // tostring on a copy keeps the number key intact
                element->SetAttribute(lua_tostring(L, -3), lua_tostring(L, -1));
                lua_pop(L, 1);
            }
            lua_pop(L, 1);
        }
    }
    lua_pop(L, 1);
    // lua_objlen gives the array border. Entries from 1 up to it that are neither tables nor
    // strings or numbers are ignored.
    int count = (int)lua_objlen(L, index);
    for (int i = 1; i <= count; i++) {
        lua_rawgeti(L, index, i);
        if (lua_istable(L, -1)) {
            // An absolute index is passed because relative indexes shift as the child's build
            // pushes values.
            TiXmlElement *child = buildElement(L, lua_gettop(L), depth + 1, error);
            if (!child) {
                // The error text set by the inner call is kept. Deleting the element also deletes
                // the children already linked to it.
                lua_pop(L, 1);
                delete element;
                return nullptr;
            }
            // LinkEndChild makes the parent the owner of the child.
            element->LinkEndChild(child);
        } else if (lua_isstring(L, -1)) {
            lua_pushvalue(L, -1);
            element->LinkEndChild(new TiXmlText(lua_tostring(L, -1)));
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
    }
    return element;
}

bool printDocument(lua_State *L, int index, std::string &out, std::string &error)
{
    // A non-table argument raises a Lua error rather than returning nil and a message.
    luaL_checktype(L, index, LUA_TTABLE);
    TiXmlElement *root = buildElement(L, index, 0, error);
    if (!root) return false;
    TiXmlDocument doc;
    // The output always starts with an XML 1.0, UTF-8 declaration. The document owns root once it
    // is linked and frees it when doc goes out of scope.
    doc.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
    doc.LinkEndChild(root);
    TiXmlPrinter printer;
    printer.SetIndent("  ");
    doc.Accept(&printer);
    out = printer.Str();
    return true;
}

int xmlToString(lua_State *L)
{
    std::string out, error;
    if (!printDocument(L, tovra_FirstArg(L), out, error)) return kit_PushFailure(L, error.c_str());
    lua_pushlstring(L, out.data(), out.size());
    return 1;
}

int xmlSave(lua_State *L)
{
    int arg = tovra_FirstArg(L);
    // The path is checked before any building, so a missing path raises an error before the table
    // is read.
    const char *path = luaL_checkstring(L, arg + 1);
    std::string out, error;
    if (!printDocument(L, arg, out, error)) return kit_PushFailure(L, error.c_str());
    FILE *file = fopen(path, "wb");
    if (!file) return kit_PushFailure(L, (std::string("cannot create ") + path).c_str());
    bool ok = fwrite(out.data(), 1, out.size(), file) == out.size();
    // The fclose result is checked because a buffered write can fail only when it is flushed.
    if (fclose(file) != 0) ok = false;
    if (!ok) return kit_PushFailure(L, (std::string("cannot write ") + path).c_str());
    lua_pushboolean(L, 1);
    return 1;
}

const luaL_Reg kXmlFunctions[] = {
    {"xmlParse", xmlParse},
    {"xmlLoad", xmlLoad},
    {"xmlToString", xmlToString},
    {"xmlSave", xmlSave},
    {nullptr, nullptr},
};

}  // namespace

void tovra_RegisterXml(lua_State *L)
{
    // Adds the four XML functions to the table tovra_OpenTable leaves on top of the stack.
    luaL_register(L, nullptr, kXmlFunctions);
}

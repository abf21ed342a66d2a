// Handing outside texts to TinyXML: a nesting scan before the parse, and a copy it cannot read past.
#include "platform/xml/xml_text.h"

#include <cctype>
#include <cstring>
#include <string>

const char *const XML_TOO_DEEP = "elements nested too deeply";

namespace {

// TinyXML reads a character of up to four bytes at once, or skips three bytes of a byte-order mark,
// before it looks for the NUL again: this many NUL bytes after the text keep it inside the copy.
const size_t kPadding = 4;

// The scan below walks the text the way TinyXML's parser does (its character stepping, entities,
// quoting, comments, CDATA, declarations and unknown tags), so that it sees the same elements open
// and close. Where TinyXML would stop on an error the scan stops too: nothing after it is parsed.
// It works on the padded copy, so it may look as far past the text as TinyXML does.

bool isWhite(char c)
{
    return isspace((unsigned char)c) || c == '\n' || c == '\r';
}

bool isNameStart(char c)
{
    return (unsigned char)c >= 127 || isalpha((unsigned char)c) || c == '_';
}

bool isNameChar(char c)
{
    return (unsigned char)c >= 127 || isalnum((unsigned char)c) || c == '_' || c == '-' || c == '.' ||
           c == ':';
}

bool startsWith(const char *p, const char *prefix)
{
    return strncmp(p, prefix, strlen(prefix)) == 0;
}

bool startsWithNoCase(const char *p, const char *prefix)
{
    for (; *prefix; p++, prefix++) {
        if (!*p || tolower((unsigned char)*p) != tolower((unsigned char)*prefix)) return false;
    }
    return true;
}

// White space, and byte-order marks, which TinyXML skips as white space.
const char *skipWhite(const char *p)
{
    while (*p) {
        const unsigned char *u = reinterpret_cast<const unsigned char *>(p);
        if (u[0] == 0xEF && ((u[1] == 0xBB && u[2] == 0xBF) || (u[1] == 0xBF && (u[2] == 0xBE || u[2] == 0xBF)))) {
            p += 3;
        } else if (isWhite(*p)) {
            p++;
        } else {
            break;
        }
    }
    return p;
}

// A numeric character reference runs to the next ';' after it, whatever lies between, when the
// characters just before the ';' are digits; other '&' are one byte. Null where TinyXML fails.
const char *skipEntity(const char *p)
{
    if (p[1] != '#' || !p[2]) return p + 1;
    const bool hex = p[2] == 'x';
    if (hex && !p[3]) return nullptr;
    const char *end = strchr(p + (hex ? 3 : 2), ';');
    if (!end) return nullptr;
    for (const char *q = end - 1; *q != (hex ? 'x' : '#'); q--) {
        if (!(hex ? isxdigit((unsigned char)*q) : isdigit((unsigned char)*q))) return nullptr;
    }
    return end + 1;
}

// One character of text or of a quoted value: a UTF-8 lead byte takes the bytes its sequence
// should have, whatever they are.
const char *skipChar(const char *p)
{
    const int length = TiXmlBase::utf8ByteTable[(unsigned char)*p];
    if (length == 1) return *p == '&' ? skipEntity(p) : p + 1;
    return length ? p + length : nullptr;
}

const char *skipName(const char *p)
{
    if (!isNameStart(*p)) return nullptr;
    while (isNameChar(*p)) p++;
    return p;
}

// name = value, the value quoted or bare; returns the position after it, or null.
const char *skipAttribute(const char *p)
{
    p = skipName(skipWhite(p));
    if (!p) return nullptr;
    p = skipWhite(p);
    if (*p != '=') return nullptr;
    p = skipWhite(p + 1);
    if (*p == '"' || *p == '\'') {
        const char quote = *p++;
        while (*p && *p != quote) {
            if (!(p = skipChar(p))) return nullptr;
        }
        return *p ? p + 1 : nullptr;
    }
    while (*p && !isWhite(*p) && *p != '/' && *p != '>') {
        if (*p == '"' || *p == '\'') return nullptr;
        p++;
    }
    return p;
}

// The rest of a start tag from its name on; *empty tells a tag closed by "/>".
const char *skipStartTag(const char *p, bool *empty)
{
    p = skipName(skipWhite(p));
    if (!p || !*p) return nullptr;
    while (*p) {
        p = skipWhite(p);
        if (*p == '/') {
            *empty = true;
            return p[1] == '>' ? p + 2 : nullptr;
        }
        if (*p == '>') {
            *empty = false;
            return p + 1;
        }
        p = skipAttribute(p);
        if (!p || !*p) return nullptr;
    }
    return nullptr;
}

// The rest of "<?xml ...>": the version, encoding and standalone values may hold '>'.
const char *skipDeclaration(const char *p)
{
    while (*p) {
        if (*p == '>') return p + 1;
        p = skipWhite(p);
        if (startsWithNoCase(p, "version") || startsWithNoCase(p, "encoding") ||
            startsWithNoCase(p, "standalone")) {
            p = skipAttribute(p);
            if (!p) return nullptr;
        } else {
            while (*p && *p != '>' && !isWhite(*p)) p++;
        }
    }
    return nullptr;
}

const char *skipPast(const char *p, const char *end)
{
    const char *at = strstr(p, end);
    return at ? at + strlen(end) : nullptr;
}

// Text inside an element, up to the '<' after it.
const char *skipText(const char *p)
{
    while (*p && *p != '<') {
        p = isWhite(*p) ? p + 1 : skipChar(p);
        if (!p) return nullptr;
    }
    return *p ? p : nullptr;
}

bool nestedDeeperThan(const char *p, int maxDepth)
{
    int depth = 0;      // elements open around p
    p = skipWhite(p);
    while (p && *p) {
        if (*p != '<') {
            if (depth == 0) return false;            // text outside the root ends the parse
            p = skipText(p);
        } else if (depth > 0 && p[1] == '/') {
            p = skipName(p + 2);
            p = p && *(p = skipWhite(p)) == '>' ? p + 1 : nullptr;
            depth--;
        } else if (startsWithNoCase(p, "<?xml")) {
            p = skipDeclaration(p + 5);
        } else if (startsWith(p, "<!--")) {
            p = skipPast(p + 4, "-->");
        } else if (startsWith(p, "<![CDATA[")) {
            p = skipPast(p + 9, "]]>");
        } else if (isNameStart(p[1])) {
            if (depth > maxDepth) return true;      // an element at level `depth`, empty or not
            bool empty = false;
            p = skipStartTag(p + 1, &empty);
            if (p && !empty) depth++;
        } else {
            p = skipPast(p + 1, ">");
        }
        if (p) p = skipWhite(p);
    }
    return false;
}

}  // namespace

bool xml_ParseText(TiXmlDocument &doc, const char *text, size_t n)
{
    std::string padded(text, n);
    padded.append(kPadding, '\0');
    if (nestedDeeperThan(padded.c_str(), XML_MAX_DEPTH)) return false;
    doc.Parse(padded.c_str(), nullptr, TIXML_ENCODING_UTF8);
    return true;
}

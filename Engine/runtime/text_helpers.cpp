// Text helpers: byte comparisons, small in-place edits, flag texts and comma-separated items.
#include "runtime/text_helpers.h"

#include <cstdlib>
#include <cstring>

#include "runtime/allocate.h"
#include "runtime/file_helpers.h"
#include "runtime/lua/lua_output.h"

bool qvx7_EqualString(const char *a, const char *b)
{
    // Two null texts are not equal either.
    return a && b && std::strcmp(a, b) == 0;
}

// The length of the name as a name line keeps it: up to its first line break, at most room - 1.
static size_t NameLineLength(const char *name, size_t room)
{
    // strcspn stops at the first carriage return, line feed or terminator. For "route\r" with room
    // 32 the result is 5. For a 40-character line with room 32 the result is 31, which leaves one
    // byte for the terminator.
    const size_t length = strcspn(name, "\r\n");
    return room > 0 && length > room - 1 ? room - 1 : length;
}

void qvx7_CopyNameLine(char *field, size_t room, const char *name)
{
    // Room 0 has no byte for a terminator, so the field is left untouched.
    if (room == 0) return;
    const size_t length = name ? NameLineLength(name, room) : 0;
    memcpy(field, name ? name : "", length);
    field[length] = 0;
}

bool qvx7_IsNameLine(const char *name, size_t room)
{
    // Two tests must pass: the line-break search must reach the terminator, and strlen must be
    // below room. "abc" fits room 4 but not room 3.
    return name && name[strcspn(name, "\r\n")] == 0 && strlen(name) < room;
}

bool qvx7_NameLineFits(const char *name, size_t room)
{
    if (qvx7_IsNameLine(name, room)) return true;
    qvx7_TellNameRefused(name);
    return false;
}

void qvx7_TellNameRefused(const char *name)
{
    qvx7_MessageAboutQuotedObject("-- Name refused: a name is one line that fits its field:", name ? name : "");
}

bool qvx7_EqualNameLine(const char *stored, const char *name, size_t room)
{
    if (!stored || !name || room == 0) return false;
    const size_t length = NameLineLength(name, room);
    // The lengths must match exactly, so "route" matches the stored form of "route\r" but not
    // "router".
    return strlen(stored) == length && memcmp(stored, name, length) == 0;
}

char qvx7_LowerCase(char c)
{
    return (c >= 'a' && c <= 'z') ? (char)(c - 32) : c;
}

bool qvx7_EqualStringIgnoreCase(const char *a, const char *b)
{
    if (!a || !b)
        return false;
    // The loop stops where either text ends. For "ab" against "abc" it stops with 0 against 'c',
    // so the result is false.
    for (; *a && *b; a++, b++)
        if (qvx7_LowerCase(*a) != qvx7_LowerCase(*b))
            return false;
    return *a == *b;  // both ended: same length
}

bool qvx7_IsTag(const char *text, const char *tag)
{
    if (!text || !tag)
        return false;
    return std::strncmp(text, tag, std::strlen(tag)) == 0;
}

bool qvx7_StringContains(const char *text, char c)
{
    if (!text)
        return false;
    for (; *text; text++)
        if (*text == c)
            return true;
    return false;
}

char *qvx7_CopyText(const char *text)
{
    // n counts the terminator, so the copy is terminated too.
    const size_t n = strlen(text) + 1;
    char *copy = qvx7_ReallocateRecords<char>(nullptr, n, "a copy of a text");
    memcpy(copy, text, n);
    return copy;
}

char *qvx7_KillString(char *text)
{
    text[0] = 0;
    return text;
}

void qvx7_FixPathString(char *path)
{
    for (; *path; path++)
        if (*path == '/' || *path == ':')
            *path = kDirectoryDevider;
}

int qvx7_ReplaceCharsInString(char *text, char from, char to)
{
    int i = 0;
    for (; text[i]; i++)
        if (text[i] == from)
            text[i] = to;
    return i;
}

int qvx7_DeleteCharsAtStartOfString(char *text, int n)
{
    int len = (int)std::strlen(text);
    // n is held to the range 0 to len. memmove handles the overlapping move of the len - n bytes
    // plus terminator. "hello" with n 2 becomes "llo", and the call returns 3.
    if (n < 0)
        n = 0;
    if (n > len)
        n = len;
    std::memmove(text, text + n, (size_t)(len - n) + 1);
    return len - n;
}

const char *qvx7_BooleanToString(bool flag)
{
    return flag ? "true" : "false";
}

bool qvx7_StringToBoolean(const char *text)
{
    return qvx7_EqualString(text, "true");
}

char *qvx7_ExtractItemFromString(const char *text, int n)
{
    if (!text)
        text = "";
    const char *start = text;
    // Each pass skips one comma. For "a,b,c", n 2 starts at "b,c". With n 5 the commas run out
    // after two passes, and the start stays at "c".
    for (int item = 1; item < n; item++) {
        const char *comma = std::strchr(start, ',');
        if (!comma)
            break;  // past the last item: keep the last one
        start = comma + 1;
    }
    const char *end = std::strchr(start, ',');
    // An item ends at the next comma or at the end of the text, so ",," yields empty items.
    size_t len = end ? (size_t)(end - start) : std::strlen(start);
    char *item = qvx7_ReallocateRecords<char>(nullptr, len + 1, "an item of a list text");
    std::memcpy(item, start, len);
    item[len] = 0;
    return item;
}

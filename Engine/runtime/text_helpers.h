// Text helpers: byte comparisons, small in-place edits, flag texts and comma-separated items.
#pragma once

#include <cstddef>

// True when both texts are present and byte for byte equal; false when either is null.
bool qvx7_EqualString(const char *a, const char *b);

// Names kept one to a line in the text model file (paths, mesh groups, materials): a name is stored
// up to its first line break (carriage return or line feed), which would end its line there, and cut
// to the field of `room` bytes. A null name stores the empty text.
void qvx7_CopyNameLine(char *field, size_t room, const char *name);
// For a name a script gives: true when the field of `room` bytes keeps it whole as one line; false,
// with a console line, when it holds a line break or is too long (the level's mesh file would keep
// another name than the one given).
bool qvx7_NameLineFits(const char *name, size_t room);
// The same rule without the console line: the name is one line the field of `room` bytes keeps whole.
bool qvx7_IsNameLine(const char *name, size_t room);
// The console line of a name refused because its field could not keep it as given.
void qvx7_TellNameRefused(const char *name);
// True when the name, stored so (qvx7_CopyNameLine), is the stored text: "route\r" finds "route".
// False when either is null.
bool qvx7_EqualNameLine(const char *stored, const char *name, size_t room);

// The same after passing every byte of both through qvx7_LowerCase.
bool qvx7_EqualStringIgnoreCase(const char *a, const char *b);

// Raises a to z to A to Z; every other character, upper-case letters included, is unchanged.
char qvx7_LowerCase(char c);

// True when the text is at least as long as the tag and begins with it; an empty tag is always found.
bool qvx7_IsTag(const char *text, const char *tag);

// True when some character of the text (the terminator excluded) equals c.
bool qvx7_StringContains(const char *text, char c);
inline bool qvx7_IsCharInString(const char *text, char c) { return qvx7_StringContains(text, c); }

// Makes the text empty and returns it.
char *qvx7_KillString(char *text);

// Turns every "/" and ":" of the path into the directory separator, so colon paths become POSIX paths.
void qvx7_FixPathString(char *path);

// Replaces every `from` by `to`; returns the text's length.
int qvx7_ReplaceCharsInString(char *text, char from, char to);

// Removes the first n characters (at most the whole text); returns the position of the new terminator.
int qvx7_DeleteCharsAtStartOfString(char *text, int n);

// The constant text "true" or "false" (not to be freed).
const char *qvx7_BooleanToString(bool flag);

// True only for exactly "true"; a null text gives false.
bool qvx7_StringToBoolean(const char *text);

// A newly allocated copy (free it) of the text, under the engine's out-of-memory policy.
char *qvx7_CopyText(const char *text);

// A newly allocated copy (free it) of item n, counted from 1, of the comma-separated text; an n past
// the last item gives the last item, an n below 1 the first, and an empty or null text the empty text.
char *qvx7_ExtractItemFromString(const char *text, int n);

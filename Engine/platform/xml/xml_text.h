// Handing outside texts to TinyXML. Its parser recurses once per nested element, so a deeply nested
// text overflows the stack; and on a text cut inside a multi-byte character it steps over the
// terminating NUL. Every parse of a text from a file or a script goes through xml_ParseText.
#pragma once

#include <cstddef>

#include <tinyxml.h>

// Elements may sit this many levels below the root element (the root is level 0).
const int XML_MAX_DEPTH = 200;

// The message for a text refused for its nesting.
extern const char *const XML_TOO_DEEP;

// Parses the n bytes at `text` (read up to the first NUL, as TinyXML reads) into doc. Returns false,
// leaving doc untouched, for a text nested deeper than XML_MAX_DEPTH; otherwise true, and
// doc.Error() tells whether the text parsed.
bool xml_ParseText(TiXmlDocument &doc, const char *text, size_t n);

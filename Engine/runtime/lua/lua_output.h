// The engine's console and dialog output: escape decoding, the installed sinks and messages.
#pragma once

// Decode the escapes of a copy of the text and pass it to the installed console or dialog
// sink (`toConsole`, `toDialog`); nothing happens while none is installed.
void qvx7_OutputToConsole(const char *text);
void qvx7_OutputToDialog(const char *text);

// The console sink: calls the script global `print` with the text, protected; an error of
// `print` is discarded, and without a Lua state the text is dropped.
void qvx7_MyOutputToConsole(const char *text);

// The dialog sink: a modal note alert with the text and an empty explanation.
void qvx7_MyOutputToDialog(const char *text);

// The console message "<text> \"<name>\"", cut to 1023 characters.
void qvx7_MessageAboutQuotedObject(const char *text, const char *name);

// The console message for a file that could not be opened.
void qvx7_ErrorFileNotFound(const char *path);

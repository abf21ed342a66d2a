// Running script files and script texts in the engine's Lua state.
#pragma once

#include <string>

// Script files run inside one another at most this deep; each level takes one of the 200 nested C
// calls Lua allows, and the rest stay for what the scripts call, the console's print among them.
constexpr int kMaxScriptNesting = 100;
constexpr const char *kScriptNestingMessage = "script files nested too deeply";

// True when one more script file would run deeper than kMaxScriptNesting.
bool qvx7_ScriptNestingIsFull(void);

// Runs a script file (the path used as given). Returns 1 when the file could be opened, even
// when the script fails; 0 (after the console message for a missing file or a folder) when it
// could not, or when it would run too deep (kScriptNestingMessage on the console). With `error`, the
// message of a load or run error goes there as well (the empty text when the script ran whole).
int qvx7_ExecuteLuaScript(const char *path, std::string *error = nullptr);

// Runs the text of a script file its caller read (up to its first NUL byte), as deep as a script
// file: 0 (kScriptNestingMessage on the console and in `error`) when it would run too deep, else 1
// with the message of a load or run error in `error` (the empty text when it ran whole).
int qvx7_ExecuteLuaScriptText(const std::string &text, std::string *error);

// Told of every script file qvx7_ExecuteLuaScript runs: its path and text before it runs (the answer
// is the text to run in its place), and after it the message of the error that stopped it (the empty
// text when it ran whole). Null: not told, and the file's text runs as it is.
extern std::string (*g_qvx7_ScriptFileStarts)(const char *path, const std::string &text);
extern void (*g_qvx7_ScriptFileEnds)(const char *path, const std::string &error);

// Runs a script text (up to its first NUL byte). Returns 1 when it loaded and ran without
// error, 0 after its error went to the console.
int qvx7_ExecuteLua(const char *text);

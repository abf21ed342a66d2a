// Running script files and script texts in the engine's Lua state.
#pragma once

// Runs a script file (the path used as given). Returns 1 when the file could be opened, even
// when the script fails; 0 (after the console message for a missing file) when it could not.
int qvx7_ExecuteLuaScript(const char *path);

// Runs a script text (up to its first NUL byte). Returns 1 when it loaded and ran without
// error, 0 after its error went to the console.
int qvx7_ExecuteLua(const char *text);

// The state script: a Lua program that puts the scene's existing entities back into their present
// state when it runs (it finds them by name and creates none).
#pragma once

#include <string>

std::string qvx7_MakeStateScript(void);

// Editor command: the state script as a new text.
char *qvx7_GetStateScript__s(void);

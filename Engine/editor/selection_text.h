// The editor's entity selection as text, one line per selected thing, for the interface scripts to
// save and restore it.
#pragma once

// The selected direct members of the root group, in member order ("player", an object's name,
// "light n", "particles name", "sound name"), then "bone name" for the selected bone; each line ends
// with a newline. Empty when nothing is selected. The caller frees the text.
char *qvx7_GetSelection__s(void);
// Selects exactly the root-group members that the lines name, up to the first empty line; no bone
// stays selected. Lines that name nothing are passed over.
void qvx7_SetSelection_s(const char *text);

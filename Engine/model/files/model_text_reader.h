// The text model file reader ("Quorvex Mdl"), which also keeps its binary model cache file.
#pragma once

#include "model/model_records.h"

// Fills `model` (a cleared record) from the text model file at `path`, or from its binary cache
// file (path followed by "b") when the file's cache flag is 1 and that file loads. After a text
// parse the binary file is written, and the flag becomes 1 only when that write succeeded and the
// flag is the "0" the writer writes, in the file as it was read.
// False, with the record left cleared, when the file cannot be opened for reading and writing,
// does not begin with "Quorvex Mdl", or breaks the format (missing lines, bad counts or indices, a
// coordinate or texture coordinate that is not finite).
bool qvx7_Load_Quorvex_Mdl(const char *path, Model *model);

// A loaded model's name and folder, taken from the path of its text file.
#pragma once

#include "model/model_records.h"

// The folder is the path up to and with its last divider (empty without one), the name the rest.
void qvx7_SetModelNameAndFolder(Model *model, const char *textPath);

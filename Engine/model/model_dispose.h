// Freeing model records: everything a model owns, and the record itself.
#pragma once

#include "model/model_records.h"

// Frees every array the model owns (also one that a failed load left half built) and clears the
// record but for how it was allocated; GL buffers and ragdoll bodies are released.
void qvx7_FreeModelContents(Model *model);

// Frees a model record and everything it owns, cached models and instances alike.
void qvx7_Dispose_Quorvex_Mdl(Model *model);

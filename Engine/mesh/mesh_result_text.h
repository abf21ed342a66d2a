// Result texts of the level-mesh commands: newly allocated, freed by the caller.
#pragma once

char *qvx7_NewMeshResultText(const char *format, ...) __attribute__((format(printf, 1, 2)));

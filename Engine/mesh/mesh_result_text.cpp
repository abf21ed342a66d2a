// Result texts of the level-mesh commands: newly allocated, freed by the caller.
#include "mesh/mesh_result_text.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

char *qvx7_NewMeshResultText(const char *format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return strdup(text);
}

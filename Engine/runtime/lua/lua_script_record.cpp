// Disposal of script records of an older scheme.
#include "runtime/lua/lua_script_record.h"
#include "runtime/free_chain.h"

#include <cstdlib>

void qvx7_RemoveCompiledCodeFromScript(QvxScript *script)
{
    if (!script) return;
    qvx7_FreeChain(script->chunks);
    script->numChunks = 0;
}

void qvx7_DisposeScript(QvxScript *script)
{
    if (!script) return;
    // Chunks go first, while the record that points to them still exists; the record itself is
    // freed last.
    qvx7_RemoveCompiledCodeFromScript(script);
    free(script->text);
    free(script);
}

// Both ignore their argument.
void qvx7_SetHumanScriptsByPaths(Human *) {}

void qvx7_RemoveHumanScripts(Human *) {}

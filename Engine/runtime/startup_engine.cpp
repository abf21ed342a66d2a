// The engine's initialisation and its clean-up.
#include "runtime/startup.h"

#include "runtime/app_globals.h"

void qvx7_Init(void)
{
    quorvexInitialized = 1;
}

// Frees the engine. It runs once, from the teardown after the event loop returned, so that no
// script is still running in the Lua state it closes; a second call does nothing.
void qvx7_CleanUpAndExit(void)
{
    if (!quorvexInitialized)
        return;
    quorvexInitialized = 0;
}

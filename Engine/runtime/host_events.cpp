// Host events.
#include "runtime/host_events.h"

// Holds one process-wide receiver; sending calls it if set, and setting replaces any earlier one.
static HostEventReceiver gHostEventReceiver;

void qvx7_SendEventToStack(const char *name, const char *text)
{
    if (gHostEventReceiver)
        gHostEventReceiver(name, text);
}

void qvx7_SetHostEventReceiver(HostEventReceiver receiver)
{
    gHostEventReceiver = receiver;
}

// Host events: notices from the editor to an external command host (a change, a mouse action), each an
// event name and one text.
#pragma once

// Hands the event to the host. The program holds no host glue, so with no receiver set the event ends
// here; senders go on at once and never depend on its delivery. Both texts stay the caller's.
void qvx7_SendEventToStack(const char *name, const char *text);

// Where host events go from now on; null drops them again. Glue that connects a host sets it.
typedef void (*HostEventReceiver)(const char *name, const char *text);
void qvx7_SetHostEventReceiver(HostEventReceiver receiver);

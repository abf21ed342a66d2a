// The external host binding: one host wrapper per editor command that a command host may call,
// exported with C linkage as `r` followed by the command name (rqvx7_SetMode_i). A wrapper takes the
// argument texts, converts them by the letters of the command's signature, runs the command's body and
// hands back the result as a new text that the host frees. Nothing in the program calls them; the host
// finds them by name.
#pragma once

#include <cstdint>

extern "C" {
// args: the argument texts in signature order; count: how many there are (a text past the count, or a
// null one, reads as the empty text); result: receives the new result text (the empty text for a
// command without results); passOn, error: both set to 0, as a command neither passes a call on nor
// reports an error to the host.
typedef void HostWrapper(const char *const *args, int32_t count, char **result, uint8_t *passOn,
                         uint8_t *error);
}

struct HostCommand {
    const char *name;      // the command name, without the wrapper's `r`
    HostWrapper *wrapper;
};

// Every host wrapper, in the order of the editor command table.
extern const HostCommand ExternalHostBinding[];
extern const int kNumHostCommands;

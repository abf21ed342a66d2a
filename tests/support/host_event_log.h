// Collects the host events sent while it lives, each as "name:text".
#pragma once

#include <string>
#include <vector>

#include "runtime/host_events.h"

struct HostEventLog {
    HostEventLog()
    {
        // The vector is static and outlives each log, so a new log empties it of the events
        // collected before.
        events().clear();
        // The lambda captures nothing and reaches the vector only through events().
        qvx7_SetHostEventReceiver([](const char *name, const char *text) {
            events().push_back(std::string(name) + ":" + text);
        });
    }
    ~HostEventLog() { qvx7_SetHostEventReceiver(nullptr); }
    HostEventLog(const HostEventLog &) = delete;
    HostEventLog &operator=(const HostEventLog &) = delete;

    static std::vector<std::string> &events()
    {
        static std::vector<std::string> sent;
        return sent;
    }
};

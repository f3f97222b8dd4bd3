#pragma once
#include <cstdint>

// State of the NTRIP client, carried by its status event.
enum TNTRIPState : std::int32_t {
    nsDisconnected = 0,
    nsConnecting = 1,
    nsConnected = 2,
    nsReceiving = 3,
    nsError = 4,
};

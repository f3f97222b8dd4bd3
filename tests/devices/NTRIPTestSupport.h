#pragma once
// What the NTRIP client's tests share: an event recorder and a bounded wait that
// keeps the user-interface thread's event loop running.
#include "devices/VarnekNTRIPClient.h"
#include "support/EventLoopWait.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// Equal byte strings; on a difference, the sizes and the first differing offset.
testing::AssertionResult sameBytes(const std::string& actual, const std::string& expected);

// Runs the event loop until the client's current worker has ended.
bool pumpUntilWorkerEnded(TVarnekNTRIPClient& client);

// Records every event of a client. Declare it before the client: the client's
// destructor still raises a log event.
struct NTRIPRecorder {
    using Status = std::pair<int, std::string>;
    std::vector<Status> statuses;
    std::vector<std::string> logs;
    std::string data;
    std::vector<std::vector<std::string>> tables;

    void attach(TVarnekNTRIPClient& client);
    bool hasLog(const std::string& text) const;
};

} // namespace testsupport

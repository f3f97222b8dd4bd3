#include "NTRIPTestSupport.h"

#include <algorithm>

namespace testsupport {

testing::AssertionResult sameBytes(const std::string& actual, const std::string& expected)
{
    if (actual == expected)
        return testing::AssertionSuccess();
    const auto diff = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    return testing::AssertionFailure() << actual.size() << " bytes instead of " << expected.size()
                                       << ", first difference at offset " << (diff.first - actual.begin());
}

bool pumpUntilWorkerEnded(TVarnekNTRIPClient& client)
{
    return runEventsUntil([&] { return !client.Worker || client.Worker->Finished(); });
}

void NTRIPRecorder::attach(TVarnekNTRIPClient& client)
{
    client.OnStatusChange = [this](TVarnekNTRIPClient*, int state, const std::string& message) {
        statuses.emplace_back(state, message);
    };
    client.OnLogText = [this](TVarnekNTRIPClient*, const std::string& text) { logs.push_back(text); };
    client.OnDataReceived = [this](TVarnekNTRIPClient*, const std::uint8_t* bytes, int length) {
        data.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
    };
    client.OnSourceTable = [this](TVarnekNTRIPClient*, const std::vector<std::string>& names) {
        tables.push_back(names);
    };
}

bool NTRIPRecorder::hasLog(const std::string& text) const
{
    return std::find(logs.begin(), logs.end(), text) != logs.end();
}

} // namespace testsupport

#pragma once
// The captured NMEA and RTCM 3 streams and the sample files of the tests and
// benchmarks: tests/data/ in the repository, with their sources and licences in
// tests/data/SOURCES.md.
#include <string>

namespace testsupport {

// The folder tests/data of the source tree.
std::string testDataDir();

// The bytes of a file below that folder ("nmea/hemi.log"). Throws
// std::runtime_error when the file cannot be read.
std::string readTestData(const std::string& relative);

} // namespace testsupport

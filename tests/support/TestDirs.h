#pragma once
#include <string>

namespace testsupport {

// Every test process gets its own per-user folder (APPDATA), data root
// (OVX_DATA_ROOT) and program folder (OVX_PROGRAM_DIR) under one temporary
// folder, removed when the process ends. Call before anything reads the
// program's locations.
class TestDirs {
public:
    static void setUp();
    static void tearDown();
    static std::string root();
    static std::string appData();
    static std::string dataRoot();
    static std::string programDir();
};

} // namespace testsupport

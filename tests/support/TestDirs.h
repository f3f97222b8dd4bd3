#pragma once
#include <string>

namespace testsupport {

// Every test process gets its own per-user folder (APPDATA), data root
// (OVX_DATA_ROOT) and program folder (OVX_PROGRAM_DIR) under one temporary
// folder, removed when the process ends; that folder is also the current one
// while the tests run. Call before anything reads the program's locations.
class TestDirs {
public:
    static void setUp();
    static void tearDown();
    // Empties the three folders (they stay): a test that runs after others in the
    // same process starts without the settings and files they left.
    static void emptyFolders();
    static std::string root();
    static std::string appData();
    static std::string dataRoot();
    static std::string programDir();
};

} // namespace testsupport

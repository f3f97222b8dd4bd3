#include "TestDirs.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;

namespace testsupport {
namespace {
std::string g_root;
}

void TestDirs::setUp()
{
    std::string tmpl = (fs::temp_directory_path() / "ovx-test-XXXXXX").string();
    if (!mkdtemp(tmpl.data()))
        throw std::runtime_error("cannot create a temporary test folder");
    g_root = tmpl;
    fs::create_directories(appData());
    fs::create_directories(dataRoot());
    fs::create_directories(programDir());
    setenv("APPDATA", appData().c_str(), 1);
    setenv("OVX_DATA_ROOT", dataRoot().c_str(), 1);
    setenv("OVX_PROGRAM_DIR", programDir().c_str(), 1);
    setenv("TZ", "UTC", 0);
    // A test that builds a window without the day's folders set writes its
    // events log, auto-saved project and media folders into the current folder:
    // let that be the temporary one, so they go with it.
    fs::current_path(g_root);
}

void TestDirs::tearDown()
{
    if (g_root.empty())
        return;
    std::error_code ec;
    fs::current_path(fs::temp_directory_path(), ec);
    fs::remove_all(g_root, ec);
    g_root.clear();
}

void TestDirs::emptyFolders()
{
    for (const std::string& folder : {appData(), dataRoot(), programDir()}) {
        std::error_code ec;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
            fs::remove_all(entry.path(), ec);
    }
}

std::string TestDirs::root() { return g_root; }
std::string TestDirs::appData() { return g_root + "/appdata"; }
std::string TestDirs::dataRoot() { return g_root + "/BVN"; }
std::string TestDirs::programDir() { return g_root + "/program"; }

} // namespace testsupport

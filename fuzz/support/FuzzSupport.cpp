#include "FuzzSupport.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;

// Leaks that LeakSanitizer reports at exit in system libraries the code under test uses,
// not in our code: fontconfig's caches, filled when Qt first looks for a font.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

// Undefined behaviour reported with the stack that led to it.
extern "C" const char* __ubsan_default_options()
{
    return "print_stacktrace=1";
}

namespace fuzz {

namespace {

std::string g_scratch;
pid_t g_owner = 0;

void removeScratch()
{
    // A child process started by the code under test must not remove the parent's folder.
    if (!g_scratch.empty() && getpid() == g_owner) {
        std::error_code ec;
        fs::remove_all(g_scratch, ec);
    }
}

void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "Qt fatal: %s\n", message.toLocal8Bit().constData());
        std::abort();
    }
}

} // namespace

void prepareProcess()
{
    if (!g_scratch.empty())
        return;
    // Memory-backed when the system has it: some readers write and sync a file per input.
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0
                              ? fs::path("/dev/shm")
                              : fs::temp_directory_path();
    std::string tmpl = (base / "ovx-fuzz-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    g_scratch = tmpl + "/";
    g_owner = getpid();
    std::atexit(removeScratch);
    for (const char* sub : {"appdata", "BVN", "program"})
        fs::create_directories(g_scratch + sub);
    setenv("APPDATA", (g_scratch + "appdata").c_str(), 1);
    setenv("OVX_DATA_ROOT", (g_scratch + "BVN").c_str(), 1);
    setenv("OVX_PROGRAM_DIR", (g_scratch + "program").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("TZ", "UTC", 1);
    qInstallMessageHandler(quietMessages);
}

const std::string& scratchDir()
{
    prepareProcess();
    return g_scratch;
}

std::string writeScratchFile(std::string_view name, std::string_view bytes)
{
    const std::string path = scratchDir() + std::string(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "cannot write the scratch file %s\n", path.c_str());
        std::abort();
    }
    return path;
}

void startCoreApplication()
{
    prepareProcess();
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    (void)app;
}

void fail(const char* file, int line, const char* what, std::string_view detail)
{
    std::fprintf(stderr, "\n%s:%d: property broken: %s\n", file, line, what);
    if (!detail.empty()) {
        // Control characters and zero bytes escaped, so that the detail shows what broke.
        std::string shown;
        for (const char c : detail.substr(0, 2000)) {
            const auto u = static_cast<unsigned char>(c);
            if (u < 0x20 || u == 0x7F) {
                char esc[8];
                std::snprintf(esc, sizeof esc, "\\x%02X", u);
                shown += esc;
            } else {
                shown += c;
            }
        }
        std::fprintf(stderr, "  %s\n", shown.c_str());
    }
    std::fflush(stderr);
    std::abort();
}

uint8_t Input::byte()
{
    if (m_s.empty())
        return 0;
    const auto b = static_cast<uint8_t>(m_s.front());
    m_s.remove_prefix(1);
    return b;
}

std::string_view Input::line()
{
    const size_t e = m_s.find('\n');
    std::string_view out = m_s.substr(0, e);
    m_s.remove_prefix(e == std::string_view::npos ? m_s.size() : e + 1);
    return out;
}

std::string_view Input::rest()
{
    std::string_view out = m_s;
    m_s = {};
    return out;
}

} // namespace fuzz

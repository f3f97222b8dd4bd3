#pragma once
// What the fuzz targets share: a private scratch folder for the readers that take a
// file name, the split of one input into several parts, and the check that stops the
// run when a property of the code under test does not hold (libFuzzer then saves the
// input as a crash).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// Once per process: creates a scratch folder in /dev/shm or else the temporary folder
// (removed at exit), points APPDATA, OVX_DATA_ROOT and OVX_PROGRAM_DIR into it so that nothing the
// code under test reads or writes lies outside it, sets QT_QPA_PLATFORM=offscreen and
// TZ=UTC, and drops Qt's debug and warning messages (fatal ones still abort).
void prepareProcess();

// The scratch folder, ending with '/'.
const std::string& scratchDir();

// Writes bytes to the file name in the scratch folder; returns its full path.
std::string writeScratchFile(std::string_view name, std::string_view bytes);

// Creates the Qt Core application object once (for timers and Qt's text codecs).
void startCoreApplication();

// Reports the broken property with a short detail and aborts.
[[noreturn]] void fail(const char* file, int line, const char* what, std::string_view detail);

// Reads an input from its front: single bytes to steer the target, lines, the rest.
class Input {
public:
    Input(const uint8_t* data, size_t size) : m_s(reinterpret_cast<const char*>(data), size) {}

    bool empty() const { return m_s.empty(); }
    // The next byte, 0 when the input has ended.
    uint8_t byte();
    // The text up to the next '\n' (not included); the whole rest when there is none.
    std::string_view line();
    // Everything not taken yet.
    std::string_view rest();

private:
    std::string_view m_s;
};

} // namespace fuzz

// Stops the run when the condition does not hold. detail: a text that says which values
// broke it (may be empty).
#define FUZZ_CHECK(cond, detail)                                 \
    do {                                                         \
        if (!(cond))                                             \
            ::fuzz::fail(__FILE__, __LINE__, #cond, (detail));   \
    } while (false)

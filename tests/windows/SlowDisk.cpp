/*
 * Slows fdatasync for large files while a SlowDisk lives, and counts each slowed call. The
 * constructor and destructor set the delay and size threshold that the replacement fdatasync reads
 * on every call. Every call then goes on to the next fdatasync found by the dynamic linker.
 */
#include "SlowDisk.h"

#include <atomic>
#include <dlfcn.h>
#include <sys/stat.h>
#include <thread>

namespace {

std::atomic<long long> g_delayMs = 0;
std::atomic<long long> g_fromBytes = 0;
std::atomic<int> g_slowed = 0;

} // namespace

extern "C" int fdatasync(int fd)
{
    using Flush = int (*)(int);
    // Looked up once, on the first call, and reused for every later call.
    static const Flush systems = reinterpret_cast<Flush>(dlsym(RTLD_NEXT, "fdatasync"));
    struct stat st {};
    // The delay is read once into a local. A failed fstat means no delay.
    if (const long long delay = g_delayMs; delay > 0 && fstat(fd, &st) == 0 && st.st_size >= g_fromBytes) {
        ++g_slowed;
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    }
    return systems(fd);
}

namespace testsupport {

SlowDisk::SlowDisk(std::chrono::milliseconds delay, off_t fromBytes)
{
    g_fromBytes = fromBytes;
    g_delayMs = delay.count();
}

SlowDisk::~SlowDisk() { g_delayMs = 0; }

int SlowDisk::slowed() { return g_slowed; }

} // namespace testsupport

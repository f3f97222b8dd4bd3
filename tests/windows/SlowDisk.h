#pragma once
// A busy disk for the tests of this program: while a SlowDisk lives, putting a file's data on
// the disk (fdatasync, which the program's atomic file writes end with) takes longer for every
// file of at least a given size, as when the disk is busy with others' writes; smaller files
// (the settings file) as before. This program's fdatasync stands in for the system's one, for
// Qt's file writes and the program's own.
#include <chrono>
#include <sys/types.h>

namespace testsupport {

class SlowDisk {
public:
    SlowDisk(std::chrono::milliseconds delay, off_t fromBytes);
    ~SlowDisk();
    SlowDisk(const SlowDisk&) = delete;
    SlowDisk& operator=(const SlowDisk&) = delete;
    // How many flushes were slowed so far.
    static int slowed();
};

} // namespace testsupport

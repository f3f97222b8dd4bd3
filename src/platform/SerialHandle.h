#pragma once
// A serial port's descriptor shared between the thread that owns the port and
// other threads that write to it (the NTRIP worker writes corrections into the
// receiver's port). Writers write under the handle's lock; close() marks the
// handle closed under the same lock, so a write after close does nothing and a
// descriptor number reused by the system is never written to.
#include <cstddef>
#include <memory>
#include <mutex>

namespace plat {

class SerialHandle {
public:
    // Takes ownership of an open descriptor (closed by close() or the destructor).
    explicit SerialHandle(int fd);
    ~SerialHandle();
    SerialHandle(const SerialHandle&) = delete;
    SerialHandle& operator=(const SerialHandle&) = delete;

    // Writes all of data, waiting at most timeoutMs in all for the port to take it.
    // Returns the count of bytes written, or -1 when the handle is closed or the
    // write failed before any byte went out.
    long write(const void* data, std::size_t size, int timeoutMs = 1000);

    // Closes the descriptor; later writes do nothing. Safe to call twice.
    void close();
    bool isOpen() const;

    // The descriptor for the owner's own reads and settings; -1 once closed.
    int fd() const;

private:
    mutable std::mutex m_mutex;
    int m_fd;
};

using SerialHandlePtr = std::shared_ptr<SerialHandle>;

} // namespace plat

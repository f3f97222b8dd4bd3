#pragma once
// A serial port's descriptor shared between the thread that owns the port and
// other threads that write to it (the NTRIP worker writes corrections into the
// receiver's port). Writers write under the handle's lock; close() marks the
// handle closed under the same lock, so a write after close does nothing and a
// descriptor number reused by the system is never written to.
//
// The owning thread (the one that opened the port and will close it) reads
// through read() and queued() without taking the lock, so a writer waiting for
// a slow port never stalls the owner's polling.
#include <atomic>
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

    // Owner thread only. The count of received bytes waiting in the driver,
    // or -1 when the handle is closed or the driver cannot tell.
    int queued() const;

    // Owner thread only. Reads what is there, up to size bytes, without
    // waiting: the count read (0 when nothing is waiting), or -1 on an error
    // or a closed handle.
    long read(void* data, std::size_t size);

private:
    mutable std::mutex m_mutex;
    std::atomic<int> m_fd;
};

using SerialHandlePtr = std::shared_ptr<SerialHandle>;

} // namespace plat

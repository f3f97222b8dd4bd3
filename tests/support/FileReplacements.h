#pragma once
// Counts how often a file is written, as the system sees it: each time a file of
// that name is closed after writing or moved into place in its folder (inotify).
#include <QFileInfo>
#include <QString>
#include <cerrno>
#include <climits>
#include <cstring>
#include <sys/inotify.h>
#include <unistd.h>

namespace testsupport {

class FileReplacements {
public:
    explicit FileReplacements(const QString& path) : m_name(QFileInfo(path).fileName().toStdString())
    {
        m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd >= 0)
            inotify_add_watch(m_fd, QFileInfo(path).absolutePath().toLocal8Bit().constData(),
                              IN_MOVED_TO | IN_CLOSE_WRITE);
    }
    ~FileReplacements()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileReplacements(const FileReplacements&) = delete;
    FileReplacements& operator=(const FileReplacements&) = delete;

    bool watching() const { return m_fd >= 0; }

    // The writes of the file since the last call.
    int count()
    {
        int n = 0;
        alignas(inotify_event) char buffer[64 * (sizeof(inotify_event) + NAME_MAX + 1)];
        for (;;) {
            const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
            if (got <= 0)
                return n;
            for (ssize_t at = 0; at < got;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                if (e->len > 0 && m_name == e->name)
                    ++n;
                at += ssize_t(sizeof(inotify_event) + e->len);
            }
        }
    }

private:
    std::string m_name;
    int m_fd = -1;
};

} // namespace testsupport

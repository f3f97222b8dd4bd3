#pragma once
// A log kept open all day and written line by line. When its folder is removed
// during the day (a removed stick, a cleanup), the open file has no name any
// more and every later line would go nowhere; the log then makes its folder
// again and reopens its file (appending) before the line is written.
#include "platform/TextFile.h"

#include <QString>
#include <string_view>

namespace plat {

class LineLog {
public:
    // Opens path for appending (its folder is not made). False when the file
    // cannot be opened; the log is then not in use.
    bool open(const QString& path);
    void close();
    // Opened and not closed since, even while its file cannot be reopened.
    bool isOpen() const { return !m_path.isEmpty(); }
    const QString& path() const { return m_path; }

    // Writes text and flushes it. A file that lost its name or could not be
    // reopened before is reopened first, its folders made again. False when the
    // text could not be written; the next call tries again.
    bool write(std::string_view text);
    // The last line could not be written.
    bool lost() const { return m_lost; }
    // The last line went otherwise than the one before (lost after written, or
    // written after lost): the moment to tell the operator.
    bool turned() const { return m_turned; }

private:
    QString m_path;
    TextFile m_file;
    bool m_lost = false;
    bool m_turned = false;
};

} // namespace plat

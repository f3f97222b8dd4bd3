/*
 * Appends each text to a file kept open, reopening it with its folders remade when it is closed or
 * has lost its name, and tracks whether the last write was lost.
 */
#include "platform/LineLog.h"

#include "platform/FileUtil.h"

namespace plat {

bool LineLog::open(const QString& path)
{
    m_path = m_file.open(path, TextFile::Mode::Append) ? path : QString();
    return isOpen();
}

void LineLog::close()
{
    m_file.close();
    m_path.clear();
    m_lost = m_turned = false;
}

bool LineLog::write(std::string_view text)
{
    if (!isOpen())
        return false;
    if (!m_file.isOpen() || m_file.isUnlinked()) {
        forceDirectories(extractFilePath(m_path));
        m_file.open(m_path, TextFile::Mode::Append);
    }
    const bool lost = !(m_file.write(text) && m_file.flush());
    // Written then lost sets turned; lost twice does not.
    m_turned = lost != m_lost;
    m_lost = lost;
    return !lost;
}

} // namespace plat

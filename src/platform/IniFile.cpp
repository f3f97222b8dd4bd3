/*
 * Ties an IniDocument to a file on disk. Reads go through current(), which returns the pending
 * document during an update and otherwise reads the file's bytes on every call, parsing them again
 * only when they differ from the bytes last parsed. Writes edit the document given by changing();
 * changed() saves it at once, except between beginUpdate() and commit(), when it waits in
 * m_changes. save writes a temporary file beside the target, syncs it, renames it over the target
 * and records what it wrote as the parsed state.
 */
#include "platform/IniFile.h"

#include "platform/CodePage.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace plat {
namespace {

bool writeAll(int fd, const QByteArray& bytes)
{
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        // An interrupted write is retried; a zero or failed write ends as failure, so save never
        // renames a short file into place.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        left -= n;
    }
    return true;
}

[[noreturn]] void throwUnreadable(const QString& path, int error)
{
    throw FileOpenError("Cannot open file \"" + path.toStdString() + "\". " + std::strerror(error));
}

} // namespace

QByteArray IniFile::readFileBytes() const
{
    // Only a file that is not there reads as empty: one that is there but cannot be
    // read must never be replaced by a file built from nothing.
    const QByteArray name = QFile::encodeName(m_path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Only absence counts as empty; ENOTDIR covers a path whose folder part is a file.
        if (errno == ENOENT || errno == ENOTDIR)
            return {};
        throwUnreadable(m_path, errno);
    }
    QByteArray bytes;
    char block[16384];
    for (;;) {
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // errno is kept before close(), which may change it.
            const int error = errno;
            ::close(fd);
            throwUnreadable(m_path, error);
        }
        if (n == 0)
            break;
        bytes.append(block, qsizetype(n));
    }
    ::close(fd);
    return bytes;
}

IniFile::IniFile(const QString& path) : m_path(path) {}

IniFile::IniFile(const std::string& path) : m_path(fromAnsi(path)) {}

IniFile::IniFile(const char* path) : IniFile(std::string(path)) {}

const IniDocument& IniFile::current() const
{
    if (m_changes)
        return *m_changes;
    const QByteArray bytes = readFileBytes();
    // An unchanged file returns the cached document, while any change on disk, by another object
    // or program, is parsed again.
    if (m_isLoaded && bytes == m_bytes)
        return m_doc;
    // decode also records the file's encoding in m_encoding, so the next save writes in that same
    // encoding.
    m_doc = IniDocument::parse(StringList::decode(bytes, &m_encoding));
    m_bytes = bytes;
    m_isLoaded = true;
    return m_doc;
}

void IniFile::save(const IniDocument& doc)
{
    const QByteArray bytes = StringList::encode(doc.lines(), m_encoding);
    const std::string fail = "Unable to write to " + m_path.toStdString();
    QByteArray temp = QFile::encodeName(m_path) + ".XXXXXX";
    // mkstemp fills in the six X's with a unique name and opens the file exclusively; being in the
    // target's folder keeps the rename below on one file system, where it replaces the target in
    // one step.
    const int fd = ::mkstemp(temp.data()); // created with owner-only permissions
    if (fd < 0)
        throw IniWriteError(fail);
    // Syncing before the rename puts the new contents on disk before they take the file's name.
    const bool written = writeAll(fd, bytes) && ::fdatasync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    // On any failure the temporary file is removed and the cache is marked stale, so the next read
    // parses the file from disk again.
    if (!written || !closed || ::rename(temp.constData(), QFile::encodeName(m_path).constData()) != 0) {
        ::unlink(temp.constData());
        m_isLoaded = false;
        throw IniWriteError(fail);
    }
    // After the rename the written bytes are the file's bytes, so the next read finds them equal
    // and skips parsing.
    m_doc = doc;
    m_bytes = bytes;
    m_isLoaded = true;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const
{
    return current().value(section, key).value_or(def);
}

int IniFile::readInteger(const QString& section, const QString& key, int def) const
{
    const auto v = current().value(section, key);
    // A text that is not an integer gives def, as a missing key does: with def 5, "abc" gives 5
    // and "$10" gives 16.
    return v ? strToIntDef(*v, def) : def;
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const
{
    // Any non-zero integer is true; a text that is not a number falls back to def, passed as 1 or
    // 0.
    return readInteger(section, key, def ? 1 : 0) != 0;
}

double IniFile::readFloat(const QString& section, const QString& key, double def) const
{
    const auto v = current().value(section, key);
    return v ? strToFloatDef(*v, def) : def;
}

IniDocument& IniFile::changing()
{
    // Outside an update m_changes is empty here, so each write starts from a fresh copy of the
    // file as on disk.
    if (!m_changes)
        m_changes = current();
    return *m_changes;
}

void IniFile::changed()
{
    if (m_updating || !m_changes)
        return;
    // The changes are moved out and cleared before saving, so a save that throws leaves nothing
    // pending.
    IniDocument doc = std::move(*m_changes);
    m_changes.reset();
    save(doc);
}

void IniFile::beginUpdate()
{
    m_updating = true;
}

void IniFile::commit()
{
    m_updating = false;
    if (!m_changes)
        return;
    IniDocument doc = std::move(*m_changes);
    m_changes.reset();
    // The bytes are discarded; the call only makes a file that became unreadable throw
    // FileOpenError before it could be written over.
    readFileBytes(); // throws when the file became unreadable meanwhile
    save(doc);
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    changing().setValue(section, key, value);
    changed();
}

void IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::writeFloat(const QString& section, const QString& key, double value)
{
    writeString(section, key, QString::fromStdString(floatToStr(value)));
}

void IniFile::eraseSection(const QString& section)
{
    // During an update the removal joins the pending changes; otherwise the file is written only
    // when something was removed.
    if (m_updating) {
        changing().eraseSection(section);
        return;
    }
    IniDocument doc = current();
    if (doc.eraseSection(section))
        save(doc);
}

void IniFile::deleteKey(const QString& section, const QString& key)
{
    if (m_updating) {
        changing().deleteKey(section, key);
        return;
    }
    IniDocument doc = current();
    if (doc.deleteKey(section, key))
        save(doc);
}

bool IniFile::sectionExists(const QString& section) const
{
    return current().sectionExists(section);
}

bool IniFile::valueExists(const QString& section, const QString& key) const
{
    return current().value(section, key).has_value();
}

QStringList IniFile::readSection(const QString& section) const
{
    return current().keys(section);
}

QStringList IniFile::readSections() const
{
    return current().sections();
}

} // namespace plat

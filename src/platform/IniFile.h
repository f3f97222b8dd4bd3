#pragma once
// The settings file: a Windows profile (INI) file with the rules of the
// profile functions (see IniDocument.h for the file's layout):
//  - names are compared without regard to case and blanks around them;
//  - readString trims the value and takes off one pair of enclosing quotes;
//  - readInteger reads an optional sign and decimal digits, or hexadecimal
//    digits after "$" or "0x"; readBool is readInteger(..) != 0;
//    readFloat reads the program-wide number format; a missing key or a text
//    that is not such a number gives the caller's default;
//  - writeBool writes "1" or "0", writeFloat the program-wide general format.
//
// Reads see the file as it is on disk at the moment (it is read again when it
// changed). Every write reads the file, changes it and writes it back at once:
// the new contents go to a temporary file in the same folder, which then
// replaces the file, so the file is never left half written; the file is
// readable and writable by its owner only, since it may hold a caster
// password. A write that fails throws IniWriteError and leaves the file as it
// was. A file that is there but cannot be read (a read error, no descriptor
// left, a folder in its place) throws FileOpenError from every read and write,
// and is never written over; only a missing file reads as empty.
//
// A save of many keys at once (a window's settings) goes between beginUpdate()
// and commit(): the writes in between change the contents in memory only (this
// object's reads see them, and the first one reads the file, so an unreadable
// file throws as above), and commit() puts them on disk in one atomic write,
// after checking again that the file can still be read. Writes of one update
// come from one place: another object's write in the meantime is replaced. The file's
// text is in the system code page with CR LF line ends (a file that begins
// with a byte-order mark keeps that encoding).
#include "platform/IniDocument.h"
#include "platform/StringList.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <string>

namespace plat {

class IniFile {
public:
    explicit IniFile(const QString& path);
    // 8-bit path texts, both in the system code page (platform/CodePage.h).
    explicit IniFile(const std::string& path);
    explicit IniFile(const char* path);

    const QString& fileName() const { return m_path; }

    QString readString(const QString& section, const QString& key, const QString& def) const;
    int readInteger(const QString& section, const QString& key, int def) const;
    bool readBool(const QString& section, const QString& key, bool def) const;
    double readFloat(const QString& section, const QString& key, double def) const;

    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);
    void writeFloat(const QString& section, const QString& key, double value);

    void eraseSection(const QString& section);
    void deleteKey(const QString& section, const QString& key);

    void beginUpdate();
    // Writes what changed since beginUpdate() (nothing when no write came).
    void commit();

    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;
    // Key names of a section and the section names, in file order.
    QStringList readSection(const QString& section) const;
    QStringList readSections() const;

private:
    // The file as it is on disk now (parsed again only when its bytes changed).
    const IniDocument& current() const;
    // The file's bytes; empty when it does not exist, FileOpenError when it
    // exists but cannot be read.
    QByteArray readFileBytes() const;
    void save(const IniDocument& doc);
    // The contents a write changes: during an update the pending ones, else a copy of the file's.
    IniDocument& changing();
    // Saves the contents a write changed, unless an update holds them back.
    void changed();

    QString m_path;
    mutable IniDocument m_doc;
    mutable StringList::Encoding m_encoding = StringList::Encoding::Ansi;
    mutable QByteArray m_bytes; // the bytes m_doc was parsed from
    mutable bool m_isLoaded = false;
    bool m_updating = false;
    std::optional<IniDocument> m_changes; // the contents with the writes not on disk yet
};

} // namespace plat

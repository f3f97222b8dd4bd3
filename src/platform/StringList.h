#pragma once
// A list of text lines loaded from and saved to a file:
//  - load() recognises a UTF-8, UTF-16 LE or UTF-16 BE byte-order mark; a file
//    without one is 8-bit text in the system code page. CR, LF and CR LF each end
//    a line; a line end at the very end adds no empty line.
//  - save() writes in the encoding the list was loaded with (a list that was
//    never loaded writes the system code page), with the byte-order mark of
//    that encoding, and ends every line, the last one included, with CR LF.
#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace plat {

class StringList {
public:
    enum class Encoding { Ansi, Utf8, Utf16LE, Utf16BE };

    QStringList lines;
    Encoding encoding = Encoding::Ansi;

    // Replaces the lines and the encoding by the file's. Throws FileOpenError
    // when the file cannot be read.
    void load(const QString& path);
    // Throws FileCreateError when the file cannot be written.
    void save(const QString& path) const;
    // Writes as save() does, for files that hold passwords: readable and
    // writable by the owner only, and all at once (the contents go to a new
    // file in the same folder, which then replaces the file), so a failure
    // leaves the file as it was. Throws FileCreateError.
    void saveOwnerOnly(const QString& path) const;

    // The lines as one text, each followed by CR LF.
    QString text() const;
    // Replaces the lines by the lines of text (split at CR, LF and CR LF).
    void setText(const QString& text);

    int count() const { return int(lines.size()); }
    // The line at index; throws ListIndexError outside the list.
    const QString& at(int index) const;

    // Encodes and decodes whole file contents, byte-order mark included. Decoding drops
    // only the file's own byte-order mark: a U+FEFF the text begins with stays.
    static QByteArray encode(const QStringList& lines, Encoding encoding);
    static QStringList decode(const QByteArray& bytes, Encoding* encoding = nullptr);
    // The decoded text as one, not split into lines.
    static QString decodeText(const QByteArray& bytes, Encoding* encoding = nullptr);
    // The encoding the byte-order mark at the start of bytes names, and the mark's length in
    // bytes; Ansi and 0 when they begin with none.
    static Encoding markedEncoding(QByteArrayView bytes, qsizetype* markSize = nullptr);
    static QStringList splitLines(const QString& text);
};

} // namespace plat

/*
 * Converts between file bytes and a list of lines. Decoding reads an optional byte-order mark to
 * pick the encoding, decodes the remaining bytes to one QString and splits it at CR, LF and CR LF.
 * Encoding joins the lines with CR LF after each and puts the encoding's mark in front, writing no
 * mark for the code-page encoding. load records the encoding it found in the member that save and
 * saveOwnerOnly later encode with, and saveOwnerOnly replaces the target through a temporary file.
 */
#include "platform/StringList.h"

#include "platform/CodePage.h"
#include "platform/Exceptions.h"

#include <QFile>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <QStringDecoder>
#include <QStringEncoder>

namespace plat {
namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF", 3);
const QByteArray kUtf16LEBom("\xFF\xFE", 2);
const QByteArray kUtf16BEBom("\xFE\xFF", 2);

// The bytes after the file's byte-order mark: a U+FEFF that follows it is a character of the
// text and stays.
QString decodeWith(QStringConverter::Encoding e, QByteArrayView bytes)
{
    // The mark has already been sliced off, so ConvertInitialBom keeps a U+FEFF at the start of
    // the rest as text instead of dropping it.
    QStringDecoder decoder(e, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

QByteArray encodeWith(QStringConverter::Encoding e, const QString& text)
{
    QStringEncoder encoder(e, QStringConverter::Flag::Stateless);
    return encoder.encode(text);
}

// Every line, the last one included, gets CR LF; an empty list gives an empty text.
QString joinLines(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines) {
        text += line;
        text += QStringLiteral("\r\n");
    }
    return text;
}

} // namespace

QStringList StringList::splitLines(const QString& text)
{
    QStringList result;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        result.append(text.mid(start, i - start));
        // CR directly followed by LF counts as one line end: "a\r\n\r\nb" gives "a", "", "b".
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // A final line end adds no empty line, and an empty text gives an empty list.
    if (start < n)
        result.append(text.mid(start));
    return result;
}

QStringList StringList::decode(const QByteArray& bytes, Encoding* encoding)
{
    return splitLines(decodeText(bytes, encoding));
}

StringList::Encoding StringList::markedEncoding(QByteArrayView bytes, qsizetype* markSize)
{
    const struct {
        const QByteArray& mark;
        Encoding encoding;
    } marks[] = {{kUtf8Bom, Encoding::Utf8}, {kUtf16LEBom, Encoding::Utf16LE}, {kUtf16BEBom, Encoding::Utf16BE}};
    for (const auto& m : marks)
        if (bytes.startsWith(m.mark)) {
            if (markSize)
                *markSize = m.mark.size();
            return m.encoding;
        }
    if (markSize)
        *markSize = 0;
    // No mark means the code-page encoding, with a mark length of 0.
    return Encoding::Ansi;
}

QString StringList::decodeText(const QByteArray& bytes, Encoding* encoding)
{
    qsizetype markSize = 0;
    const Encoding found = markedEncoding(bytes, &markSize);
    const QByteArrayView text = QByteArrayView(bytes).sliced(markSize);
    if (encoding)
        *encoding = found;
    switch (found) {
    case Encoding::Utf8:
        return decodeWith(QStringConverter::Utf8, text);
    case Encoding::Utf16LE:
        return decodeWith(QStringConverter::Utf16LE, text);
    case Encoding::Utf16BE:
        return decodeWith(QStringConverter::Utf16BE, text);
    case Encoding::Ansi:
        break;
    }
    // For the code-page encoding markSize is 0, so passing all of bytes decodes the same bytes as
    // text would.
    return fromAnsi(bytes.toStdString());
}

QByteArray StringList::encode(const QStringList& lines, Encoding encoding)
{
    const QString text = joinLines(lines);
    switch (encoding) {
    case Encoding::Utf8:
        return kUtf8Bom + encodeWith(QStringConverter::Utf8, text);
    case Encoding::Utf16LE:
        return kUtf16LEBom + encodeWith(QStringConverter::Utf16LE, text);
    case Encoding::Utf16BE:
        return kUtf16BEBom + encodeWith(QStringConverter::Utf16BE, text);
    case Encoding::Ansi:
        break;
    }
    // The code-page encoding is written without any mark.
    return QByteArray::fromStdString(toAnsi(text));
}

void StringList::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileOpenError("Cannot open file \"" + path.toStdString() + "\". " +
                            file.errorString().toStdString());
    // The detected encoding is stored, so a later save writes the file back in the same encoding.
    lines = decode(file.readAll(), &encoding);
}

void StringList::save(const QString& path) const
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw FileCreateError("Cannot create file \"" + path.toStdString() + "\". " +
                              file.errorString().toStdString());
    const QByteArray bytes = encode(lines, encoding);
    // The file has already been truncated at this point, so an error here leaves it partly
    // written.
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw FileCreateError("Cannot write file \"" + path.toStdString() + "\". " +
                              file.errorString().toStdString());
}

void StringList::saveOwnerOnly(const QString& path) const
{
    const QByteArray bytes = encode(lines, encoding);
    const std::string fail = "Cannot write file \"" + path.toStdString() + "\". ";
    // The temporary file goes in the target's own folder, so the rename stays within one file
    // system; mkstemp replaces the six X characters.
    QByteArray temp = QFile::encodeName(path) + ".XXXXXX";
    const int fd = ::mkstemp(temp.data()); // created with owner-only permissions
    if (fd < 0)
        throw FileCreateError(fail + std::strerror(errno));
    qsizetype done = 0;
    while (done < bytes.size()) {
        // Loops because write may take only part of the bytes; a call interrupted by a signal is
        // retried.
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        // A zero count or any other error ends the loop with done short of the size, which counts
        // as not written.
        if (n <= 0)
            break;
        done += n;
    }
    // fdatasync runs before the rename, so the new contents are on disk before they replace the
    // file.
    const bool written = done == bytes.size() && ::fdatasync(fd) == 0;
    // errno is saved before close can overwrite the error of the write or sync.
    const int error = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temp.constData(), QFile::encodeName(path).constData()) != 0) {
        // When writing and closing succeeded, the failure was the rename's, so the current errno
        // is reported; otherwise the saved one.
        const int why = written && closed ? errno : error;
        ::unlink(temp.constData());
        throw FileCreateError(fail + std::strerror(why));
    }
}

QString StringList::text() const
{
    return joinLines(lines);
}

void StringList::setText(const QString& text)
{
    lines = splitLines(text);
}

const QString& StringList::at(int index) const
{
    // Negative indexes are rejected too, and the message carries the index that was asked for.
    if (index < 0 || index >= lines.size())
        throw ListIndexError("List index out of bounds (" + std::to_string(index) + ")");
    return lines[index];
}

} // namespace plat

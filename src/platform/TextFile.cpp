/*
 * Wraps a stdio FILE opened in binary mode and does the CR LF translation itself, in write and in
 * getChar, so every reader sees single "\n" line ends. m_reading records the direction of the last
 * access, and switchTo makes the seek stdio needs between a write and a following read or the
 * reverse. Every open closes the file held before, and a moved-from object holds no file.
 */
#include "platform/TextFile.h"

#include <QFile>
#include <sys/stat.h>
#include <utility>

namespace plat {

TextFile::~TextFile()
{
    close();
}

TextFile::TextFile(TextFile&& other) noexcept
    : m_file(std::exchange(other.m_file, nullptr)), m_reading(other.m_reading)
{
}

TextFile& TextFile::operator=(TextFile&& other) noexcept
{
    if (this != &other) {
        close();
        m_file = std::exchange(other.m_file, nullptr);
        m_reading = other.m_reading;
    }
    return *this;
}

bool TextFile::open(const QString& path, Mode mode)
{
    close();
    // Binary modes keep stdio from translating line ends on its own; "a+" also allows reading.
    const char* how = mode == Mode::Read ? "rb" : mode == Mode::Write ? "wb" : "a+b";
    m_file = std::fopen(QFile::encodeName(path).constData(), how);
    // A freshly opened stream needs no seek before its first access in either direction.
    m_reading = false;
    return m_file != nullptr;
}

void TextFile::close()
{
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
}

bool TextFile::isUnlinked() const
{
    struct stat status {};
    return m_file && ::fstat(fileno(m_file), &status) == 0 && status.st_nlink == 0;
}

void TextFile::switchTo(bool reading)
{
    if (reading != m_reading)
        std::fseek(m_file, 0, SEEK_CUR);
    m_reading = reading;
}

bool TextFile::write(std::string_view text)
{
    if (!m_file)
        return false;
    switchTo(false);
    std::string out;
    out.reserve(text.size() + 8);
    for (char c : text) {
        // Each "\n" gets a CR before it, so a CR LF already in the text is stored as CR CR LF.
        if (c == '\n')
            out += '\r';
        out += c;
    }
    // Success only when every translated byte, the added CRs included, was written.
    return std::fwrite(out.data(), 1, out.size(), m_file) == out.size();
}

bool TextFile::flush()
{
    return m_file && std::fflush(m_file) == 0;
}

long TextFile::seekEnd()
{
    if (!m_file || std::fseek(m_file, 0, SEEK_END) != 0)
        return -1;
    return std::ftell(m_file);
}

int TextFile::getChar()
{
    switchTo(true);
    int c = std::getc(m_file);
    // A CR not followed by LF is kept, and the byte after it is pushed back for the next read; a
    // CR at the end of the file is returned alone.
    if (c == '\r') {
        const int next = std::getc(m_file);
        if (next == '\n')
            return '\n';
        if (next != EOF)
            std::ungetc(next, m_file);
    }
    return c;
}

bool TextFile::readPiece(std::string& piece, int bufferSize)
{
    piece.clear();
    if (!m_file || bufferSize < 2)
        return false;
    // At most bufferSize - 1 characters, as fgets keeps one byte for its terminator; e.g.
    // bufferSize 4 on "abcdef" yields "abc".
    while (int(piece.size()) < bufferSize - 1) {
        const int c = getChar();
        if (c == EOF)
            break;
        piece += char(c);
        if (c == '\n')
            break;
    }
    return !piece.empty();
}

bool TextFile::readLine(std::string& line)
{
    line.clear();
    if (!m_file)
        return false;
    int c = getChar();
    // Only a file already at its end gives false; a last line without "\n" is still returned with
    // true.
    if (c == EOF)
        return false;
    while (c != EOF && c != '\n') {
        line += char(c);
        c = getChar();
    }
    return true;
}

std::string TextFile::readAll()
{
    std::string all;
    if (!m_file)
        return all;
    for (int c = getChar(); c != EOF; c = getChar())
        all += char(c);
    return all;
}

} // namespace plat

#pragma once
// A file opened in text mode, as the C library does it on Windows: every "\n"
// written is stored as CR LF, and a CR LF read back is a single "\n". The bytes
// are written as given (8-bit text in the system code page; see CodePage.h).
//
// open() returns false when the file cannot be opened, as fopen does; nothing is
// thrown. The file is closed by close() or by the destructor.
#include <QString>
#include <cstdio>
#include <string>
#include <string_view>

namespace plat {

class TextFile {
public:
    enum class Mode {
        Read,   // "r": an existing file, from its start
        Write,  // "w": created or emptied
        Append, // "a+": created when missing; every write goes to the end
    };

    TextFile() = default;
    TextFile(const QString& path, Mode mode) { open(path, mode); }
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;
    TextFile(TextFile&& other) noexcept;
    TextFile& operator=(TextFile&& other) noexcept;

    bool open(const QString& path, Mode mode);
    bool isOpen() const { return m_file != nullptr; }
    void close();
    // The open file has no name left on disk (it or its folder was removed):
    // what is written to it can never be read.
    bool isUnlinked() const;

    // Writes text with every "\n" stored as CR LF. False when nothing could be
    // written or the file is not open.
    bool write(std::string_view text);
    bool flush();

    // Moves to the end and returns the position there, the file's size in bytes
    // (-1 when the file is not open).
    long seekEnd();

    // Reads like fgets with a buffer of bufferSize bytes: up to and including
    // the next "\n", at most bufferSize - 1 characters; CR LF is read as "\n".
    // False at the end of the file.
    bool readPiece(std::string& piece, int bufferSize);
    // Reads the next whole line without its line end. False at the end of the file.
    bool readLine(std::string& line);
    // The rest of the file, CR LF read as "\n".
    std::string readAll();

private:
    int getChar();
    void switchTo(bool reading);

    std::FILE* m_file = nullptr;
    bool m_reading = false; // last access was a read (stdio needs a seek between)
};

} // namespace plat

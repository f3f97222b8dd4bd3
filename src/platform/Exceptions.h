#pragma once
// The program's exception classes. Every error the program raises on purpose is a
// plat::Exception carrying a UTF-8 message; the application object catches them
// in one place: Abort silently, any other plat::Exception with an error box that
// shows message().
#include <exception>
#include <string>

namespace plat {

class Exception : public std::exception {
public:
    explicit Exception(std::string message);
    const std::string& message() const noexcept { return m_message; }
    const char* what() const noexcept override;

private:
    std::string m_message;
};

// A text that is not a valid number or date. Made from a pattern, it keeps the
// pattern ("'%1' is not a valid integer value") and the text, so that the message
// can be shown in the user's language.
class ConvertError : public Exception {
public:
    using Exception::Exception;
    ConvertError(std::string pattern, std::string text);

    const std::string& pattern() const noexcept { return m_pattern; }
    const std::string& text() const noexcept { return m_text; }

private:
    std::string m_pattern;
    std::string m_text;
};

// The silent exception: ends the current operation without any message.
class Abort : public Exception {
public:
    Abort();
};

// An index outside a list.
class ListIndexError : public Exception {
public:
    using Exception::Exception;
};

// A file that could not be opened for reading.
class FileOpenError : public Exception {
public:
    using Exception::Exception;
};

// A file that could not be created or opened for writing.
class FileCreateError : public Exception {
public:
    using Exception::Exception;
};

// A settings file that could not be written.
class IniWriteError : public Exception {
public:
    using Exception::Exception;
};

// Compressed data that could not be unpacked.
class DecompressError : public Exception {
public:
    using Exception::Exception;
};

} // namespace plat

/*
 * Builds the messages: a ConvertError's message is its pattern with the first "%1" replaced by the
 * text, and a pattern without "%1" is used unchanged.
 */
#include "platform/Exceptions.h"

#include <utility>

namespace plat {

Exception::Exception(std::string message) : m_message(std::move(message)) {}

const char* Exception::what() const noexcept
{
    return m_message.c_str();
}

namespace {

std::string withText(const std::string& pattern, const std::string& text)
{
    std::string message = pattern;
    const auto at = message.find("%1");
    if (at != std::string::npos)
        message.replace(at, 2, text);
    return message;
}

} // namespace

// The base is built first, so withText reads the parameters before they are moved.
ConvertError::ConvertError(std::string pattern, std::string text)
    : Exception(withText(pattern, text)), m_pattern(std::move(pattern)), m_text(std::move(text))
{
}

Abort::Abort() : Exception("Operation aborted") {}

} // namespace plat

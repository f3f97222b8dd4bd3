#include "platform/Exceptions.h"

#include <utility>

namespace plat {

Exception::Exception(std::string message) : m_message(std::move(message)) {}

const char* Exception::what() const noexcept
{
    return m_message.c_str();
}

Abort::Abort() : Exception("Operation aborted") {}

} // namespace plat

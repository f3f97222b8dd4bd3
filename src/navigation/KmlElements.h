#pragma once
// Finding KML elements by their exact tag texts. The tags are literals, so that comparing a
// candidate costs a few loads.
#include <cstddef>
#include <cstring>
#include <string_view>

namespace nav {

// The position of the first `tag` in text at or after `from`; npos when there is none.
template <std::size_t N>
std::size_t findKmlTag(std::string_view text, const char (&tag)[N], std::size_t from)
{
    constexpr std::size_t length = N - 1;
    static_assert(length > 0);
    if (from > text.size())
        return std::string_view::npos;
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    for (const char* p = begin + from; std::size_t(end - p) >= length; ++p) {
        p = static_cast<const char*>(std::memchr(p, tag[0], std::size_t(end - p) - length + 1));
        if (!p)
            break;
        if (std::memcmp(p, tag, length) == 0)
            return std::size_t(p - begin);
    }
    return std::string_view::npos;
}

// The text between the first `open` tag at or after `from` and the first `close` tag after it;
// `next` is set past the closing tag. False when either tag is missing.
template <std::size_t O, std::size_t C>
bool findKmlElement(std::string_view text, const char (&open)[O], const char (&close)[C], std::size_t from,
                    std::string_view& inner, std::size_t& next)
{
    const std::size_t b = findKmlTag(text, open, from);
    if (b == std::string_view::npos)
        return false;
    const std::size_t start = b + O - 1;
    const std::size_t e = findKmlTag(text, close, start);
    if (e == std::string_view::npos)
        return false;
    inner = text.substr(start, e - start);
    next = e + C - 1;
    return true;
}

} // namespace nav

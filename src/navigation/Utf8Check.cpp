// UTF-8 checked piece by piece: each piece up to its last complete sequence is checked at once,
// an unfinished sequence at its end together with the bytes that complete it.
#include "navigation/Utf8Check.h"

#include <QByteArrayView>
#include <algorithm>

namespace nav {

namespace {

// The bytes of the sequence a byte begins (1 for a continuation or a byte no sequence begins
// with: the check sees those as they are).
std::size_t sequenceLength(char first)
{
    const auto c = static_cast<unsigned char>(first);
    return c < 0xC0 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
}

// The length of bytes without a sequence left unfinished at its end.
std::size_t completeLength(std::string_view bytes)
{
    const std::size_t n = bytes.size();
    for (std::size_t back = 1; back <= std::min<std::size_t>(3, n); ++back) {
        const auto c = static_cast<unsigned char>(bytes[n - back]);
        if ((c & 0xC0) == 0x80)
            continue; // a continuation byte: its sequence began further back
        return sequenceLength(char(c)) > back ? n - back : n;
    }
    return n;
}

bool isValid(std::string_view bytes) { return QByteArrayView(bytes.data(), qsizetype(bytes.size())).isValidUtf8(); }

} // namespace

void Utf8Check::add(std::string_view bytes)
{
    if (!valid_)
        return;
    if (!unfinished_.empty()) {
        const std::size_t take = std::min(sequenceLength(unfinished_[0]) - unfinished_.size(), bytes.size());
        unfinished_.append(bytes.substr(0, take));
        bytes.remove_prefix(take);
        if (unfinished_.size() < sequenceLength(unfinished_[0]))
            return;
        valid_ = isValid(unfinished_);
        unfinished_.clear();
        if (!valid_)
            return;
    }
    const std::size_t complete = completeLength(bytes);
    valid_ = isValid(bytes.substr(0, complete));
    unfinished_.assign(bytes.substr(complete));
}

} // namespace nav

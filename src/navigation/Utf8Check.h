#pragma once
// Whether a text given a piece at a time is well-formed UTF-8, as Qt's UTF-8 decoder reads it
// (a malformed sequence would read as U+FFFD). Pieces may end inside a sequence.
#include <string>
#include <string_view>

namespace nav {

class Utf8Check {
public:
    // The next bytes of the text.
    void add(std::string_view bytes);
    // True when the bytes given so far are well-formed, a sequence left unfinished at the end
    // counting as malformed.
    bool valid() const { return valid_ && unfinished_.empty(); }

private:
    bool valid_ = true;
    std::string unfinished_; // the start of a sequence the next piece completes
};

} // namespace nav

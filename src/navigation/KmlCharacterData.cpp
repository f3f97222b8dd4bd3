// Decoding the character data of KML elements.
#include "navigation/KmlCharacterData.h"

#include "platform/CodePage.h"

#include <QChar>
#include <QString>
#include <utility>

namespace nav {

namespace {

// A numeric character reference's code point ("#65", "#x41"); 0 when it names none.
char32_t codePointOf(std::string_view ref)
{
    const bool hex = ref.size() > 1 && (ref[1] == 'x' || ref[1] == 'X');
    const std::string_view digits = ref.substr(hex ? 2 : 1);
    if (digits.empty() || digits.size() > 8)
        return 0;
    char32_t value = 0;
    for (char c : digits) {
        int d = -1;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        if (d < 0)
            return 0;
        value = value * (hex ? 16 : 10) + char32_t(d);
    }
    const bool valid = value != 0 && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
    return valid ? value : 0;
}

// The text of a reference without its "&" and ";"; empty when it is not one the reader knows.
std::string decodeReference(std::string_view ref)
{
    static constexpr std::pair<std::string_view, char> named[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& [name, c] : named)
        if (ref == name)
            return std::string(1, c);
    if (ref.empty() || ref[0] != '#')
        return {};
    const char32_t cp = codePointOf(ref);
    if (!cp)
        return {};
    // Built from UTF-16 units: the UTF-32 decoder would take a U+FEFF as a byte-order mark and drop it.
    const QChar units[] = {QChar(QChar::highSurrogate(cp)), QChar(QChar::lowSurrogate(cp)), QChar(char16_t(cp))};
    const bool pair = QChar::requiresSurrogates(cp);
    return plat::toAnsi(pair ? QString(units, 2) : QString(units + 2, 1));
}

bool isBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }

} // namespace

std::string_view trimKmlBlanks(std::string_view text)
{
    while (!text.empty() && isBlankOrControl(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlankOrControl(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string decodeKmlCharacterData(std::string_view text)
{
    static constexpr std::string_view cdataOpen = "<![CDATA[", cdataClose = "]]>";
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text.substr(i, cdataOpen.size()) == cdataOpen) {
            const size_t end = text.find(cdataClose, i + cdataOpen.size());
            const size_t stop = end == std::string_view::npos ? text.size() : end;
            out += text.substr(i + cdataOpen.size(), stop - i - cdataOpen.size());
            i = end == std::string_view::npos ? text.size() : end + cdataClose.size();
            continue;
        }
        if (text[i] == '&') {
            // Every reference the reader knows is shorter: the search for its ';' ends there.
            static constexpr size_t longest = 11;
            const size_t semi = text.substr(i + 1, longest + 1).find(';');
            if (semi != std::string_view::npos) {
                const std::string decoded = decodeReference(text.substr(i + 1, semi));
                if (!decoded.empty()) {
                    out += decoded;
                    i += semi + 2;
                    continue;
                }
            }
        }
        out += text[i++];
    }
    return out;
}

} // namespace nav

// KML file bytes to the reader's text. Most files are in the system code page already: their
// bytes are taken as they are; the others are decoded and encoded again.
#include "navigation/KmlText.h"

#include "platform/CodePage.h"
#include "platform/Locations.h"
#include "platform/StringList.h"

#include <QByteArrayView>
#include <algorithm>

std::optional<std::string_view> KmlTextAsWritten(const QByteArray& bytes)
{
    // A Windows code page reads every byte back as itself; UTF-8 does so when no sequence is
    // malformed (a malformed one reads as U+FFFD).
    using Encoding = plat::StringList::Encoding;
    qsizetype markSize = 0;
    const Encoding encoding = plat::StringList::markedEncoding(bytes, &markSize);
    const QByteArrayView text = QByteArrayView(bytes).sliced(markSize);
    const bool utf8CodePage = plat::Locations::get().codePage == plat::CodePage::Utf8;
    const bool asWritten = encoding == Encoding::Ansi
                               ? !utf8CodePage || text.isValidUtf8()
                               : encoding == Encoding::Utf8 && utf8CodePage && text.isValidUtf8();
    if (!asWritten)
        return std::nullopt;
    return std::string_view(text.data(), size_t(text.size()));
}

std::string KmlTextFromBytes(const QByteArray& bytes)
{
    // CR and LF are the same bytes in every code page and never part of another character, so
    // the line ends can be rewritten after the text is in the system code page.
    const auto asWritten = KmlTextAsWritten(bytes);
    const std::string decoded = asWritten ? std::string() : plat::toAnsi(plat::StringList::decodeText(bytes));
    const std::string_view text = asWritten ? *asWritten : std::string_view(decoded);
    std::string lines = KmlCrLfLineEnds(text);
    if (!text.empty() && text.back() != '\r' && text.back() != '\n')
        lines.append("\r\n"); // the last line is ended too
    return lines;
}

std::string KmlCrLfLineEnds(std::string_view text)
{
    const size_t n = text.size();
    std::string out;
    // Room for a CR LF at each line end and at the end: never grown while written.
    out.reserve(n + size_t(std::count(text.begin(), text.end(), '\n')) +
                size_t(std::count(text.begin(), text.end(), '\r')) + 2);
    size_t start = 0;
    for (size_t i = 0; i < n; ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n')
            continue;
        out.append(text.substr(start, i - start));
        out.append("\r\n");
        if (c == '\r' && i + 1 < n && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    out.append(text.substr(start));
    return out;
}

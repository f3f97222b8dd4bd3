#include "platform/CodePage.h"

#include <QList>
#include <QStringDecoder>

#include <array>
#include <cstdint>

namespace plat {

namespace {

using HighHalf = std::array<char16_t, 128>; // characters of the bytes 0x80..0xFF

// Bytes 0x80..0x9F of code page 1252; 0 marks an unassigned byte.
constexpr std::array<char16_t, 32> kCp1252Controls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

HighHalf makeCp1252()
{
    HighHalf t{};
    for (int i = 0; i < 128; ++i)
        t[i] = char16_t(0x80 + i); // 0xA0..0xFF equal Latin-1
    for (int i = 0; i < 32; ++i)
        if (kCp1252Controls[i] != 0)
            t[i] = kCp1252Controls[i];
    return t;
}

HighHalf makeCp1254()
{
    HighHalf t = makeCp1252();
    t[0x8E - 0x80] = 0x8E; // 1254 leaves these two unassigned
    t[0x9E - 0x80] = 0x9E;
    t[0xD0 - 0x80] = 0x011E; // G breve
    t[0xDD - 0x80] = 0x0130; // I with dot above
    t[0xDE - 0x80] = 0x015E; // S cedilla
    t[0xF0 - 0x80] = 0x011F; // g breve
    t[0xFD - 0x80] = 0x0131; // dotless i
    t[0xFE - 0x80] = 0x015F; // s cedilla
    return t;
}

const HighHalf& table(CodePage cp)
{
    static const HighHalf cp1252 = makeCp1252();
    static const HighHalf cp1254 = makeCp1254();
    return cp == CodePage::Cp1254 ? cp1254 : cp1252;
}

char encodeChar(const HighHalf& t, uint c)
{
    if (c < 0x80)
        return char(c);
    for (int i = 0; i < 128; ++i)
        if (t[i] == c)
            return char(0x80 + i);
    return '?';
}

} // namespace

std::string toAnsi(const QString& text, CodePage codePage)
{
    if (codePage == CodePage::Utf8)
        return text.toStdString();
    const HighHalf& t = table(codePage);
    std::string out;
    out.reserve(size_t(text.size()));
    for (uint c : text.toUcs4()) // a surrogate pair is one character, one '?'
        out.push_back(encodeChar(t, c));
    return out;
}

QString fromAnsi(const std::string& bytes, CodePage codePage)
{
    if (codePage == CodePage::Utf8) {
        // A leading U+FEFF is a character of the text like any other (a file's own byte-order
        // mark is the file reader's to drop), so that every text reads back as written.
        QStringDecoder decoder(QStringConverter::Utf8,
                               QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        return decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    }
    const HighHalf& t = table(codePage);
    QString out;
    out.reserve(qsizetype(bytes.size()));
    for (char b : bytes) {
        const auto u = std::uint8_t(b);
        out.append(QChar(u < 0x80 ? char16_t(u) : t[u - 0x80]));
    }
    return out;
}

std::string toAnsi(const QString& text)
{
    return toAnsi(text, Locations::get().codePage);
}

QString fromAnsi(const std::string& bytes)
{
    return fromAnsi(bytes, Locations::get().codePage);
}

} // namespace plat

// DXF text code pages.
#include "canvas/DxfTextCodec.h"

#include "canvas/DxfReader.h"
#include "platform/CodePage.h"

namespace {

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// "\U+XXXX" (four hexadecimal digits) as its character; a surrogate stays written out.
QString replaceUnicodeEscapes(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The test i + 6 < size ensures the backslash, "U", "+" and four digits all exist, so
        // "\U+0041" becomes "A".
        if (text[i] == '\\' && i + 6 < text.size() && text[i + 1] == 'U' && text[i + 2] == '+') {
            int value = 0;
            bool hex = true;
            for (int k = 3; k < 7 && hex; ++k) {
                const int d = hexDigit(text[i + k]);
                hex = d >= 0;
                // A non-hex digit stops the loop, and the escape is then copied as written.
                value = value * 16 + d;
            }
            // A surrogate value is not a character on its own, so such an escape stays as text.
            if (hex && !QChar::isSurrogate(char32_t(value))) {
                out += QChar(char16_t(value));
                i += 6;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// This compares as text, which agrees with the numbers because both sides have four digits:
// "AC1018" sorts before "1021", "AC1024" after.
bool isRelease2007OrLater(std::string_view version)
{
    // "AC1021" and on; the number after "AC" grows with each release.
    return version.size() == 6 && version.substr(0, 2) == "AC" && version.substr(2) >= "1021";
}

} // namespace

DxfTextCodec DxfCodecOfFile(DxfReader& reader)
{
    std::string version, codePage;
    reader.Rewind();
    if (reader.FindSection("HEADER")) {
        std::string variable;
        int code = 0;
        std::string_view value;
        // Code 9 names a header variable and the groups after it hold its value; the first code 0
        // (ENDSEC) ends the header. The code page is upper-cased, so "ansi_1252" also matches.
        while (reader.NextGroup(code, value) && code != 0) {
            if (code == 9)
                variable = std::string(value);
            else if (code == 1 && variable == "$ACADVER")
                version = std::string(value);
            else if (code == 3 && variable == "$DWGCODEPAGE")
                codePage = QString::fromLatin1(value.data(), qsizetype(value.size())).toUpper().toStdString();
        }
    }
    reader.Rewind();
    // Release 2007 and later is UTF-8 whatever $DWGCODEPAGE says.
    if (isRelease2007OrLater(version))
        return {};
    if (codePage == "ANSI_1252")
        return {false, plat::CodePage::Cp1252};
    if (codePage == "ANSI_1254")
        return {false, plat::CodePage::Cp1254};
    // A missing or unknown code page falls back to the program's own, decoded as UTF-8 when that
    // is it.
    const plat::CodePage own = plat::Locations::get().codePage;
    return {own == plat::CodePage::Utf8, own};
}

QString DecodeDxfText(std::string_view value, const DxfTextCodec& codec)
{
    const std::string bytes(value);
    const QString text = codec.Utf8 ? QString::fromUtf8(bytes.data(), qsizetype(bytes.size()))
                                    : plat::fromAnsi(bytes, codec.CodePage);
    return replaceUnicodeEscapes(text);
}

plat::CodePage DxfExportCodePage()
{
    // Every code page but 1252, UTF-8 included, gives 1254.
    return plat::Locations::get().codePage == plat::CodePage::Cp1252 ? plat::CodePage::Cp1252
                                                                       : plat::CodePage::Cp1254;
}

const char* DxfCodePageName(plat::CodePage codePage)
{
    // Any page but 1252 is named ANSI_1254, matching what DxfExportCodePage can return.
    return codePage == plat::CodePage::Cp1252 ? "ANSI_1252" : "ANSI_1254";
}

// Text files as line lists (byte-order marks, 8-bit code pages, line ends) and the code
// page conversions of 8-bit texts.
//
// Input: the bytes of a file.
//
// Checked: a list written in the encoding it was read in reads back to the same lines
// and encoding, in memory and through a file on disk; every byte of a Windows code page
// reads as one character and writes back as the same byte; a text written in a Windows
// code page reads back as itself, with '?' only for characters the code page lacks.
#include "FuzzSupport.h"
#include "platform/CodePage.h"
#include "platform/StringList.h"

#include <QString>
#include <QStringList>

#include <string>

namespace {

const char* name(plat::StringList::Encoding e)
{
    switch (e) {
    case plat::StringList::Encoding::Ansi: return "8-bit";
    case plat::StringList::Encoding::Utf8: return "UTF-8";
    case plat::StringList::Encoding::Utf16LE: return "UTF-16 LE";
    case plat::StringList::Encoding::Utf16BE: return "UTF-16 BE";
    }
    return "?";
}

void checkCodePage(const std::string& bytes, plat::CodePage cp)
{
    const QString text = plat::fromAnsi(bytes, cp);
    FUZZ_CHECK(text.size() == qsizetype(bytes.size()), "one character per byte");
    FUZZ_CHECK(plat::toAnsi(text, cp) == bytes, "the bytes do not write back");

    // The bytes taken as UTF-16 code units: any text at all.
    const QString any(reinterpret_cast<const QChar*>(bytes.data()), qsizetype(bytes.size() / 2));
    const std::string written = plat::toAnsi(any, cp);
    const QString back = plat::fromAnsi(written, cp);
    const QList<uint> original = any.toUcs4();
    FUZZ_CHECK(back.size() == original.size(), "one byte per character");
    for (qsizetype i = 0; i < back.size(); ++i)
        FUZZ_CHECK(back[i].unicode() == original[i] || back[i] == u'?', "a character changed into another");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startCoreApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const QByteArray raw = QByteArray::fromStdString(bytes);

    plat::StringList::Encoding encoding{};
    const QStringList lines = plat::StringList::decode(raw, &encoding);
    for (const QString& line : lines)
        FUZZ_CHECK(!line.contains(u'\r') && !line.contains(u'\n'), "a line holds a line end");

    const QByteArray encoded = plat::StringList::encode(lines, encoding);
    plat::StringList::Encoding again{};
    const QStringList back = plat::StringList::decode(encoded, &again);
    FUZZ_CHECK(again == encoding, std::string(name(encoding)) + " read back as " + name(again));
    FUZZ_CHECK(back == lines, std::string("the lines of a ") + name(encoding) + " text changed");

    plat::StringList list;
    list.setText(plat::StringList().text());
    FUZZ_CHECK(list.count() == 0, "an empty text has lines");
    list.lines = lines;
    list.setText(list.text());
    FUZZ_CHECK(list.lines == lines, "text() and setText() do not agree");

    const QString path = QString::fromStdString(fuzz::writeScratchFile("list.txt", bytes));
    plat::StringList file;
    file.load(path);
    FUZZ_CHECK(file.lines == lines && file.encoding == encoding, "the file reads unlike its bytes");
    file.save(path);
    plat::StringList reread;
    reread.load(path);
    FUZZ_CHECK(reread.lines == lines && reread.encoding == encoding, "the saved file reads back changed");

    checkCodePage(bytes, plat::CodePage::Cp1252);
    checkCodePage(bytes, plat::CodePage::Cp1254);
    const QString utf8 = plat::fromAnsi(bytes, plat::CodePage::Utf8);
    FUZZ_CHECK(plat::fromAnsi(plat::toAnsi(utf8, plat::CodePage::Utf8), plat::CodePage::Utf8) == utf8,
               "UTF-8 text changes when written and read again");
    return 0;
}

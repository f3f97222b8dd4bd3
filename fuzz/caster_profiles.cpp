// The caster profiles file ("profiles.txt" beside the program): loaded as the NTRIP
// settings window loads it, its names listed, a profile chosen, and a profile typed
// into the window's edits saved into it and read back.
//
// Input: the typed profile on the first line (server, port, user name, password,
// latitude and longitude separated by "|"; TABs and CRs are dropped, as a line edit's text is
// stored between TABs), then the file's bytes.
//
// Checked: one name per line holding a TAB, and each name's fields begin with that
// name; no fields past the last name; saving the typed profile replaces the line of
// its name or adds one, leaves every other line as it was, and the file read back
// lists the name and gives the typed fields at its place in the list.
#include "FuzzSupport.h"
#include "devices/CasterProfiles.h"
#include "platform/StringList.h"

#include <string>

namespace {

std::string text(const QString& s) { return s.toStdString(); }

int tabLines(const QStringList& lines)
{
    int n = 0;
    for (const QString& line : lines)
        n += line.contains('\t') ? 1 : 0;
    return n;
}

void checkNames(const QStringList& lines)
{
    const QStringList names = ntrip::profileNames(lines);
    FUZZ_CHECK(names.size() == tabLines(lines), "names: " + std::to_string(names.size()));
    for (int i = 0; i < int(names.size()); ++i) {
        const auto fields = ntrip::profileFields(lines, i);
        FUZZ_CHECK(fields && fields->size() >= 2 && fields->front() == names[i], text(names[i]));
        FUZZ_CHECK(!names[i].contains('\t'), text(names[i]));
    }
    FUZZ_CHECK(!ntrip::profileFields(lines, int(names.size())), "fields past the last name");
    FUZZ_CHECK(!ntrip::profileFields(lines, -1), "fields before the first name");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startCoreApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Input in(data, size);
    QStringList typed = QString::fromUtf8(in.line()).remove('\t').remove('\r').split('|');
    while (typed.size() < 6)
        typed << QString();
    const std::string_view bytes = in.rest();
    const QString path = QString::fromStdString(fuzz::writeScratchFile("profiles.txt", bytes));

    plat::StringList file;
    file.load(path);
    checkNames(file.lines);

    const ntrip::CasterProfile profile{typed[0], typed[1], typed[2], typed[3], typed[4], typed[5]};
    const QString name = ntrip::profileName(profile.server, profile.port, profile.username);
    const QString line = ntrip::profileLine(profile);
    const QStringList before = file.lines;
    const int known = int(ntrip::profileNames(before).indexOf(name));
    ntrip::storeProfile(file.lines, name, line);
    FUZZ_CHECK(file.lines.size() == before.size() + (known < 0 ? 1 : 0), text(name));
    int changed = 0;
    for (qsizetype i = 0; i < before.size(); ++i)
        changed += file.lines[i] != before[i] ? 1 : 0;
    FUZZ_CHECK(changed <= 1, "other profiles changed: " + std::to_string(changed));

    file.saveOwnerOnly(path);
    plat::StringList reread;
    reread.load(path);
    // An 8-bit (UTF-8) file whose first line begins with U+FEFF reads back as one with a
    // byte-order mark: the character is lost (a limit of 8-bit files, not of the profiles).
    const bool markFirst = file.encoding == plat::StringList::Encoding::Ansi && !file.lines.isEmpty() &&
                           file.lines.front().startsWith(QChar(0xFEFF));
    if (markFirst)
        return 0;
    FUZZ_CHECK(reread.lines == file.lines, "the saved file reads back otherwise");
    checkNames(reread.lines);
    const int at = int(ntrip::profileNames(reread.lines).indexOf(name));
    FUZZ_CHECK(at >= 0, text(name));
    const auto fields = ntrip::profileFields(reread.lines, at);
    const QStringList expected{name, profile.server, profile.port, profile.username,
                               profile.password, profile.latitude, profile.longitude};
    FUZZ_CHECK(fields && *fields == expected, text(line));
    return 0;
}

// The settings file: its bytes decoded into lines, the INI document of the lines, and
// the settings file object reading and writing the same bytes on disk.
//
// Input: two bytes choosing a section and a key among those the file has, then the
// file's bytes.
//
// Checked: the document gives back the lines it was parsed from; a value written into
// a section and key the file has, or into a new section, reads back, also after the
// document's lines are parsed again and after the settings file wrote itself to disk;
// no other value of the file changes; the file keeps its encoding.
#include "FuzzSupport.h"
#include "platform/IniDocument.h"
#include "platform/IniFile.h"
#include "platform/StringList.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kMaxSections = 8;
constexpr int kMaxKeys = 8;
const QString kWritten = QStringLiteral("fuzz value");
const QString kNewSection = QStringLiteral("Fuzz New Section");
const QString kNewKey = QStringLiteral("Fuzz Key");

struct Entry {
    QString section;
    QString key;
    QString value;
};

// The first few sections and keys of the document with their values.
std::vector<Entry> entries(const plat::IniDocument& doc)
{
    std::vector<Entry> out;
    const QStringList sections = doc.sections();
    for (qsizetype s = 0; s < sections.size() && s < kMaxSections; ++s) {
        const QStringList keys = doc.keys(sections[s]);
        for (qsizetype k = 0; k < keys.size() && k < kMaxKeys; ++k) {
            const std::optional<QString> v = doc.value(sections[s], keys[k]);
            FUZZ_CHECK(v.has_value(), (sections[s] + " / " + keys[k]).toStdString());
            out.push_back({sections[s], keys[k], *v});
        }
    }
    return out;
}

bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Every entry except the one written still has its value.
template <class Read> void checkOthersKept(const std::vector<Entry>& before, const Entry& written, Read read)
{
    for (const Entry& e : before) {
        if (same(plat::trimBlanks(e.section), plat::trimBlanks(written.section)) &&
            same(plat::trimBlanks(e.key), plat::trimBlanks(written.key)))
            continue;
        const std::optional<QString> now = read(e.section, e.key);
        FUZZ_CHECK(now && *now == e.value, (e.section + " / " + e.key + " = " + e.value).toStdString());
    }
}

void checkDocument(const plat::IniDocument& doc, const std::vector<Entry>& before, const Entry& target)
{
    plat::IniDocument changed = doc;
    changed.setValue(target.section, target.key, kWritten);
    FUZZ_CHECK(changed.value(target.section, target.key) == kWritten, (target.section + " / " + target.key).toStdString());
    const plat::IniDocument reparsed = plat::IniDocument::parse(changed.lines());
    FUZZ_CHECK(reparsed.value(target.section, target.key) == kWritten,
               (target.section + " / " + target.key).toStdString());
    checkOthersKept(before, target, [&](const QString& s, const QString& k) { return reparsed.value(s, k); });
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
    const uint8_t sectionPick = in.byte();
    const uint8_t keyPick = in.byte();
    const std::string_view body = in.rest();
    const QByteArray bytes(body.data(), qsizetype(body.size()));

    plat::StringList::Encoding encoding{};
    const QStringList lines = plat::StringList::decode(bytes, &encoding);
    const plat::IniDocument doc = plat::IniDocument::parse(lines);
    FUZZ_CHECK(doc.lines() == lines, "the document changed its lines");
    const std::vector<Entry> before = entries(doc);

    // An existing key when the file has one, else a new section.
    Entry target{kNewSection, kNewKey, kWritten};
    if (!before.empty()) {
        const Entry& pick = before[(size_t(sectionPick) * 256 + keyPick) % before.size()];
        target = {pick.section, pick.key, kWritten};
    }
    if (target.section != kNewSection || !doc.sectionExists(kNewSection))
        checkDocument(doc, before, target);

    // The same through the settings file on disk.
    const std::string path = fuzz::writeScratchFile("settings.ini", body);
    plat::IniFile file(QString::fromStdString(path));
    FUZZ_CHECK(file.readSections() == doc.sections(), "the file's sections differ from the document's");
    for (const Entry& e : before) {
        FUZZ_CHECK(file.readString(e.section, e.key, QString()) == e.value, e.key.toStdString());
        (void)file.readInteger(e.section, e.key, 0);
        (void)file.readFloat(e.section, e.key, 0);
        (void)file.readBool(e.section, e.key, false);
    }
    if (target.section == kNewSection && doc.sectionExists(kNewSection))
        return 0;
    file.writeString(target.section, target.key, kWritten);
    FUZZ_CHECK(file.readString(target.section, target.key, QString()) == kWritten, target.key.toStdString());
    checkOthersKept(before, target, [&](const QString& s, const QString& k) -> std::optional<QString> {
        if (!file.valueExists(s, k))
            return std::nullopt;
        return file.readString(s, k, QString());
    });
    // A fresh object reads the file from disk, in the encoding it was written in.
    const plat::IniFile again(QString::fromStdString(path));
    FUZZ_CHECK(again.readString(target.section, target.key, QString()) == kWritten, target.key.toStdString());
    plat::StringList written;
    written.load(QString::fromStdString(path));
    FUZZ_CHECK(written.encoding == encoding, "the settings file changed its encoding");
    return 0;
}

/*
 * Reads and writes the JSON language files. Reading strips a leading UTF-8 byte-order mark and
 * parses with QJsonDocument. Writing builds the text by hand, so member order, CR LF line ends and
 * the escapes are fixed. The result is committed through QSaveFile, so a failed write leaves the
 * old file in place.
 */
#include "app/LanguageFile.h"

#include "platform/CodePage.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {

const QByteArray Utf8Bom("\xEF\xBB\xBF");

void appendJsonString(QByteArray& out, const std::string& ansi)
{
    out += '"';
    const QByteArray utf8 = plat::fromAnsi(ansi).toUtf8();
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        // U+FEFF as an escape: Qt's JSON reader drops it, taken as a byte-order mark, from the
        // start of a string written as it is.
        if (QByteArrayView(utf8).sliced(i).startsWith(Utf8Bom)) {
            out += "\\ufeff";
            // The loop's ++i adds the last of the mark's three bytes, so i moves past the whole
            // mark.
            i += Utf8Bom.size() - 1;
            continue;
        }
        const char c = utf8[i];
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\f': out += "\\f"; break;
        case '\r': out += "\\r"; break;
        // Other bytes, including UTF-8 continuation bytes and other control characters, are copied
        // unchanged.
        default: out += c;
        }
    }
    out += '"';
}

} // namespace

void ReadLanguageFile(const QString& path, TextMap& map)
{
    map.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QByteArray bytes = file.readAll();
    // Only a mark at the very start is removed.
    if (bytes.startsWith(Utf8Bom))
        bytes.remove(0, Utf8Bom.size());
    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    // A parse error or a top-level array leaves the map empty, as cleared above.
    if (!doc.isObject())
        return;
    const QJsonObject object = doc.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.value().isString())
            map[plat::toAnsi(it.key())] = plat::toAnsi(it.value().toString());
    }
}

QByteArray LanguageFileBytes(const TextMap& map)
{
    QByteArray out = Utf8Bom;
    out += "{\r\n";
    // left counts the members still to write, so only the last one lacks the comma. With two
    // members, the first ends in ",\r\n" and the second in "\r\n".
    std::size_t left = map.size();
    for (const auto& [english, translation] : map) {
        out += "  ";
        appendJsonString(out, english);
        out += ": ";
        appendJsonString(out, translation);
        out += --left > 0 ? ",\r\n" : "\r\n";
    }
    out += "}\r\n";
    return out;
}

bool WriteLanguageFile(const QString& path, const TextMap& map)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = LanguageFileBytes(map);
    // A short write returns before commit, so QSaveFile discards its temporary file and the old
    // file stays.
    if (file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}

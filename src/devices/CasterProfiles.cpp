/*
 * Builds and reads the TAB-separated profile lines. profileName makes the key that starts each
 * line, and profileLine joins that key with the six fields. profileNames and profileFields both
 * skip lines without a TAB, so an index into the name list picks the same line's fields.
 * storeProfile finds a line by that key.
 */
#include "devices/CasterProfiles.h"

namespace ntrip {

namespace {
const QChar kTab('\t');
}

QString profileName(const QString& server, const QString& port, const QString& username)
{
    const QString address = server + ":" + port;
    // Example: server "host", port "2101" and user "u" give "u@host:2101"; an empty user gives
    // "host:2101".
    return username.isEmpty() ? address : username + "@" + address;
}

QString profileLine(const CasterProfile& p)
{
    return QStringList{profileName(p.server, p.port, p.username), p.server, p.port, p.username, p.password,
                       p.latitude, p.longitude}
        .join(kTab);
}

QStringList profileNames(const QStringList& lines)
{
    QStringList names;
    for (const QString& line : lines)
        if (line.contains(kTab))
            names << line.left(line.indexOf(kTab));
    return names;
}

std::optional<QStringList> profileFields(const QStringList& lines, int index)
{
    int k = 0;
    for (const QString& line : lines) {
        if (!line.contains(kTab))
            continue;
        if (k++ == index)
            return line.split(kTab, Qt::KeepEmptyParts);
    }
    return std::nullopt;
}

void storeProfile(QStringList& lines, const QString& name, const QString& line)
{
    const QString prefix = name + kTab;
    for (QString& existing : lines) {
        if (existing.startsWith(prefix)) {
            existing = line;
            return;
        }
    }
    lines << line;
}

} // namespace ntrip

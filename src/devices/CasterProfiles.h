#pragma once
// Caster profiles as the lines of "profiles.txt": seven fields separated by TAB
// (name, server, port, user name, password, latitude, longitude). A line without
// a TAB is not a profile. The name is "server:port", with "user@" in front when
// a user name is set; the mount point is not part of a profile.
#include <QString>
#include <QStringList>
#include <optional>

namespace ntrip {

struct CasterProfile {
    QString server, port, username, password, latitude, longitude;
};

QString profileName(const QString& server, const QString& port, const QString& username);
QString profileLine(const CasterProfile& profile);

// The names of the profile lines, in file order: each line's text before its first TAB.
QStringList profileNames(const QStringList& lines);

// The fields of the profile that gave the name at index (0 = the first profile
// line), empty fields kept; none when there is no such line.
std::optional<QStringList> profileFields(const QStringList& lines, int index);

// Replaces the first line that begins with the name and a TAB, or appends the
// line when there is none.
void storeProfile(QStringList& lines, const QString& name, const QString& line);

} // namespace ntrip

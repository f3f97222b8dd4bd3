#pragma once
// The day folders a test finds below its data root.
#include "support/TestDirs.h"

#include <QDir>
#include <QStringList>
#include <string>

namespace testsupport {

inline bool isDir(const std::string& path) { return QDir(QString::fromStdString(path)).exists(); }

// The folders below the data root, sorted, as "<day>" and "<day>/<sub>".
inline QStringList dataTree()
{
    QStringList found;
    const QDir root(QString::fromStdString(TestDirs::dataRoot()));
    for (const QString& day : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        found << day;
        for (const QString& sub : QDir(root.filePath(day)).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            found << day + "/" + sub;
    }
    return found;
}

} // namespace testsupport

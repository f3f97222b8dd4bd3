#pragma once
// Whole files as bytes, for tests that check what the program wrote byte for byte.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>
#include <string>

namespace testsupport {

// The file's bytes; "<missing>" when it cannot be read, so that a missing file
// never compares equal to an expected empty one.
inline QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

inline std::string readBytes(const std::string& path)
{
    return readBytes(QString::fromStdString(path)).toStdString();
}

// Writes the bytes as the whole file.
inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        ADD_FAILURE() << "cannot write " << path.toStdString();
        return;
    }
    f.write(bytes);
}

inline void writeBytes(const std::string& path, const std::string& bytes)
{
    writeBytes(QString::fromStdString(path), QByteArray::fromStdString(bytes));
}

} // namespace testsupport

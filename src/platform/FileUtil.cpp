/*
 * File and folder helpers over QFileInfo, QDir, QFile and QSaveFile, plus path splitting on '/'.
 * nameStart and extStart find where the name and its extension begin, and the extract and change
 * functions cut the path there, in both QString and std::string forms. The file-system functions
 * check existence first and report failure as false.
 */
#include "platform/FileUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>

namespace plat {
namespace {

QString joinPath(const QString& dir, const QString& name)
{
    // An empty dir gives the name alone; otherwise a single '/' joins the two parts.
    if (dir.isEmpty() || dir.endsWith(u'/'))
        return dir + name;
    return dir + u'/' + name;
}

// Where the name begins (just after the last '/') and where its extension
// begins (the last '.' of the name, or the end).
std::size_t nameStart(const QString& path)
{
    const auto slash = path.lastIndexOf(u'/');
    return slash < 0 ? 0 : std::size_t(slash + 1);
}

std::size_t nameStart(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

std::size_t extStart(const std::string& path)
{
    const auto dot = path.rfind('.');
    // A dot before the name belongs to a folder and is ignored: "d.x/file" has no extension,
    // "a/b.tar.gz" gives ".gz", and "a/.cfg" gives ".cfg".
    if (dot == std::string::npos || dot < nameStart(path))
        return path.size();
    return dot;
}

qsizetype extStart(const QString& path)
{
    const auto dot = path.lastIndexOf(u'.');
    if (dot < 0 || std::size_t(dot) < nameStart(path))
        return path.size();
    return dot;
}

} // namespace

bool fileExists(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

bool directoryExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

bool createDir(const QString& path)
{
    // An existing folder counts as success without calling mkdir.
    if (directoryExists(path))
        return true;
    return QDir().mkdir(path);
}

bool forceDirectories(const QString& path)
{
    if (path.isEmpty())
        return false;
    return QDir().mkpath(path);
}

bool deleteFile(const QString& path)
{
    return fileExists(path) && QFile::remove(path);
}

bool renameFile(const QString& from, const QString& to)
{
    if (!fileExists(from))
        return false;
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool copyFile(const QString& from, const QString& to)
{
    QFile source(from);
    if (!fileExists(from) || !source.open(QIODevice::ReadOnly))
        return false;
    // QSaveFile writes to a temporary file that commit puts in place. Returning without commit,
    // after cancelWriting on a read error or a short write, discards the temporary file, so the
    // old target stays.
    QSaveFile target(to);
    if (!target.open(QIODevice::WriteOnly))
        return false;
    char buffer[65536];
    for (;;) {
        const qint64 n = source.read(buffer, sizeof buffer);
        if (n < 0) {
            target.cancelWriting();
            return false;
        }
        if (n == 0)
            break;
        if (target.write(buffer, n) != n) {
            target.cancelWriting();
            return false;
        }
    }
    return target.commit();
}

QDateTime fileAge(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() || info.isDir())
        return {};
    return info.lastModified();
}

QString findFileNoCase(const QString& dir, const QString& name)
{
    const QString exact = joinPath(dir, name);
    // QFileInfo::exists is also true for a folder, so an exact folder match is returned too.
    if (QFileInfo::exists(exact))
        return exact;
    const QStringList entries =
        QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                            QDir::Name);
    // The list is sorted by name, so when several entries differ only in case, the first one in
    // that order wins.
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return joinPath(dir, entry);
    return {};
}

QString writePathNoCase(const QString& dir, const QString& name)
{
    const QString found = findFileNoCase(dir, name);
    return found.isEmpty() ? joinPath(dir, name) : found;
}

QStringList findFiles(const QString& dir, const QString& pattern)
{
    QDir folder(dir);
    folder.setNameFilters({pattern});
    folder.setFilter(QDir::Files | QDir::Hidden | QDir::System);
    // Returns bare names, not paths; QDir::Files leaves out subfolders.
    folder.setSorting(QDir::Name | QDir::IgnoreCase);
    return folder.entryList();
}

bool emptyFolder(const QString& dir)
{
    if (!directoryExists(dir))
        return false;
    bool all = true;
    const QDir root(dir);
    const auto files = QDir::Files | QDir::Hidden | QDir::System;
    for (const QString& f : root.entryList(files))
        all = QFile::remove(root.filePath(f)) && all;
    for (const QString& sub : root.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        QDir folder(root.filePath(sub));
        for (const QString& f : folder.entryList(files))
            all = QFile::remove(folder.filePath(f)) && all;
        // rmdir fails on a subfolder that still holds a folder or a file that could not be
        // removed, and the result then becomes false.
        all = root.rmdir(sub) && all;
    }
    return all;
}

QString extractFilePath(const QString& path)
{
    // Keeps the trailing '/': "a/b.txt" gives "a/", its name is "b.txt" and its extension ".txt".
    return path.left(qsizetype(nameStart(path)));
}

QString extractFileName(const QString& path)
{
    return path.mid(qsizetype(nameStart(path)));
}

QString extractFileExt(const QString& path)
{
    return path.mid(extStart(path));
}

QString changeFileExt(const QString& path, const QString& ext)
{
    // "a/b.txt" with ".bak" gives "a/b.bak"; a name without an extension just gets ext appended.
    return path.left(extStart(path)) + ext;
}

std::string extractFilePath(const std::string& path)
{
    return path.substr(0, nameStart(path));
}

std::string extractFileName(const std::string& path)
{
    return path.substr(nameStart(path));
}

std::string extractFileExt(const std::string& path)
{
    return path.substr(extStart(path));
}

std::string changeFileExt(const std::string& path, const std::string& ext)
{
    return path.substr(0, extStart(path)) + ext;
}

} // namespace plat

#pragma once
// File and folder functions of the program. Paths are QString
// (UTF-8 on disk); an 8-bit path text of the program becomes one with
// plat::fromAnsi. Functions that change the file system return false on failure
// and throw nothing.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <string>

namespace plat {

// True for an existing file that is not a folder.
bool fileExists(const QString& path);
bool directoryExists(const QString& path);

// Creates the folder; its parent must exist. True when it exists afterwards.
bool createDir(const QString& path);
// Creates the folder with every missing parent. True when it exists afterwards.
bool forceDirectories(const QString& path);

// Deletes a file (not a folder).
bool deleteFile(const QString& path);
// Renames or moves a file, replacing an existing file of the new name.
bool renameFile(const QString& from, const QString& to);
// Copies a file, replacing an existing file of the target name. The target is
// written under a temporary name first, so a failed copy leaves it as it was.
bool copyFile(const QString& from, const QString& to);

// The last-modification date and time (local time) of a file; invalid when the
// file does not exist.
QDateTime fileAge(const QString& path);

// The path of the entry in dir whose name equals name without regard to case
// (an exact match first); empty when there is none.
QString findFileNoCase(const QString& dir, const QString& name);
// The path to write the file name in dir under: an existing entry whose name
// differs only in case, else dir + name. So one case-variant is kept.
QString writePathNoCase(const QString& dir, const QString& name);

// Names of the files in dir that match pattern ("*.json"; without regard to
// case), in name order without regard to case.
QStringList findFiles(const QString& dir, const QString& pattern);

// Deletes every file in dir and in each of its first-level subfolders, and
// removes those subfolders (a subfolder that still holds a folder stays).
// True when everything could be deleted.
bool emptyFolder(const QString& dir);

// Parts of a path ('/' is the separator):
// the folder with its trailing '/', the name, the extension from the last '.'
// of the name (with the '.'; "" when the name has none).
QString extractFilePath(const QString& path);
QString extractFileName(const QString& path);
QString extractFileExt(const QString& path);
// The path with its extension replaced by ext ("" removes it).
QString changeFileExt(const QString& path, const QString& ext);

std::string extractFilePath(const std::string& path);
std::string extractFileName(const std::string& path);
std::string extractFileExt(const std::string& path);
std::string changeFileExt(const std::string& path, const std::string& ext);

} // namespace plat

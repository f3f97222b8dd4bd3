#pragma once
// The JSON language files: one JSON object whose member names are English texts and
// whose string values are their translations. Texts in the maps are 8-bit texts in
// the system code page; the file is UTF-8.
#include <QByteArray>
#include <QString>
#include <map>
#include <string>

using TextMap = std::map<std::string, std::string>;

// Empties the map, then fills it from the file when it exists and holds a JSON
// object (a leading UTF-8 byte-order mark is skipped; of two equal names the last
// wins; members whose value is not a string are left out). Characters the system
// code page cannot hold are lost. Read and parse errors leave the map empty.
void ReadLanguageFile(const QString& path, TextMap& map);

// The file's bytes for a map: the UTF-8 byte-order mark, "{", one line per member
// in the map's order ("  \"name\": \"value\"" and a comma unless last), "}", each
// line ended by CR LF. Inside the quotes the quotation mark, backslash, backspace,
// tab, line feed, form feed and carriage return are escaped, and U+FEFF is written as
// \ufeff; every other character is written as it is (the reader accepts other control
// characters unescaped).
QByteArray LanguageFileBytes(const TextMap& map);

// Writes the map to the file; false when the file could not be written (the old
// file is then unchanged).
bool WriteLanguageFile(const QString& path, const TextMap& map);

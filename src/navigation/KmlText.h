#pragma once
// The text of a KML file's bytes, as the reader searches it.
#include <QByteArray>
#include <optional>
#include <string>
#include <string_view>

// The bytes after the byte-order mark when they already are the text in the system code page,
// line ends as written; nothing when they must be decoded.
std::optional<std::string_view> KmlTextAsWritten(const QByteArray& bytes);

// A byte-order mark selects UTF-8 or UTF-16, otherwise the bytes are 8-bit text in the system
// code page; lines are joined with CR LF; the result is in the system code page.
std::string KmlTextFromBytes(const QByteArray& bytes);

// The text with each line end (CR, LF or CR LF) written CR LF.
std::string KmlCrLfLineEnds(std::string_view text);

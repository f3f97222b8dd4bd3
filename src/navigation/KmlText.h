#pragma once
// The text of a KML file's bytes, as the reader searches it.
#include <QByteArray>
#include <string>

// A byte-order mark selects UTF-8 or UTF-16, otherwise the bytes are 8-bit text in the system
// code page; lines are joined with CR LF; the result is in the system code page.
std::string KmlTextFromBytes(const QByteArray& bytes);

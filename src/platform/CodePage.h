#pragma once
// 8-bit texts in the system code page. The system code page is UTF-8 unless
// OVX_CODEPAGE chooses the Windows code page 1252 or 1254 (see Locations), so that
// files can be exchanged with Windows installations. In 1252/1254 a character the
// code page cannot hold is written as '?'. Byte values a Windows code page leaves
// unassigned read as the control character of the same value and write back
// unchanged.
#include "platform/Locations.h"

#include <QString>
#include <string>

namespace plat {

// In the system code page (Locations::get().codePage).
std::string toAnsi(const QString& text);
QString fromAnsi(const std::string& bytes);

// In an explicit code page. Every character survives a round trip the code page can hold,
// a leading U+FEFF of UTF-8 included.
std::string toAnsi(const QString& text, CodePage codePage);
QString fromAnsi(const std::string& bytes, CodePage codePage);

} // namespace plat

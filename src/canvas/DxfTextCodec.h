#pragma once
// The code pages of DXF texts. Files before release 2007 hold their texts in the 8-bit code
// page their header names ($DWGCODEPAGE, "ANSI_1252" ...); from release 2007 ($ACADVER
// "AC1021") on, texts are UTF-8. Either may write a character as the escape "\U+XXXX".
#include "platform/Locations.h"

#include <QString>
#include <string>
#include <string_view>

class DxfReader;

// How the texts of one file are decoded.
struct DxfTextCodec {
    bool Utf8 = true;
    plat::CodePage CodePage = plat::CodePage::Utf8; // when not UTF-8
};

// The codec of a file by its header: UTF-8 for release 2007 and later; else the code page
// $DWGCODEPAGE names when it is one the program has (ANSI_1252, ANSI_1254); else the program's
// own code page. Reads the HEADER section from the reader's start.
DxfTextCodec DxfCodecOfFile(DxfReader& reader);

// A text value of the file as characters, its "\U+XXXX" escapes replaced.
QString DecodeDxfText(std::string_view value, const DxfTextCodec& codec);

// The code page of the release-12 export: Windows 1252 when the program's code page is 1252,
// else Windows 1254; and its header name.
plat::CodePage DxfExportCodePage();
const char* DxfCodePageName(plat::CodePage codePage);

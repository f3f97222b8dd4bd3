// KMZ archives: the KML document found in a zip archive read in memory, or the file
// read as KML text when it is no zip archive.
//
// Input: the bytes of a ".kmz" file.
//
// Checked: the placemark properties of every KML read (see KmlChecks.h); a file that
// is no zip archive reads as the same bytes in a ".kml" file do.
#include "FuzzSupport.h"
#include "KmlChecks.h"
#include "navigation/KmlReader.h"

#include <QString>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startCoreApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    KmlReader archive;
    archive.Converter = fuzz::fakeGrid;
    const bool ok = archive.LoadFile(QString::fromStdString(fuzz::writeScratchFile("places.kmz", bytes)));
    fuzz::checkPlacemarks(archive, ok);

    const bool isZip = bytes.substr(0, 4) == std::string_view("PK\x03\x04", 4) ||
                       bytes.substr(0, 4) == std::string_view("PK\x05\x06", 4);
    if (!isZip) {
        KmlReader text;
        const bool textOk = text.LoadFile(QString::fromStdString(fuzz::writeScratchFile("places.kml", bytes)));
        FUZZ_CHECK(textOk == ok && fuzz::names(text) == fuzz::names(archive), "a plain .kmz file reads unlike .kml");
    }
    return 0;
}

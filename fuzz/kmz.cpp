// KMZ archives: the KML document found in a zip archive read in memory, or the file
// read as KML text when it is no zip archive.
//
// Input: the bytes of a ".kmz" file.
//
// Checked: the placemark properties of every KML read (see KmlChecks.h); a file that
// is no zip archive reads as the same bytes in a ".kml" file do; with a low ceiling on
// the unpacked document, the file reads the same or is refused as too large.
#include "FuzzSupport.h"
#include "KmlChecks.h"
#include "navigation/KmlReader.h"

#include <QString>

namespace {

constexpr std::size_t kLowCeiling = 4096;

} // namespace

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

    // Under a low ceiling on the unpacked KML the archive either reads the same or is
    // refused as too large, with nothing read.
    KmlReader tight;
    tight.Converter = fuzz::fakeGrid;
    tight.MaxKmlEntryBytes = kLowCeiling;
    const bool tightOk = tight.LoadFile(QString::fromStdString(fuzz::scratchDir() + "places.kmz"));
    if (tight.LastError.rfind("KML file too large", 0) == 0)
        FUZZ_CHECK(!tightOk && tight.Placemarks.empty(), "an archive refused as too large still gave placemarks");
    else
        FUZZ_CHECK(tightOk == ok && fuzz::names(tight) == fuzz::names(archive), "a low ceiling changed what was read");

    const bool isZip = bytes.substr(0, 4) == std::string_view("PK\x03\x04", 4) ||
                       bytes.substr(0, 4) == std::string_view("PK\x05\x06", 4);
    if (!isZip) {
        KmlReader text;
        const bool textOk = text.LoadFile(QString::fromStdString(fuzz::writeScratchFile("places.kml", bytes)));
        FUZZ_CHECK(textOk == ok && fuzz::names(text) == fuzz::names(archive), "a plain .kmz file reads unlike .kml");
    }
    return 0;
}

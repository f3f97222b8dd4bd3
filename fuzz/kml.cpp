// KML files: placemarks with their points, line strings and polygons found in the text,
// and the file's bytes decoded (byte-order marks, code page) on the way.
//
// Input: the bytes of a KML file.
//
// Checked: a read succeeds exactly when it kept a placemark; kept placemarks have
// geometries, geometries have points, names are trimmed, no point lies at 0, 0, every
// point went through the converter, and Reproject gives the same grid positions; the
// file read from disk gives the placemarks of its decoded text.
#include "FuzzSupport.h"
#include "KmlChecks.h"
#include "navigation/KmlReader.h"

#include <QByteArray>
#include <QString>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startCoreApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    KmlReader text;
    text.Converter = fuzz::fakeGrid;
    const bool ok = text.ParseKml(bytes);
    fuzz::checkPlacemarks(text, ok);
    text.Reproject();
    fuzz::checkPlacemarks(text, ok);

    KmlReader file;
    file.Converter = fuzz::fakeGrid;
    const QString path = QString::fromStdString(fuzz::writeScratchFile("places.kml", bytes));
    const bool fileOk = file.LoadFile(path);
    fuzz::checkPlacemarks(file, fileOk);

    KmlReader decoded;
    const bool decodedOk = decoded.ParseKml(KmlTextFromBytes(QByteArray(bytes.data(), qsizetype(bytes.size()))));
    FUZZ_CHECK(decodedOk == fileOk && fuzz::names(decoded) == fuzz::names(file), "the file reads unlike its text");
    return 0;
}

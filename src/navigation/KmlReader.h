#pragma once
// Reads the placemarks of a KML file, or of the KML document inside a KMZ archive, with their
// point, line-string and polygon geometries in geographic coordinates, and gives every point a
// grid position through a converter the caller supplies.
//
// The reader does not parse XML: it finds elements by their exact tag texts ("<Placemark>",
// "<name>", "<Point>", "<LineString>", "<Polygon>", "<coordinates>"), so tags written with
// attributes or a namespace prefix are not found. All searches move forward through the text,
// so reading takes time in proportion to the file's size. A file whose bytes already are its
// text in the system code page is read a piece at a time rather than held whole.
//
// Texts are 8-bit, in the system code page (platform/CodePage.h).
#include "navigation/KmlText.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QFile;

struct KmlPoint {
    double Lat = 0;  // degrees, as written in the file
    double Lon = 0;  // degrees
    double Alt = 0;  // metres
    double Easting = 0;  // grid position; 0 until a converter has run
    double Northing = 0;
};

enum KmlGeometryKind : int { kmlPoint = 0, kmlLineString = 1, kmlPolygon = 2 };

struct KmlGeometry {
    int Kind = kmlPoint; // a KmlGeometryKind
    std::vector<KmlPoint> Points; // never empty
};

struct KmlPlacemark {
    // Trimmed, with the XML entities (&amp; &lt; &gt; &quot; &apos;) and numeric character
    // references decoded and CDATA sections taken as they are; empty when the placemark has none.
    std::string Name;
    std::vector<KmlGeometry> Geometries; // never empty for a kept placemark
};

// Fills easting and northing for a latitude and longitude in degrees.
using KmlConverter = void (*)(void* userData, double lat, double lon, double& easting, double& northing);

// The largest KML document a KMZ archive may unpack to: far beyond any survey's placemarks, and
// a bound on what a small archive of highly compressible text can make the reader hold.
inline constexpr std::size_t kMaxKmlEntryBytes = std::size_t(256) << 20;

class KmlReader {
public:
    // The ceiling of the KML entry of a KMZ archive; an entry that unpacks to more is not read
    // ("KML file too large").
    std::size_t MaxKmlEntryBytes = kMaxKmlEntryBytes;
    // How much of a KML file is read at a time when its bytes need no decoding, and about how
    // much of its placemarks' text a thread reads at a time.
    std::size_t ReadPieceBytes = std::size_t(256) << 10;
    // How many threads read the placemarks, and with them run the converter: above one the
    // converter is called from several threads at once and must be safe to call so.
    unsigned Threads = 1;

    // Set by the caller before loading; the user data is passed to the converter as given.
    KmlConverter Converter = nullptr;
    void* UserData = nullptr;

    std::vector<KmlPlacemark> Placemarks;
    // Why the last load failed; empty when it did not, or when the file held no usable placemark.
    std::string LastError;

    // Reads a KML file, or a KMZ archive (by its extension ".kmz"). True when at least one
    // placemark was read. A ".kmz" file that is not a zip archive is read as KML text.
    bool LoadFile(const QString& path);
    // Runs the converter on every point of every placemark (nothing without a converter).
    void Reproject();
    // Copies of all points of the point geometries, in placemark, geometry and point order.
    std::vector<KmlPoint> GetPoints() const;
    // For each line string and polygon with at least two points, a copy of its points.
    std::vector<std::vector<KmlPoint>> GetLines() const;

    // Reads the placemarks of a KML text, each of its line ends (CR, LF or CR LF) read as CR LF;
    // true when at least one was kept.
    bool ParseKml(std::string_view text);

private:
    // Reads the placemarks of a file whose bytes are its text as they stand, a piece at a time;
    // false, with nothing read, when the text must be decoded first or the file fails to read.
    bool ReadPieces(QFile& file);
    // Reads the placemarks of a KML file's bytes held in memory; `archive` for the document of a
    // KMZ archive.
    bool ParseBytes(const QByteArray& bytes, bool archive);
    // The bytes of the archive's KML document, read in memory; false on failure (LastError set).
    bool ExtractKmz(const QByteArray& archive, QByteArray& kml);
    // ParsePlacemark for the threads that read the elements.
    std::function<void(std::string_view, std::vector<KmlPoint>&, std::vector<KmlPlacemark>&)> ReadElement() const;
    // Adds the placemark of an element's inner text to `into` when it has a geometry.
    void ParsePlacemark(std::string_view body, std::vector<KmlPoint>& points, std::vector<KmlPlacemark>& into) const;
    // `points` is room the geometries' points are read into first.
    void ParseGeometries(std::string_view placemark, KmlPlacemark& into, std::vector<KmlPoint>& points) const;
};

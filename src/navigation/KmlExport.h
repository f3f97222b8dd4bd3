#pragma once
// The program's KML 2.2 export of the main map: the shapes in drawing order, the soundings and
// the vessel as placemarks in WGS 84, with fixed track and icon styles. Building the document is
// pure logic over plain values; the grid-to-geographic conversion is the caller's.
//
// Texts are UTF-8.
#include <QString>

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

struct TKmlGridPoint {
    double X = 0; // easting (m)
    double Y = 0; // northing (m)
};

// One shape of the map as the export sees it.
struct TKmlShape {
    int Type = 0;      // the map's shape kind: 17 point, 11 text, 3 line, any other a vertex shape
    std::string Layer; // the name of the shape's layer
    // Point and text: the position; line: both ends; other kinds: the vertices, empty for
    // shapes without a vertex list (rectangles, circles, ellipses, arc shapes).
    std::vector<TKmlGridPoint> Points;
    std::string Text; // text shapes
};

struct TKmlSounding {
    double X = 0;
    double Y = 0;
    double Depth = 0; // metres
};

struct TKmlExportInput {
    std::string FileName; // the file's name with its extension, without folder
    std::vector<TKmlShape> Shapes;
    std::vector<TKmlSounding> Soundings;
    double VesselEasting = 0; // exactly (0, 0): no vessel placemark
    double VesselNorthing = 0;
};

// Grid easting and northing to latitude and longitude in degrees; false when it cannot.
using TKmlGridToGeographic = std::function<bool(double easting, double northing, double& lat, double& lon)>;

struct TKmlDocument {
    bool Converted = true;          // false: a position could not be converted (no lines then)
    std::vector<std::string> Lines; // the document's lines, without line ends
    int Tracks = 0;                 // points, lines and vertex shapes written
    int DepthPoints = 0;            // soundings written
};

// Layers whose shapes are never exported.
inline constexpr const char* kKmlVesselLayer = "~~Varnek Vessel";
inline constexpr const char* kKmlGridLayer = "Varnek Grid";

// The document of the input. Its positions are converted first, by `threads` threads at once
// when more than one is given (the conversion must then allow calls from several threads);
// `converted`, when given, counts the positions converted so far and may be read by any
// thread meanwhile.
TKmlDocument BuildKmlDocument(const TKmlExportInput& input, const TKmlGridToGeographic& toGeographic,
                              unsigned threads = 1, std::atomic<std::size_t>* converted = nullptr);
// The number of positions BuildKmlDocument converts for the input.
std::size_t KmlPositionCount(const TKmlExportInput& input);

// The text as XML character data: "&", "<" and ">" as entities.
std::string KmlEscape(const std::string& text);

// The file's bytes: a UTF-8 byte-order mark, then every line ended by CR LF.
std::string KmlFileBytes(const std::vector<std::string>& lines);

// Writes the bytes to a temporary file beside the target and renames it over the target, so a
// failed write keeps an earlier file of that name. False, with the reason, on failure.
bool WriteKmlFile(const QString& path, const std::string& bytes, QString& error);
// Writes a KMZ archive holding the bytes as "doc.kml", replacing the target the same way.
bool WriteKmzFile(const QString& path, const std::string& bytes, QString& error);

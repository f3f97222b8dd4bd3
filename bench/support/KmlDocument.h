#pragma once
// KML documents of many placemarks for the benchmarks, on a 1000-column grid off 40.9 N 29 E.
#include <cstdio>
#include <string>

namespace benchsupport {

namespace detail {

inline std::string kmlHead()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n<Document>\n";
}

inline std::string kmlTail() { return "</Document>\n</kml>\n"; }

inline double longitudeOf(int i) { return 29.0 + (i % 1000) * 1e-4; }
inline double latitudeOf(int i) { return 40.9 + (i / 1000) * 1e-4; }

} // namespace detail

// Every other placemark a point, the others a line of three points.
inline std::string kmlDocument(int placemarks)
{
    std::string text = detail::kmlHead();
    char buf[512];
    for (int i = 0; i < placemarks; ++i) {
        const double lon = detail::longitudeOf(i), lat = detail::latitudeOf(i);
        if (i % 2 == 0)
            std::snprintf(buf, sizeof buf,
                          "  <Placemark>\n    <name>Sounding %d</name>\n    <Point>\n      <coordinates>%.7f,%.7f,0"
                          "</coordinates>\n    </Point>\n  </Placemark>\n",
                          i, lon, lat);
        else
            std::snprintf(buf, sizeof buf,
                          "  <Placemark>\n    <name>Line %d</name>\n    <LineString>\n      <coordinates>\n"
                          "        %.7f,%.7f,0 %.7f,%.7f,0 %.7f,%.7f,0\n      </coordinates>\n    </LineString>\n"
                          "  </Placemark>\n",
                          i, lon, lat, lon + 1e-5, lat, lon + 2e-5, lat + 1e-5);
        text += buf;
    }
    return text + detail::kmlTail();
}

// Named points only, as a survey's marks or a chart's soundings exported from a GIS.
inline std::string kmlNamedPoints(int placemarks)
{
    std::string text = detail::kmlHead();
    char buf[256];
    for (int i = 0; i < placemarks; ++i) {
        std::snprintf(buf, sizeof buf,
                      "  <Placemark>\n    <name>Sounding %d</name>\n    <Point>\n      <coordinates>%.7f,%.7f,0"
                      "</coordinates>\n    </Point>\n  </Placemark>\n",
                      i, detail::longitudeOf(i), detail::latitudeOf(i));
        text += buf;
    }
    return text + detail::kmlTail();
}

} // namespace benchsupport

#pragma once
// A KML document of many placemarks for the benchmarks: every other one a point,
// the others a line of three points, on a 1000-column grid off 40.9 N 29 E.
#include <cstdio>
#include <string>

namespace benchsupport {

inline std::string kmlDocument(int placemarks)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n"
                       "<Document>\n";
    char buf[512];
    for (int i = 0; i < placemarks; ++i) {
        const double lon = 29.0 + (i % 1000) * 1e-4, lat = 40.9 + (i / 1000) * 1e-4;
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
    return text + "</Document>\n</kml>\n";
}

} // namespace benchsupport

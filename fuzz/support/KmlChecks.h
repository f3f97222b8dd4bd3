#pragma once
// The properties every KML read must have, shared by the KML and the KMZ target.
#include "FuzzSupport.h"
#include "navigation/KmlReader.h"

#include <string>

namespace fuzz {

// The converter the targets install: a grid position anyone can recompute.
inline void fakeGrid(void*, double lat, double lon, double& easting, double& northing)
{
    easting = lon * 2;
    northing = lat * 3;
}

// The reader's placemarks after a read that returned ok.
inline void checkPlacemarks(const KmlReader& reader, bool ok)
{
    FUZZ_CHECK(ok == !reader.Placemarks.empty(), "the result does not match the placemarks read");
    if (ok)
        FUZZ_CHECK(reader.LastError.empty(), reader.LastError);
    size_t pointCount = 0;
    for (const KmlPlacemark& p : reader.Placemarks) {
        FUZZ_CHECK(!p.Geometries.empty(), "a placemark without geometry was kept");
        if (!p.Name.empty()) {
            FUZZ_CHECK(static_cast<unsigned char>(p.Name.front()) > ' ', p.Name);
            FUZZ_CHECK(static_cast<unsigned char>(p.Name.back()) > ' ', p.Name);
        }
        for (const KmlGeometry& g : p.Geometries) {
            FUZZ_CHECK(!g.Points.empty(), "a geometry without points was kept");
            FUZZ_CHECK(g.Kind == kmlPoint || g.Kind == kmlLineString || g.Kind == kmlPolygon, "an unknown kind");
            if (g.Kind == kmlPoint)
                pointCount += g.Points.size();
            for (const KmlPoint& pt : g.Points) {
                FUZZ_CHECK(pt.Lat != 0 || pt.Lon != 0, "a point at 0, 0 was kept");
                if (reader.Converter == fakeGrid)
                    FUZZ_CHECK(pt.Easting == pt.Lon * 2 && pt.Northing == pt.Lat * 3, "a point not converted");
            }
        }
    }
    FUZZ_CHECK(reader.GetPoints().size() == pointCount, "GetPoints lost points");
    for (const auto& line : reader.GetLines())
        FUZZ_CHECK(line.size() >= 2, "a line of fewer than two points");
}

// The names of the placemarks, to compare two reads.
inline std::string names(const KmlReader& reader)
{
    std::string out;
    for (const KmlPlacemark& p : reader.Placemarks)
        out += p.Name + "|" + std::to_string(p.Geometries.size()) + "\n";
    return out;
}

} // namespace fuzz

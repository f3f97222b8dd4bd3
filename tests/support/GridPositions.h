#pragma once
// tests/data/geodesy/grid-positions.txt: WGS 84 points and the grid positions the conversion
// gave them before it was made faster, under three device settings, with those settings; and
// tests/data/geodesy/geographic-positions.txt: grid points and the WGS 84 positions the
// export's conversion gave them before it was made faster, under the same settings.
#include "navigation/GridGeographic.h"
#include "support/TestData.h"

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

struct GridPosition {
    std::string setting;
    std::string latitude, longitude; // as written
    double easting = 0, northing = 0;
};

// "ed50-tm35": a local datum with seven parameters and Transverse Mercator zone 35;
// "wgs84-tm35": WGS 84 and the same zone; "ed50-lcc2sp": the local datum with Lambert on two
// parallels.
inline std::map<std::string, TGeodesyTexts> gridPositionSettings()
{
    TGeodesyTexts ed50;
    ed50.SMA = "6378388.0";
    ed50.IF = "0.003367003367003";
    ed50.PPM = "-1.5";
    ed50.RX = "0.2";
    ed50.RY = "-0.1";
    ed50.RZ = "0.3";
    ed50.SX = "-84.1";
    ed50.SY = "-101.8";
    ed50.SZ = "-129.7";
    ed50.CM = "27";
    ed50.RL = "0";
    ed50.SF = "0.9996";
    ed50.FE = "500000";
    ed50.FN = "0";
    TGeodesyTexts wgs84 = ed50;
    wgs84.SMA = "6378137.0";
    wgs84.IF = "0.0033528106647474";
    wgs84.PPM = wgs84.RX = wgs84.RY = wgs84.RZ = wgs84.SX = wgs84.SY = wgs84.SZ = "0";
    TGeodesyTexts lambert = ed50;
    lambert.UseLambert = true;
    lambert.LCCSP1 = "37";
    lambert.LCCSP2 = "41";
    lambert.LCCCP = "39";
    lambert.LCCM = "27";
    lambert.LCCFE = "500000";
    lambert.LCCFN = "1000000";
    return {{"ed50-tm35", ed50}, {"wgs84-tm35", wgs84}, {"ed50-lcc2sp", lambert}};
}

// The fields of each line of a test data file that is neither empty nor a comment.
inline std::vector<std::vector<std::string>> dataRecords(const char* file)
{
    std::istringstream lines(readTestData(file));
    std::vector<std::vector<std::string>> out;
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::vector<std::string> fields;
        for (std::string word; words >> word;)
            fields.push_back(word);
        out.push_back(fields);
    }
    return out;
}

inline double number(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// The points of the file in its order; those of one setting when it is named.
inline std::vector<GridPosition> gridPositions(const std::string& setting = {})
{
    std::vector<GridPosition> out;
    for (const auto& f : dataRecords("geodesy/grid-positions.txt"))
        if (f.size() == 5 && (setting.empty() || f[0] == setting))
            out.push_back({f[0], f[1], f[2], number(f[3]), number(f[4])});
    return out;
}

struct GeographicPosition {
    std::string setting;
    double easting = 0, northing = 0;
    double latitude = 0, longitude = 0;
};

inline std::vector<GeographicPosition> geographicPositions()
{
    std::vector<GeographicPosition> out;
    for (const auto& f : dataRecords("geodesy/geographic-positions.txt"))
        if (f.size() == 5)
            out.push_back({f[0], number(f[1]), number(f[2]), number(f[3]), number(f[4])});
    return out;
}

} // namespace testsupport
